#pragma once

#include <QWidget>

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::planning {

// The polar alignment tool page, also the "polar_alignment" tool card.
inline constexpr const char* kPolarAlignmentRoute = "planning.polar_alignment";

// Builds the page (owned by the caller).
QWidget* buildPolarAlignmentToolPage();

// Registers the polar alignment page on `registry`.
void registerPolarAlignmentRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::planning
