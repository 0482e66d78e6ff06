#include "root/startup/install_elevation_services.h"

#include <utility>

#include "common/terrain/ports.h"
#include "map/overlays/services/elevation_point_service.h"
#include "geodata/elevation/elevation_sources.h"
#include "map/selection/ports.h"

namespace orvane::root {

void installElevationServicePorts() {
  common::terrainMapPort.fill({
      .requestServiceElevation =
          [](common::GeoPoint point, common::ElevationSource source, std::string requestKind,
             std::optional<std::string> label) {
            return map::requestServiceElevation(point, source, std::move(requestKind), std::move(label),
                                                map::applicationElevationServiceAccess());
          },
  });
  map::SelectionPanelServicesPort panels = map::selectionPanelServicesPort.get();
  panels.lookupElevation = geodata::lookupElevation;
  map::selectionPanelServicesPort.fill(std::move(panels));
}

}  // namespace orvane::root
