#pragma once

#include <QWidget>

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::planning {

// The exposure tool pages, each also a tool card of the front page.
inline constexpr const char* kFocusStackRoute = "planning.focus_stack";
inline constexpr const char* kHyperlapseRoute = "planning.hyperlapse";
inline constexpr const char* kNdFilterRoute = "planning.nd_filter";
inline constexpr const char* kMultiDaySequenceRoute = "planning.multi_day_sequence";

// Builds each tool page (owned by the caller).
QWidget* buildFocusStackToolPage();
QWidget* buildHyperlapseToolPage();
QWidget* buildNdFilterToolPage();
QWidget* buildMultiDaySequenceToolPage();

// Registers the exposure tool pages on `registry` under "planning.<page>".
void registerExposureToolRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::planning
