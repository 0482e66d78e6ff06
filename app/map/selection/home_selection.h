#pragma once

#include <optional>
#include <set>
#include <string>

#include "common/geo/geo_point.h"
#include "common/geo/home_map_pin_kind.h"
#include "common/terrain/core/building_area.h"
#include "map/pins/home_map_pins.h"
#include "map/surface/home_map_selection.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// The one current selection of the home map, held in app-wide value notifiers
// so that the map, the rail, the home page and the sheets can set, clear and
// watch it without knowing each other. Every notifier is created on first use
// and lives for the process; setting a notifier to its current value
// notifies nobody, and the clear operations test before they write. The
// marker notifiers are those of the map surface (homeMapMarkerSelection), the
// pin notifiers those of the pin state (homeMapCameraState); the accessors
// below give each its selection name. UI thread only.

// A building area chosen on the map; its id forms the sheet key.
struct BuildingAreaSelection {
  std::string areaId;
  common::BuildingArea area{};
  friend bool operator==(const BuildingAreaSelection&, const BuildingAreaSelection&) = default;
};

// Several of the user's markers (a non-empty set means a multi-selection).
platform::ValueNotifier<std::set<std::string>>& selectedMarkerSids();
// One of the user's own markers, one online (backend) marker, a plan shot.
platform::ValueNotifier<std::optional<std::string>>& selectedMarkerSid();
platform::ValueNotifier<std::optional<std::string>>& selectedOnlineMarkerId();
platform::ValueNotifier<std::optional<std::string>>& selectedPlanShotSid();
// A user track by id.
platform::ValueNotifier<std::optional<std::string>>& selectedTrackId();
// A live aircraft by the source's aircraft id; the aircraft sheet reads the
// aircraft itself from the live feed.
platform::ValueNotifier<std::optional<std::string>>& selectedAircraftId();
platform::ValueNotifier<std::optional<BuildingAreaSelection>>& selectedBuildingArea();
// The live device position while "my location" is selected and followed.
platform::ValueNotifier<std::optional<common::GeoPoint>>& followedMyLocationPoint();
// The map centre is the selection.
platform::ValueNotifier<bool>& mapCentreSelected();
// The generic selection marker is not drawn for the selected location.
platform::ValueNotifier<bool>& selectionMarkerSuppressed();
// The paste sheet is open.
platform::ValueNotifier<bool>& pasteModeActive();

// Where the map was last recentred while following the device.
std::optional<common::GeoPoint>& lastFollowCameraPoint();

// The kind word of the current selection, the first that holds of: "markers",
// "marker" (own or online), "planShot", "track", "aircraft", "buildingArea",
// "camera" / "scene" (a selected pin that has a point), "location",
// "mapcenter", "paste", else "none".
std::string homeSelectionKind();

// True when any of the location, aircraft, pin, online marker, marker,
// multi-selection, plan shot, track or building area is selected.
bool hasHomeSelection();

// Selects a bare location: closes the map popup, clears the marker, pin,
// aircraft, track, building-area and map-centre selections, follows the
// device when both flags are set, and stores the location with the name
// trimmed (blank gives none). Leaves selectionMarkerSuppressed alone.
void selectMapLocation(const common::GeoPoint& point, const std::optional<std::string>& name = std::nullopt,
                       const std::optional<OsmPoi>& place = std::nullopt, bool isMyLocation = false,
                       bool followMyLocation = false);

// Makes the map centre the selection (everything else cleared).
void selectMapCentre();

// Publishes a new device position while "my location" is followed; answers
// whether the map should be recentred on it (2 m or more from the last
// recentring point, which then takes the new position).
bool followMyLocationUpdate(const common::GeoPoint& devicePoint);

// The single clears; each leaves a notifier that holds nothing untouched.
void clearSelectedLocationFlag();
void clearAircraftSelection();
void clearTrackSelection();
void clearBuildingAreaSelection();
void clearMarkerMultiSelection();
// The selected location, its followed point and the map-centre flag, then
// the map selection.
void clearLocationSelection();
// Every selection notifier of the home map.
void clearHomeSelection();
// clearSelectedPin, then clearHomeSelection.
void clearPinSelections();
// The home refresh callbacks, then the pin, multi-selection, home and
// aircraft selections, and the paste flag off.
void dismissHomeSelection();
// The home refresh callbacks, the pin, home and aircraft selections cleared,
// and the paste flag on.
void enterPasteMode();
// Runs the home page's refresh callbacks (nothing without the home page).
void runHomeRefreshCallbacks();

// The selected pin when it has a point, else the camera pin when it has one,
// else the scene pin when it has one, else none.
std::optional<common::HomeMapPinKind> pinWithLocation();

// The point of the active pin when it is a valid latitude and longitude,
// else the default viewer location: the map centre, else the device
// position (each only when valid and not within a degree of 0, 0), else the
// device's default place. Never fails.
common::GeoPoint activePinLocation();

// Everything back to empty (tests).
void resetHomeSelectionForTesting();

}  // namespace orvane::map
