#include "home/page/home_selection_registration.h"

#include "home/menu/home_menu_actions.h"
#include "home/page/ports.h"
#include "map/selection/home_selection.h"
#include "map/selection/ports.h"

namespace orvane::home {

void registerHomeSelection() {
  map::homeSelectionShellPort.fill({.runHomeRefreshCallbacks = [] { runHomeRefreshCallbacks(); }});
  // The selection is the one of the home map's model, whoever asks.
  homeBackLayersPort.fill({.hasHomeSelection = [] { return map::hasMapSelection(); },
                           .clearHomeSelections = [] { map::clearPinSelections(); }});
}

}  // namespace orvane::home
