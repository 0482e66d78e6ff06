#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/backend/backend_json.h"
#include "common/backend/backend_rest_client.h"
#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/markers/model_upload.h"
#include "common/markers/online_marker.h"
#include "common/markers/pin_operations.h"
#include "common/markers/camera_marker_candidate.h"
#include "common/markers/user_marker_items.h"
#include "common/state/core/port_registry.h"

namespace orvane::common::inline markers {

// The home map's pins and map view as the pin operations need them, from the
// pin state and the map surface. An operation that needs an empty member
// throws PinServiceUnavailable.
struct PinMapServices {
  // Places a pin at a point, keeping the camera height.
  std::function<void(HomeMapPin pin, const GeoPoint& point)> placePin{};
  // Selects a pin, as a tap on it does.
  std::function<void(HomeMapPin pin)> selectPin{};
  // Selects a bare map location without a title.
  std::function<void(const GeoPoint& point)> selectMapLocation{};
  // Moves the map view to a point.
  std::function<void(const GeoPoint& point)> moveCameraTo{};
  // The map view's zoom, none before the map has one.
  std::function<std::optional<double>()> currentZoom{};
  // Publishes the device point in the live-location notifier.
  std::function<void(const GeoPoint& point)> publishLiveLocation{};
  // A camera-to-scene distance (metres) in the user's units.
  std::function<QString(double metres)> formatPinDistance{};
};
inline Port<PinMapServices> pinMapServicesPort{"common/markers/PinMapServices", PortNeed::optional};

// The features a tap on a map view is offered to. A missing member makes the
// routing fail with std::logic_error when it gets that far.
struct MapTapServices {
  // The aircraft-corridor page waits for a place, and takes it (and its name).
  std::function<bool()> corridorPlacePickingActive{};
  std::function<void(const GeoPoint& point, const std::optional<std::string>& name)> corridorTakePlace{};
  // The station-transit view / the rocket-launch view is active on the home map.
  std::function<bool()> stationTransitViewActive{};
  std::function<bool()> rocketLaunchViewActive{};
  // The time at which the loaded launch's ascent passes within its visibility
  // width of the point; none without a launch time or when it never does.
  std::function<std::optional<base::DateTime>(const GeoPoint& point)> rocketPassTimeAt{};
  // A home-map pin is selected; clearing the selection; the active pin's place.
  std::function<bool()> hasSelectedPin{};
  std::function<void()> clearSelectedPin{};
  std::function<std::optional<GeoPoint>()> activePinLocation{};
  // The user tracks, the building areas and the home map's own handling:
  // each answers whether it claimed the tap.
  std::function<QCoro::Task<bool>(GeoPoint point)> trackTap{};
  std::function<bool(const GeoPoint& point)> buildingAreaTap{};
  std::function<QCoro::Task<bool>(GeoPoint point)> homeMapTap{};
};
inline Port<MapTapServices> mapTapServicesPort{"common/markers/MapTapServices", PortNeed::required};

// What the map features do when a shared marker moves, and the marker tags
// the user hid. Without them a move or focus is logged as not available and
// no tag is hidden.
struct MarkersMapPort {
  // Brings the map item with that id into focus, at the position when one is given.
  std::function<void(const std::string& itemId, const std::optional<GeoPoint>& position)> focusMapItem{};
  // Moves the marker being edited to the point when its map id matches (or
  // remembers the move for it).
  std::function<void(const std::string& mapMarkerId, const GeoPoint& point)> moveEditedMarker{};
  // The set of marker tags the user hid.
  std::function<QCoro::Task<std::set<std::string>>()> loadHiddenMarkerTags{};
};
inline Port<MarkersMapPort> markersMapPort{"common/markers/MarkersMapPort", PortNeed::optional};

// The drop of a dragged marker of the user's, as the map markers handle it:
// updates the marker being edited, rewrites the stored position, records the
// move and refreshes the marker layer.
struct MarkerDragMapPort {
  std::function<QCoro::Task<>(UserMarkerEntry marker, GeoPoint point)> moveUserMarker{};
};
inline Port<MarkerDragMapPort> markerDragMapPort{"common/markers/MarkerDragMapPort", PortNeed::required};

// The user-data store, the model builder and the plan records as the marker
// lookups and the model uploads need them. While one is missing, the
// operations that need it fail with std::runtime_error saying it is not
// available.
struct MarkersUserDataPort {
  // The store's marker items whose position lies in the box (bounds
  // inclusive), newest local change first, at most `limit`.
  std::function<QCoro::Task<std::vector<StoredMarkerRow>>(int limit, GeoBox box)> userMarkersInBox{};
  // Measures a model text (OBJ or model script), enforcing the face limit when
  // asked; throws MarkerPublishError (modelTooLarge, modelTooManyFaces,
  // serverMessage for a text without geometry).
  std::function<ModelTextMeasure(const std::string& text, bool enforceFaceLimit)> measureModelText{};
  // The rows of the model metadata service for an MD5 (32 hexadecimal
  // digits): a JSON list.
  std::function<QCoro::Task<BackendJson>(BackendRestClient client, std::string md5)> searchModelsByMd5{};
  // The bytes of a texture file of the local models by its file name, none
  // when there is no such file.
  std::function<std::optional<std::string>(const std::string& fileName)> readModelTexture{};
  // The metadata of models by id, for fetchModelRecord: a map from model id
  // to its metadata map.
  std::function<QCoro::Task<BackendJson>(BackendRestClient client, std::vector<std::string> modelIds)>
      readModelMetadata{};
  // The downloaded copies of the shared markers in the box, at most `limit`;
  // SQLite errors propagate.
  std::function<std::vector<OnlineMarker>(GeoBox box, int limit)> offlineMarkersInBox{};
};
inline Port<MarkersUserDataPort> markersUserDataPort{"common/markers/MarkersUserDataPort", PortNeed::optional};

// The offline points of interest: whether a point stands on a building
// marker (inside a polygon of its model, or near its centre). Without it the
// check fails with std::runtime_error saying it is not available.
struct MarkersGeodataPort {
  std::function<QCoro::Task<bool>(CameraMarkerCandidate candidate, GeoPoint point)> standsOnCameraMarker{};
};
inline Port<MarkersGeodataPort> markersGeodataPort{"common/markers/MarkersGeodataPort", PortNeed::optional};

}  // namespace orvane::common::markers
