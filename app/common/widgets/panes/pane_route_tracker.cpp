#include "common/widgets/panes/pane_route_tracker.h"

#include <algorithm>

namespace orvane::common::inline widgets {

using platform::ui::NavigationEvent;

PaneRouteTracker::PaneRouteTracker(platform::ui::Navigator& navigator)
    : observer_(navigator.addObserver([this](const NavigationEvent& event) { onEvent(event); })) {}

void PaneRouteTracker::onEvent(const NavigationEvent& event) {
  switch (event.kind) {
    case NavigationEvent::Kind::push:
      routes_.push_back(event.route);
      break;
    case NavigationEvent::Kind::pop:
    case NavigationEvent::Kind::remove:
      take(event.route);
      break;
    case NavigationEvent::Kind::replace:
      take(event.previous);
      routes_.push_back(event.route);
      break;
  }
}

void PaneRouteTracker::take(const platform::ui::Route* route) { std::erase(routes_, route); }

}  // namespace orvane::common::widgets
