#include "root/startup/install_map_plan_links.h"

#include "map/overlays/controller/ports.h"
#include "map/overlays/helpers/ports.h"
#include "geodata/elevation/elevation_grids.h"
#include "geodata/elevation/elevation_sources.h"
#include "user_data/plans/open_plan_by_sid.h"

namespace orvane::root {

void installMapPlanLinkPorts() {
  map::DeepLinkServicesPort links =
      map::deepLinkServicesPort.filled() ? map::deepLinkServicesPort.get() : map::DeepLinkServicesPort{};
  links.openPlanBySid = [](std::string sid) -> QCoro::Task<> { co_await user_data::openPlanBySid(std::move(sid)); };
  map::deepLinkServicesPort.fill(std::move(links));

  // The ground a saved plan measures the scene height from: the terrain grid
  // at the scene pin, else what the elevation services give there.
  map::sceneGroundLookupPort.fill(
      {.groundElevationLookup = &geodata::lookupGroundElevation, .sceneGroundLookup = &geodata::lookupElevation});
}

}  // namespace orvane::root
