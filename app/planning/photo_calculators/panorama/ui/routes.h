#pragma once

#include <QWidget>

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::planning {

// The panorama calculator page, also the "panorama_calculator" tool card.
inline constexpr const char* kPanoramaCalculatorRoute = "planning.panorama_calculator";

// Builds the panorama calculator page (owned by the caller).
QWidget* buildPanoramaCalculatorToolPage();

// Registers the panorama planner's pages on `registry`.
void registerPanoramaRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::planning
