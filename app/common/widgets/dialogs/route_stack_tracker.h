#pragma once

#include <string>

#include "platform/core/listener_handle.h"
#include "platform/ui/navigator.h"

namespace orvane::common::inline widgets {

// Records for crash reports which screen is on top of the root navigator and
// how deep its stack is ("current_route", "route_depth" and a log line per
// change). Only records; never changes navigation. Nothing is recorded until
// crash reporting is ready, but the depth is always kept.
class RouteStackTracker {
 public:
  // Observes `navigator` for as long as the tracker lives.
  explicit RouteStackTracker(platform::ui::Navigator& navigator);

  int depth() const { return depth_; }

  // The label of a route: its name, else "<sheet>", "<dialog>" or "<page>"
  // (pages, side panels, overlay pages) by kind, else "<route>". Menus are
  // overlay popups here, not routes, so they never reach the tracker.
  static std::string labelOf(const platform::ui::Route* route);

  // Applies one navigator event.
  void onEvent(const platform::ui::NavigationEvent& event);

 private:
  void record(const char* event, const platform::ui::Route* route);

  int depth_ = 0;
  platform::ListenerHandle observer_;
};

}  // namespace orvane::common::widgets
