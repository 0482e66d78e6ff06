#include "planning/map_overlays/map_pins_registration.h"

#include <QPointer>
#include <QWidget>

#include "common/markers/ports.h"
#include "map/pins/ports.h"
#include "planning/map_overlays/camera_marker_stand.h"
#include "planning/map_overlays/rooftop_search.h"
#include "planning/map_overlays/scene_elevations.h"
#include "platform/core/async.h"

namespace orvane::planning {

void registerMapPins() {
  // Whether the camera pin stands on a camera marker: its footprint or standing radius.
  common::markersGeodataPort.fill({.standsOnCameraMarker = &standsOnCameraMarker});
  // A new scene pin takes its height and ground from structure markers and
  // saved elevations. The station-transit layer adds its own snap to this
  // port and keeps these.
  map::pinPlacementPort.fill({
      .probeRooftop =
          [](common::GeoPoint camera, const QWidget* context) {
            platform::runDetached(offerRooftop(camera, QPointer<const QWidget>(context)));
          },
      .applySceneElevationNearby =
          [](int generation, common::GeoPoint scene, const QWidget* context) {
            platform::runDetached(applySceneElevations(generation, scene, QPointer<const QWidget>(context)));
          },
  });
}

}  // namespace orvane::planning
