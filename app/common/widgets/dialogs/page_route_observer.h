#pragma once

#include <vector>

#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/navigator.h"

namespace orvane::common::inline widgets {

// Keeps the list of the full pages open on a navigator, in push order, and
// publishes whether more than one is open. Dialogs, sheets and popups are
// not pages and are ignored. The application's root layout holds the one
// observer of its root navigator.
class PageRouteObserver {
 public:
  PageRouteObserver() = default;
  // Observes `navigator` for as long as the observer lives.
  explicit PageRouteObserver(platform::ui::Navigator& navigator);
  PageRouteObserver(const PageRouteObserver&) = delete;
  PageRouteObserver& operator=(const PageRouteObserver&) = delete;

  // Whether a route is a page: a page, an overlay page or a side panel.
  static bool isPageRoute(const platform::ui::Route* route);

  // A route went on top of the navigator.
  void routePushed(const platform::ui::Route* route);
  // `newRoute` took the place of `oldRoute`: a page takes the listed old
  // one's place (or is appended when the old one is not listed), anything
  // else only removes the old one.
  void routeReplaced(const platform::ui::Route* newRoute, const platform::ui::Route* oldRoute);
  // A route left (popped or removed): its first listing goes.
  void routeRemoved(const platform::ui::Route* route);
  // Applies one navigator event.
  void onEvent(const platform::ui::NavigationEvent& event);

  const std::vector<const platform::ui::Route*>& pages() const { return pages_; }
  // True while more than one page is open.
  const platform::ValueNotifier<bool>& morePagesOpen() const { return morePagesOpen_; }
  platform::ValueNotifier<bool>& morePagesOpen() { return morePagesOpen_; }

 private:
  void publish();

  std::vector<const platform::ui::Route*> pages_;
  platform::ValueNotifier<bool> morePagesOpen_{false};
  platform::ListenerHandle observer_;
};

}  // namespace orvane::common::widgets
