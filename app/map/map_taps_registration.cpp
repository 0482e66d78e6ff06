#include "map/map_taps_registration.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/context/location_service.h"
#include "common/context/ports.h"
#include "common/markers/map_tap_routing.h"
#include "common/markers/ports.h"
#include "map/overlays/markers/marker_snap_points.h"
#include "map/overlays/markers/ports.h"
#include "map/overlays/markers/user_marker_layer.h"
#include "map/pins/home_map_pins.h"
#include "map/ports.h"
#include "map/pins/map_focus.h"
#include "map/selection/home_selection.h"
#include "map/selection/map_marker_candidates.h"
#include "map/selection/ports.h"
#include "map/selection/tap_point_pick.h"
#include "map/selection/tracks/track_overlay.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "user_data/home_map/ports.h"
#include "user_data/markers/ports.h"

namespace orvane::map {
namespace {

constexpr common::GeoPoint kDemonstrationPoint{39.9042, 116.4074};
constexpr common::GeoPoint kDefaultCity{51.5074, -0.1278};

// A demonstration position (the substitute of a device that cannot be read)
// is the one kind of fix the location service marks as approximate.
bool demonstrationFlag() { return common::LocationService::instance().approximateFix; }

// The own markers drawn on the home map; none while the layer is not there.
std::optional<std::vector<user_data::LocalTapMarker>> localTapMarkers() {
  const UserMarkerLayer& layer = UserMarkerLayer::instance();
  if (!layer.attached()) return std::nullopt;
  std::vector<user_data::LocalTapMarker> markers;
  for (const common::UserMarkerEntry& entry : layer.entries()) {
    markers.push_back({.sid = entry.sid,
                       .iconId = entry.icon,
                       .title = entry.title,
                       .latitude = entry.latitude,
                       .longitude = entry.longitude,
                       .data = entry.data});
  }
  return markers;
}

// The home map engines offer a tap to the views that pick a place first,
// then to the markers under it, then to the user tracks' lines; the rest
// moves the planning place. The building areas take no taps yet: they have
// no tap handling of their own.
bool offerHomeMapTap(common::GeoPoint point) {
  const common::MapTapServices& services = common::mapTapServicesPort.get();
  const bool picking = services.corridorPlacePickingActive && services.corridorPlacePickingActive();
  const auto& offerTrackTap = homeMapTrackTapPort.get().offerTrackTap;
  if (!picking && offerTrackTap && offerTrackTap(point)) return true;
  if (!picking && handleHomeMapTap(point)) return true;
  if (!picking && TrackOverlay::instance().handleMapTap(point)) return true;
  return common::handleMapPlacePick(point);
}

}  // namespace

void registerMapStart() {
  common::mapStartServicesPort.fill({
      .defaultPlaces =
          [] {
            std::vector<common::GeoPoint> places;
            if (demonstrationFlag()) places.push_back(kDemonstrationPoint);
            places.push_back(kDefaultCity);
            return places;
          },
      .deviceLatLngOrDemo = [] { return demonstrationFlag() ? kDemonstrationPoint : kDefaultCity; },
      .pendingCameraTarget =
          []() -> std::optional<common::GeoPoint> {
            const auto pending = homeMapCamera().pendingCamera();
            if (!pending) return std::nullopt;
            return pending->target;
          },
  });
}

void registerMapTaps() {
  common::mapTapServicesPort.fill({
      .corridorPlacePickingActive = [] { return false; },
      .stationTransitViewActive = [] { return false; },
      .rocketLaunchViewActive = [] { return false; },
      .hasSelectedPin = [] { return selectedPin().value().has_value(); },
      .clearSelectedPin = [] { clearSelectedPin(); },
      .activePinLocation = [] { return std::optional<common::GeoPoint>(activePinLocation()); },
      .homeMapTap = [](common::GeoPoint point) -> QCoro::Task<bool> { co_return handleHomeMapTap(point); },
  });
  // The home map has no layer of shared markers yet: a tap finds the user's
  // own markers only.
  user_data::markerTapMapPort.fill({
      .currentCameraZoom = [] { return homeMapCamera().currentCameraZoom(); },
      .localMarkers = &localTapMarkers,
      .showBothMarkerCopies = [] { return false; },
      .focusLocalMarker = [](const std::string& sid) { platform::runDetached(focusMarkerOnMap(sid, true)); },
  });
  homeMapSurfacePort.fill({
      .offerTap = &offerHomeMapTap,
      .toggleMapCentreSelection =
          [] {
            if (mapCentreSelected().value()) {
              clearSelectedLocationFlag();
            } else {
              selectMapCentre();
            }
          },
      .clearHomeSelections = [] { clearPinSelections(); },
      .longPress = [](common::GeoPoint point) { selectMapLocation(point); },
  });
  // The selection is the one of the home map's model, whoever asks.
  user_data::homeMapSelectionPort.fill({.selectMapLocation = [](const common::GeoPoint& point,
                                                                const std::optional<std::string>& name, bool isDevice,
                                                                bool followsDevice) {
    selectMapLocation(point, name, std::nullopt, isDevice, followsDevice);
  }});
  selectionMapServicesPort.fill({.selectionCandidatesAt = [](common::GeoPoint point) {
    return markerCandidatesAt(homeMapItems().markers(), point, homeMapCamera().currentCameraZoom());
  }});
  markerLayerFeaturesPort.fill({
      .chooseAtPoint = [](common::GeoPoint point) { chooseAtPoint(point); },
      .markerSnapPoints = [] { return markerSnapPoints(homeMapItems().markers()); },
      .planShotSnapPoints = [] { return planShotSnapPoints(homeMapItems().markers()); },
  });
}

}  // namespace orvane::map
