#pragma once

class QWidget;

namespace orvane::aerospace {

// The route of the corridor transit windows page.
inline constexpr const char* kCorridorTransitWindowsRoute = "aerospace.corridor_transit_windows";

// Pushes the transit windows page on the navigator of `context`, for staff
// only; otherwise nothing happens. A page that cannot be opened is logged.
void openTransitWindowsPage(const QWidget* context);

}  // namespace orvane::aerospace
