#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "common/geo/geo_point.h"
#include "map/surface/core/osm_poi.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// A bare location picked on the home map: the point, the offline place it
// stands for (the OpenStreetMap point of interest tapped), its title (none when it has no name of
// its own; never blank), and whether it is the device's own position, which
// the map then follows while followMyLocation is set.
struct SelectedMapLocation {
  common::GeoPoint point{};
  std::optional<std::string> title{};
  std::optional<OsmPoi> place{};
  bool isMyLocation = false;
  bool followMyLocation = false;
  friend bool operator==(const SelectedMapLocation&, const SelectedMapLocation&) = default;
};

// Where the point of a new marker came from.
enum class MarkerPositionSource { cameraPin, mapCenter, scenePin, selectedPoint };

// A new selected-location notifier, holding none.
platform::ValueNotifier<std::optional<SelectedMapLocation>>* createSelectedLocationNotifier();

// The home map's selected location, created empty on first use. UI thread.
platform::ValueNotifier<std::optional<SelectedMapLocation>>& selectedMapLocation();

// The marker-type selection of the home map: the selected local marker, the
// selected online marker, the selected plan shot, the multi-selection, and
// the placed model being edited with its two companions (the model's marker
// id and the building it stands on) and the pending model positions.
struct HomeMapMarkerSelection {
  platform::ValueNotifier<std::optional<std::string>> selectedMarkerId{std::nullopt};
  platform::ValueNotifier<std::optional<std::string>> selectedServerMarkerId{std::nullopt};
  platform::ValueNotifier<std::optional<std::string>> selectedPlanShotId{std::nullopt};
  platform::ValueNotifier<std::set<std::string>> multiSelectedMarkerIds{};
  platform::ValueNotifier<std::optional<std::string>> selectedPlacedModelId{std::nullopt};
  platform::ValueNotifier<std::optional<std::string>> placedModelMarkerId{std::nullopt};
  platform::ValueNotifier<std::optional<std::string>> placedModelBuildingId{std::nullopt};
  platform::ValueNotifier<std::map<std::string, common::GeoPoint>> pendingModelPositions{};
};
HomeMapMarkerSelection& homeMapMarkerSelection();

// The map's capture-zone overlay owner.
inline constexpr const char* kCameraCaptureZoneOwner = "home_map_camera_capture_zone";

// Clears the marker-type selection: the selected marker, online marker and
// plan shot ids, the multi-selection, the model placement, the capture zone
// and the marks of a pasted position. A notifier that holds nothing is not
// touched, so clearing nothing notifies nobody.
void clearMapSelection();
// Empties the pending model positions and the three model notifiers.
void clearModelPlacementSelection();
// Forgets the capture circle and removes the capture zone's overlay owner.
void clearCameraCaptureZone();
// Removes the origin and arrow of a pasted position.
void clearParseOverrideMarkers();

// Everything back to empty (tests).
void resetHomeMapSelectionForTesting();

}  // namespace orvane::map
