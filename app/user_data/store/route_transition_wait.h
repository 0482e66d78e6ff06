#pragma once

#include <chrono>

#include <qcoro/qcorotask.h>

namespace orvane::platform::ui {
class Route;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

// The longest wait for a page's entry transition.
inline constexpr std::chrono::milliseconds kRouteTransitionWaitLimit{800};

// Completes once the route's entry transition has ended, so that handing a
// page thousands of rows does not make its slide-in stutter: at once when
// there is no route or its transition is not running forward, else when the
// transition stops running forward or after 800 ms, whichever comes first.
QCoro::Task<> waitForRouteTransition(platform::ui::Route* route);

}  // namespace orvane::user_data
