#include "root/startup/install_server_markers.h"

#include <utility>

#include "map/selection/ports.h"
#include "map/state/home_map_items.h"
#include "map/surface/override_origin_clearing.h"
#include "root/startup/main_view_pixel_ratio.h"

namespace orvane::root {

void installServerMarkerPorts() {
  map::serverMarkerMapPort.fill({
      .mainViewPixelRatio = mainViewPixelRatio,
      .setOverlayShapes =
          [](const std::string& owner, std::vector<map::MapPolyline> polylines,
             std::vector<map::MapPolygon> polygons) {
            map::homeMapItems().setOverlayShapes(owner, std::move(polylines), std::move(polygons));
          },
      .putMarker = [](map::MapMarker marker) { map::homeMapItems().putMarker(std::move(marker)); },
      .clearOverrideOriginMarkers = map::clearOverrideOriginMarkers,
  });
}

}  // namespace orvane::root
