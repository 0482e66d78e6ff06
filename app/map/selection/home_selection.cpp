/*
 * Holds the home map's selection as a group of separate notifiers and keeps it single by order of
 * calls: the select functions clear the other selections first and set the new one last. The
 * notifiers do not exclude each other, so a direct write, like the one in selectAircraft, leaves
 * the rest as they were. The clears are nested: clearHomeSelection goes through
 * clearLocationSelection, which ends in clearMapSelection. Following the device, closing overlays
 * and choosing a viewer position build on the same state.
 */
#include "map/selection/home_selection.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/context/location_service.h"
#include "common/context/planning_place.h"
#include "common/context/ports.h"
#include "common/geo/geodesy.h"
#include "map/selection/crosshair_press_record.h"
#include "map/selection/ports.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_model_changes.h"
#include "map/state/map_popup_overlay.h"

namespace orvane::map {

namespace {

template <typename T>
void clearOptional(platform::ValueNotifier<std::optional<T>>& notifier) {
  if (notifier.value()) notifier.setValue(std::nullopt);
}

void clearFlag(platform::ValueNotifier<bool>& flag) {
  if (flag.value()) flag.setValue(false);
}

std::optional<std::string> trimmedName(const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  // The unsigned char parameter matters: std::isspace is undefined for negative values, which
  // bytes of non-ASCII UTF-8 text can be where char is signed.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(name->begin(), name->end(), blank);
  // base() turns the reverse hit into the position just past the last non-blank character: "  Oslo
  // " gives first 2 and last 6. An all-blank name gives first at the end and last at the start, so
  // the test below yields none.
  const auto last = std::find_if_not(name->rbegin(), name->rend(), blank).base();
  if (first >= last) return std::nullopt;
  return std::string(first, last);
}

// A viewer fallback is taken only when it is a real place: a point within a
// degree of 0, 0 is what an unset map or device reports.
bool usableViewerPoint(const std::optional<common::GeoPoint>& point) {
  // The validity test comes first so that the point is dereferenced only once accepted. Both
  // coordinates must be under 1 for a rejection: (0.5, -0.3) is refused, (0.5, 30) is kept.
  return common::isValidLatLng(point) && !(std::abs(point->latitude) < 1 && std::abs(point->longitude) < 1);
}

constexpr double kFollowRecentreMetres = 2.0;

}  // namespace

platform::ValueNotifier<std::set<std::string>>& selectedMarkerSids() {
  return homeMapMarkerSelection().multiSelectedMarkerIds;
}
platform::ValueNotifier<std::optional<std::string>>& selectedMarkerSid() {
  return homeMapMarkerSelection().selectedMarkerId;
}
platform::ValueNotifier<std::optional<std::string>>& selectedOnlineMarkerId() {
  return homeMapMarkerSelection().selectedServerMarkerId;
}
platform::ValueNotifier<std::optional<std::string>>& selectedPlanShotSid() {
  return homeMapMarkerSelection().selectedPlanShotId;
}

platform::ValueNotifier<std::optional<std::string>>& selectedTrackId() {
  // Allocated once and never deleted, so references to it stay valid even while other statics are
  // destroyed at exit. The notifiers created further down follow the same pattern.
  static auto* notifier = new platform::ValueNotifier<std::optional<std::string>>(std::nullopt);
  return *notifier;
}

platform::ValueNotifier<std::optional<std::string>>& activeTrackId() {
  static auto* notifier = new platform::ValueNotifier<std::optional<std::string>>(std::nullopt);
  return *notifier;
}

platform::ValueNotifier<std::optional<std::string>>& selectedAircraftId() {
  static auto* notifier = new platform::ValueNotifier<std::optional<std::string>>(std::nullopt);
  return *notifier;
}

platform::ValueNotifier<std::optional<common::LiveAircraft>>& selectedAircraft() {
  static auto* notifier = new platform::ValueNotifier<std::optional<common::LiveAircraft>>(std::nullopt);
  return *notifier;
}

void selectAircraft(const common::LiveAircraft& aircraft) {
  // The record is written before the id, so whoever reacts to the id finds the matching record in
  // place.
  selectedAircraft().setValue(aircraft);
  selectedAircraftId().setValue(aircraft.id);
}

platform::ValueNotifier<std::optional<BuildingAreaSelection>>& selectedBuildingArea() {
  static auto* notifier = new platform::ValueNotifier<std::optional<BuildingAreaSelection>>(std::nullopt);
  return *notifier;
}


platform::ValueNotifier<std::optional<common::GeoPoint>>& followedMyLocationPoint() {
  static auto* notifier = new platform::ValueNotifier<std::optional<common::GeoPoint>>(std::nullopt);
  return *notifier;
}

platform::ValueNotifier<bool>& mapCentreSelected() {
  static auto* notifier = new platform::ValueNotifier<bool>(false);
  return *notifier;
}

platform::ValueNotifier<bool>& selectionMarkerSuppressed() {
  static auto* notifier = new platform::ValueNotifier<bool>(false);
  return *notifier;
}

platform::ValueNotifier<bool>& pasteModeActive() {
  static auto* notifier = new platform::ValueNotifier<bool>(false);
  return *notifier;
}

std::optional<common::GeoPoint>& lastFollowCameraPoint() {
  // A plain value, not a notifier: changing it tells nobody. Callers get a mutable reference and
  // write through it.
  static std::optional<common::GeoPoint> point;
  return point;
}

std::optional<common::OnlineMarker>& focusedOnlineMarker() {
  static std::optional<common::OnlineMarker> marker;
  return marker;
}

// Answers with a copy, so the result stays valid when the focus later moves to another marker.
std::optional<common::OnlineMarker> focusedMarkerFor(const std::string& objectId) {
  const std::optional<common::OnlineMarker>& focused = focusedOnlineMarker();
  if (focused && focused->objectId == objectId) return focused;
  return std::nullopt;
}

std::vector<platform::Listenable*> pinLocationListenables() { return {&cameraPinLocation(), &scenePinLocation()}; }

std::vector<platform::Listenable*> mapContextListenables() {
  return {&cameraPinLocation(), &scenePinLocation(), &homeMapItems().shownDeviceLocation(),
          &homeMapCamera().cameraMoveRevisionChanges(), &homeMapModelChanges()};
}

std::string homeSelectionKind() {
  // The order decides when several are set: a non-empty multi-selection hides a single marker, and
  // paste is reported only when nothing else is.
  if (!selectedMarkerSids().value().empty()) return "markers";
  if (selectedMarkerSid().value()) return "marker";
  if (selectedOnlineMarkerId().value()) return "marker";
  if (selectedPlanShotSid().value()) return "planShot";
  if (selectedTrackId().value()) return "track";
  if (selectedAircraftId().value()) return "aircraft";
  if (selectedBuildingArea().value()) return "buildingArea";
  // A selected pin without a point falls through to the checks below. hasMapSelection counts the
  // pin either way, so this can answer "none" while that answers true.
  const std::optional<common::HomeMapPinKind> pin = selectedPin().value();
  if (pin == common::HomeMapPinKind::camera && cameraPinLocation().value()) return "camera";
  if (pin == common::HomeMapPinKind::scene && scenePinLocation().value()) return "scene";
  if (selectedMapLocation().value()) return "location";
  if (mapCentreSelected().value()) return "mapcenter";
  if (pasteModeActive().value()) return "paste";
  return "none";
}

bool hasMapSelection() {
  return selectedMapLocation().value() || selectedAircraftId().value() || selectedPin().value() ||
         selectedOnlineMarkerId().value() || selectedMarkerSid().value() || !selectedMarkerSids().value().empty() ||
         selectedPlanShotSid().value() || selectedTrackId().value() || selectedBuildingArea().value() ||
         mapCentreSelected().value();
}

bool hasAnyHomeSelection() { return hasMapSelection() || pasteModeActive().value(); }

void togglePinSelection(common::HomeMapPinKind kind) {
  dismissMapPopupOverlay();
  clearMapSelection();
  clearHomeSelection();
  clearAircraftSelection();
  // The comparison needs the pin as it was before the tap, which is why clearSelectedPin is not
  // among the clears above. Calling it there would make a second tap select the pin again instead
  // of deselecting it.
  if (selectedPin().value() == kind) {
    clearSelectedPin();
  } else {
    selectedPin().setValue(kind);
  }
}

bool recentTapNearMapCentre() { return wasCrosshairPressed(); }

namespace {

struct CloseCallback {
  std::size_t handle;
  std::function<void()> close;
};

std::vector<CloseCallback>& closeCallbacks() {
  static std::vector<CloseCallback> callbacks;
  return callbacks;
}

}  // namespace

std::size_t pushHomeCloseCallback(std::function<void()> close) {
  static std::size_t next = 0;
  // The counter is raised before use, so the first handle is 1 and 0 is not handed out at the
  // start. Removing entries does not lower it, so a late removal cannot hit a newer callback.
  closeCallbacks().push_back({++next, std::move(close)});
  return next;
}

void removeHomeCloseCallback(std::size_t handle) {
  std::erase_if(closeCallbacks(), [handle](const CloseCallback& entry) { return entry.handle == handle; });
}

void dismissHomeTransients() {
  dismissOverlayFlow();
  dismissMapPopupOverlay();
  auto& callbacks = closeCallbacks();
  while (!callbacks.empty()) {
    // A copy, because the callback may remove its own entry while it runs, which would destroy the
    // function being executed. With A then B registered, B closes first; a callback registered
    // during closing is also picked up, as the loop runs until the list is empty.
    const CloseCallback last = callbacks.back();
    last.close();
    // A callback that does not remove itself would otherwise run forever.
    removeHomeCloseCallback(last.handle);
  }
  if (hasAnyHomeSelection()) {
    clearSelectedPin();
    clearHomeSelection();
  }
}

void selectMapLocation(const common::GeoPoint& point, const std::optional<std::string>& name,
                       const std::optional<OsmPoi>& place, bool isMyLocation, bool followMyLocation) {
  // Uses the single clears instead of clearHomeSelection, which would also empty the location and
  // its follow state; those are overwritten below.
  dismissMapPopupOverlay();
  clearMapSelection();
  clearSelectedPin();
  clearAircraftSelection();
  clearTrackSelection();
  clearBuildingAreaSelection();
  clearSelectedLocationFlag();
  // With either flag off this is none, which also ends an earlier following. Otherwise the
  // selected point becomes the first reference for the recentring distance, and the follow state
  // is in place before the location itself is published.
  const std::optional<common::GeoPoint> followed =
      isMyLocation && followMyLocation ? std::optional(point) : std::nullopt;
  followedMyLocationPoint().setValue(followed);
  lastFollowCameraPoint() = followed;
  selectedMapLocation().setValue(SelectedMapLocation{.point = point,
                                                     .title = trimmedName(name),
                                                     .place = place,
                                                     .isMyLocation = isMyLocation,
                                                     .followMyLocation = followMyLocation});
}

void selectMapCentre() {
  dismissMapPopupOverlay();
  clearMapSelection();
  clearSelectedPin();
  clearHomeSelection();
  // Must come after the clears: clearHomeSelection reaches clearSelectedLocationFlag, which would
  // lower the flag again.
  mapCentreSelected().setValue(true);
}

bool followMyLocationUpdate(const common::GeoPoint& devicePoint) {
  const std::optional<SelectedMapLocation>& location = selectedMapLocation().value();
  if (!location || !location->isMyLocation || !location->followMyLocation) return false;
  // Published for every position while following, even when the move is too small to recentre the
  // map.
  followedMyLocationPoint().setValue(devicePoint);
  std::optional<common::GeoPoint>& last = lastFollowCameraPoint();
  // Measured from the last recentring point, not from the previous position, so slow movement adds
  // up. Moving straight on in steps of 0.8 m gives 0.8 and 1.6, both refused, then 2.4, which
  // recentres and becomes the new reference. Without a reference the first position recentres at
  // once.
  if (last && common::distanceBetween(*last, devicePoint) < kFollowRecentreMetres) return false;
  last = devicePoint;
  return true;
}

void clearSelectedLocationFlag() { clearFlag(mapCentreSelected()); }

void clearAircraftSelection() {
  // The reverse order of selectAircraft: the id goes first, so an id is not left standing without
  // its record between the two steps.
  clearOptional(selectedAircraftId());
  clearOptional(selectedAircraft());
}

void clearTrackSelection() { clearOptional(selectedTrackId()); }

void clearBuildingAreaSelection() { clearOptional(selectedBuildingArea()); }

void clearMarkerMultiSelection() {
  if (!selectedMarkerSids().value().empty()) selectedMarkerSids().setValue({});
}

void clearLocationSelection() {
  clearOptional(selectedMapLocation());
  clearOptional(followedMyLocationPoint());
  lastFollowCameraPoint().reset();
  clearSelectedLocationFlag();
  clearMapSelection();
}

void clearHomeSelection() {
  clearLocationSelection();
  clearAircraftSelection();
  clearTrackSelection();
  clearBuildingAreaSelection();
}

void clearPinSelections() {
  clearSelectedPin();
  clearHomeSelection();
}

void runHomeRefreshCallbacks() {
  if (const auto& run = homeSelectionShellPort.get().runHomeRefreshCallbacks) run();
}

void dismissHomeSelection() {
  // The callbacks run before anything is cleared, so they still see the selection that is about to
  // go.
  runHomeRefreshCallbacks();
  clearSelectedPin();
  clearMarkerMultiSelection();
  clearHomeSelection();
  clearAircraftSelection();
  clearFlag(pasteModeActive());
}

void enterPasteMode() {
  runHomeRefreshCallbacks();
  clearSelectedPin();
  clearHomeSelection();
  clearAircraftSelection();
  pasteModeActive().setValue(true);
}

// The result may be a pin that is not selected: with the scene pin selected but not placed, a
// placed camera pin is returned.
std::optional<common::HomeMapPinKind> pinWithLocation() {
  const std::optional<common::HomeMapPinKind> selected = selectedPin().value();
  if (selected == common::HomeMapPinKind::camera && cameraPinLocation().value()) return selected;
  if (selected == common::HomeMapPinKind::scene && scenePinLocation().value()) return selected;
  if (cameraPinLocation().value()) return common::HomeMapPinKind::camera;
  if (scenePinLocation().value()) return common::HomeMapPinKind::scene;
  return std::nullopt;
}

common::GeoPoint activePinLocation() {
  if (const std::optional<common::HomeMapPinKind> kind = pinWithLocation()) {
    const std::optional<common::GeoPoint>& point =
        *kind == common::HomeMapPinKind::camera ? cameraPinLocation().value() : scenePinLocation().value();
    // pinWithLocation checks only that a point exists, not that it is valid. An invalid point
    // leads straight to the default location; the other pin is not tried.
    if (common::isValidLatLng(point)) return *point;
  }
  return defaultViewerLocation();
}

common::GeoPoint defaultViewerLocation() {
  const std::optional<common::GeoPoint> target = homeMapCamera().currentCameraTarget();
  if (usableViewerPoint(target)) return *target;
  const common::LocationService& location = common::LocationService::instance();
  // The stored coordinates count only while the service reports a position. Unlike
  // shownDevicePositionOf, this does not ask whether the fix came from the device or was picked by
  // hand.
  const std::optional<common::GeoPoint> device =
      location.hasDevicePosition ? std::optional(common::GeoPoint{location.deviceLatitude, location.deviceLongitude})
                                 : std::nullopt;
  if (usableViewerPoint(device)) return *device;
  // Before start-up has filled the map start services there is no default place.
  if (!common::mapStartServicesPort.filled()) return common::GeoPoint{};
  // The fallback's point is returned as it is, without the usableViewerPoint test.
  if (const auto& fallback = common::mapStartServicesPort.get().deviceLatLngOrDemo) return fallback();
  return common::GeoPoint{};
}

void resetHomeSelectionForTesting() {
  // Writes the empty values directly instead of calling dismissHomeSelection, so the home refresh
  // callbacks do not run. The close callbacks at the end are likewise dropped without being
  // called.
  resetHomeMapSelectionForTesting();
  selectedTrackId().setValue(std::nullopt);
  activeTrackId().setValue(std::nullopt);
  selectedAircraftId().setValue(std::nullopt);
  selectedAircraft().setValue(std::nullopt);
  selectedBuildingArea().setValue(std::nullopt);
  selectedPin().setValue(std::nullopt);
  followedMyLocationPoint().setValue(std::nullopt);
  mapCentreSelected().setValue(false);
  selectionMarkerSuppressed().setValue(false);
  pasteModeActive().setValue(false);
  lastFollowCameraPoint().reset();
  focusedOnlineMarker().reset();
  closeCallbacks().clear();
}

}  // namespace orvane::map
