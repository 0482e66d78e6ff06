#include "map/surface/map_popup_route_hook.h"

#include "map/state/map_popup_overlay.h"
#include "platform/ui/page_route.h"
#include "platform/ui/side_panel_route.h"

namespace orvane::map {

MapPopupDismissal mapPopupDismissalFor(const platform::ui::Route* route) {
  if (route == nullptr) return MapPopupDismissal::none;
  if (dynamic_cast<const platform::ui::PageRoute*>(route) != nullptr) return MapPopupDismissal::popupAndFlow;
  if (dynamic_cast<const platform::ui::SidePanelRoute*>(route) != nullptr ||
      dynamic_cast<const platform::ui::OverlayPageRoute*>(route) != nullptr) {
    return MapPopupDismissal::popupOnly;
  }
  return MapPopupDismissal::none;
}

void dismissMapPopupsOnPush(const platform::ui::Route* route) {
  const MapPopupDismissal dismissal = mapPopupDismissalFor(route);
  if (dismissal == MapPopupDismissal::popupAndFlow) dismissOverlayFlow();
  if (dismissal != MapPopupDismissal::none) dismissMapPopupOverlay();
}

platform::ListenerHandle dismissMapPopupsOnNavigatorPush(platform::ui::Navigator& navigator) {
  return navigator.addObserver([](const platform::ui::NavigationEvent& event) {
    if (event.kind == platform::ui::NavigationEvent::Kind::push) dismissMapPopupsOnPush(event.route);
  });
}

}  // namespace orvane::map
