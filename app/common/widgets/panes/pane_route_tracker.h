#pragma once

#include <vector>

#include "platform/core/listener_handle.h"
#include "platform/ui/navigator.h"

namespace orvane::common::inline widgets {

// The routes currently in one pane's navigator, bottom to top as they came:
// a pushed route is appended, a popped or removed one taken out, a replaced
// one taken out with its replacement appended. It observes the navigator
// from its creation on, so it is made before the first push.
class PaneRouteTracker {
 public:
  explicit PaneRouteTracker(platform::ui::Navigator& navigator);

  const std::vector<platform::ui::Route*>& routes() const { return routes_; }
  // Applies one navigator event.
  void onEvent(const platform::ui::NavigationEvent& event);

 private:
  void take(const platform::ui::Route* route);

  std::vector<platform::ui::Route*> routes_;
  platform::ListenerHandle observer_;
};

}  // namespace orvane::common::widgets
