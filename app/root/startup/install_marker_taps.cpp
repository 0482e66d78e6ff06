/*
 * Connects the home map's markers to the selection services port and the marker layer features
 * port. Each port's current content is copied, given its marker callbacks and filled again, so
 * members set earlier stay in place. The callbacks read the marker list when they are called, not
 * when they are installed.
 */
#include "root/startup/install_marker_taps.h"

#include "map/overlays/markers/marker_snap_points.h"
#include "map/overlays/markers/ports.h"
#include "map/selection/map_marker_candidates.h"
#include "map/selection/ports.h"
#include "map/selection/tap_point_pick.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"

namespace orvane::root {

void installMarkerTapPorts() {
  map::SelectionMapServicesPort services = map::selectionMapServicesPort.get();
  services.selectionCandidatesAt = [](common::GeoPoint point) {
    // The zoom is read on each call as well, so the candidates fit the zoom at the moment of the
    // tap.
    return map::markerCandidatesAt(map::homeMapItems().markers(), point, map::homeMapCamera().currentCameraZoom());
  };
  map::selectionMapServicesPort.fill(std::move(services));

  map::MarkerLayerFeaturesPort features = map::markerLayerFeaturesPort.get();
  features.chooseAtPoint = [](common::GeoPoint point) { map::chooseAtPoint(point); };
  features.markerSnapPoints = [] { return map::markerSnapPoints(map::homeMapItems().markers()); };
  features.planShotSnapPoints = [] {
    return map::planShotSnapPoints(map::homeMapItems().markers());
  };
  map::markerLayerFeaturesPort.fill(std::move(features));
}

}  // namespace orvane::root
