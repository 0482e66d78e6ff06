#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace orvane::platform::ui {
class Route;
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::planning {

// The camera settings page's route ("CameraSettingsPage"): the exposure limits
// show unless the arguments' "showExposureLimits" flag is false.
std::unique_ptr<platform::ui::Route> buildCameraSettingsPage(const nlohmann::json& arguments);

// Registers the camera settings page ("CameraSettingsPage", the settings
// index's camera row) on `registry`.
void registerPhotoCameraRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::planning
