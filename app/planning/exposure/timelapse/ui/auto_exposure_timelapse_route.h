#pragma once

#include <memory>

#include <nlohmann/json.hpp>

namespace orvane::platform::ui {
class Route;
}  // namespace orvane::platform::ui

namespace orvane::planning {

// The name the camera remote opens the auto exposure timelapse sheet by.
inline constexpr const char* kAutoExposureTimelapseRoute = "planning.auto_exposure_timelapse";

// The sheet for the connected camera (TimelapseCameraPort) as a draggable
// bottom sheet: opens at 88 % of the screen height, dragged between 55 % and
// 96 %. `arguments` may give "intervalSeconds" (a whole number above 0);
// else the camera's, else the plan's generic interval ("exp.generic_interval").
// It closes with "preview" when the user asks for the camera preview.
std::unique_ptr<platform::ui::Route> buildAutoExposureTimelapseRoute(const nlohmann::json& arguments);

}  // namespace orvane::planning
