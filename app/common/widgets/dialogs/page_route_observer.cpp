#include "common/widgets/dialogs/page_route_observer.h"

#include <algorithm>

#include "platform/ui/page_route.h"
#include "platform/ui/side_panel_route.h"

namespace orvane::common::inline widgets {

using platform::ui::NavigationEvent;
using platform::ui::Route;

PageRouteObserver::PageRouteObserver(platform::ui::Navigator& navigator)
    : observer_(navigator.addObserver([this](const NavigationEvent& event) { onEvent(event); })) {}

bool PageRouteObserver::isPageRoute(const Route* route) {
  return dynamic_cast<const platform::ui::PageRoute*>(route) != nullptr ||
         dynamic_cast<const platform::ui::OverlayPageRoute*>(route) != nullptr ||
         dynamic_cast<const platform::ui::SidePanelRoute*>(route) != nullptr;
}

void PageRouteObserver::routePushed(const Route* route) {
  if (isPageRoute(route)) pages_.push_back(route);
  publish();
}

void PageRouteObserver::routeReplaced(const Route* newRoute, const Route* oldRoute) {
  const auto old = oldRoute != nullptr ? std::ranges::find(pages_, oldRoute) : pages_.end();
  if (old != pages_.end()) {
    if (isPageRoute(newRoute)) {
      *old = newRoute;
    } else {
      pages_.erase(old);
    }
  } else if (isPageRoute(newRoute)) {
    pages_.push_back(newRoute);
  }
  publish();
}

void PageRouteObserver::routeRemoved(const Route* route) {
  if (isPageRoute(route)) {
    if (const auto found = std::ranges::find(pages_, route); found != pages_.end()) pages_.erase(found);
  }
  publish();
}

void PageRouteObserver::onEvent(const NavigationEvent& event) {
  switch (event.kind) {
    case NavigationEvent::Kind::push: routePushed(event.route); break;
    case NavigationEvent::Kind::replace: routeReplaced(event.route, event.previous); break;
    case NavigationEvent::Kind::pop:
    case NavigationEvent::Kind::remove: routeRemoved(event.route); break;
  }
}

void PageRouteObserver::publish() { morePagesOpen_.setValue(pages_.size() > 1); }

}  // namespace orvane::common::widgets
