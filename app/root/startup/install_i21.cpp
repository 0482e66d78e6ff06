#include "root/startup/install_i21.h"

#include "home/search/sheet/ports.h"
#include "map/overlays/controller/ports.h"
#include "map/overlays/helpers/ports.h"
#include "map/pins/elevation_candidates.h"
#include "map/pins/map_focus.h"
#include "platform/core/async.h"
#include "root/plans/open_plan_by_sid.h"

namespace orvane::root {

void installPlanLinkAndSearchHitPorts() {
  map::DeepLinkServicesPort links =
      map::deepLinkServicesPort.filled() ? map::deepLinkServicesPort.get() : map::DeepLinkServicesPort{};
  links.openPlanBySid = [](std::string sid) -> QCoro::Task<> { co_await openPlanBySid(std::move(sid)); };
  map::deepLinkServicesPort.fill(std::move(links));

  home::HomeSearchSheetPort search =
      home::homeSearchSheetPort.filled() ? home::homeSearchSheetPort.get() : home::HomeSearchSheetPort{};
  search.openMarker = [](QWidget* home, const user_data::MarkerSearchHit& hit) {
    platform::runDetached(map::activateMarkerSearchHit(home, hit, &openPlanBySid));
  };
  home::homeSearchSheetPort.fill(std::move(search));

  // The ground a saved plan measures the scene height from is the one the
  // elevation services give at the scene pin.
  map::sceneGroundLookupPort.fill({.sceneGroundLookup = &map::lookupElevation});
}

}  // namespace orvane::root
