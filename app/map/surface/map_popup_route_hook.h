#pragma once

#include "platform/core/listener_handle.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"

namespace orvane::map {

// What a newly pushed route closes of the home map's floating panels, so
// that no panel drawn in the overlay stays above a new screen.
enum class MapPopupDismissal {
  none,          // dialogs and bottom sheets leave both panels open
  popupOnly,     // side panels and overlay pages close the floating source panel
  popupAndFlow,  // pages also end an in-page overlay flow
};

// The dismissal a pushed `route` calls for (none for no route).
MapPopupDismissal mapPopupDismissalFor(const platform::ui::Route* route);

// Closes what mapPopupDismissalFor asks for.
void dismissMapPopupsOnPush(const platform::ui::Route* route);

// Applies dismissMapPopupsOnPush to every route pushed on `navigator` while
// the handle lives.
platform::ListenerHandle dismissMapPopupsOnNavigatorPush(platform::ui::Navigator& navigator);

}  // namespace orvane::map
