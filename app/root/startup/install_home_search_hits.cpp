#include "root/startup/install_home_search_hits.h"

#include "home/search/sheet/ports.h"
#include "map/pins/map_focus.h"
#include "platform/core/async.h"
#include "user_data/plans/open_plan_by_sid.h"

namespace orvane::root {

void installHomeSearchHitPorts() {
  home::HomeSearchSheetPort search =
      home::homeSearchSheetPort.filled() ? home::homeSearchSheetPort.get() : home::HomeSearchSheetPort{};
  search.openMarker = [](QWidget* home, const user_data::MarkerSearchHit& hit) {
    platform::runDetached(map::activateMarkerSearchHit(home, hit, &user_data::openPlanBySid));
  };
  home::homeSearchSheetPort.fill(std::move(search));
}

}  // namespace orvane::root
