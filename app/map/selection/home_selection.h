#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/home_map_pin_kind.h"
#include "common/geo/live_aircraft.h"
#include "common/markers/online_marker.h"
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
// marker notifiers are those of the map surface (homeMapMarkerSelection) and
// the pin notifiers those of the pins (home_map_pins.h); the accessors below
// give each its selection name. UI thread only.

// A building area chosen on the map; its id forms the sheet key.
struct BuildingAreaSelection {
  std::string areaId;
  common::BuildingArea area{};
  // The building of the area the user tapped.
  std::string buildingId{};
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
// The track whose time the planning follows (its corridor and position are
// drawn, the ephemeris page shows its section); not a map selection.
platform::ValueNotifier<std::optional<std::string>>& activeTrackId();
// A live aircraft by the source's aircraft id; the aircraft sheet reads the
// aircraft itself from the live feed.
platform::ValueNotifier<std::optional<std::string>>& selectedAircraftId();
// The selected aircraft's record as the live aircraft layer last took it from
// the feed; none without a selected aircraft.
platform::ValueNotifier<std::optional<common::LiveAircraft>>& selectedAircraft();
// Makes the aircraft the selection: its record, then its id.
void selectAircraft(const common::LiveAircraft& aircraft);
platform::ValueNotifier<std::optional<BuildingAreaSelection>>& selectedBuildingArea();
// The selected pin and the pins' points are those of the pins
// (map/pins/home_map_pins.h): selectedPin, cameraPinLocation, scenePinLocation.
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
// The online marker record last focused on the map.
std::optional<common::OnlineMarker>& focusedOnlineMarker();
// The focused online marker when its object id is `objectId`, else none.
std::optional<common::OnlineMarker> focusedMarkerFor(const std::string& objectId);

// What sheets listen to that must rebuild when a pin moves: the two pin points.
std::vector<platform::Listenable*> pinLocationListenables();
// What sheets listen to that show distances to the pins, the device and the
// map centre: the pin points, the shown device position, the map camera
// revision and the marker revision.
std::vector<platform::Listenable*> mapContextListenables();

// The kind word of the current selection, the first that holds of: "markers",
// "marker" (own or online), "planShot", "track", "aircraft", "buildingArea",
// "camera" / "scene" (a selected pin that has a point), "location",
// "mapcenter", "paste", else "none".
std::string homeSelectionKind();

// True when any of the location, aircraft, pin, online marker, marker,
// multi-selection, plan shot, track or building area is selected, else
// whether the map centre is.
bool hasMapSelection();
// hasMapSelection(), or a pasted location waiting to be placed.
bool hasAnyHomeSelection();

// A tap on a pin: closes the map popup, clears every other selection, then
// selects the pin, or deselects it when it was the selected one.
void togglePinSelection(common::HomeMapPinKind kind);

// True when the last tap is under 1.5 s old and within 22 logical pixels of
// the map-centre cross.
bool recentTapNearMapCentre();

// In-page overlays register how they close while they are open; the handle
// removes the callback (each callback removes itself when it runs).
std::size_t pushHomeCloseCallback(std::function<void()> close);
void removeHomeCloseCallback(std::size_t handle);
// Returns the map to its plain state: closes an overlay flow, the map popup
// and every registered in-page overlay (last opened first), then clears the
// selected pin and the home selection when anything is selected or a paste
// is pending.
void dismissHomeTransients();

// Selects a bare location: closes the map popup, clears the marker, pin,
// aircraft, track, building-area and map-centre selections, follows the
// device when both flags are set, and stores the location with the name
// trimmed (blank gives none). Leaves selectionMarkerSuppressed alone.
void selectMapLocation(const common::GeoPoint& point, const std::optional<std::string>& name = std::nullopt,
                       const std::optional<OsmPoi>& place = std::nullopt, bool isMyLocation = false,
                       bool followMyLocation = false);

// Makes the map centre the selection: closes the map popup, clears the map,
// pin, aircraft, track, building-area and location selections, then sets
// mapCentreSelected.
void selectMapCentre();

// Publishes a new device position while "my location" is followed; answers
// whether the map should be recentred on it (2 m or more from the last
// recentring point, which then takes the new position).
bool followMyLocationUpdate(const common::GeoPoint& devicePoint);

// The single clears; each leaves a notifier that holds nothing untouched
// (clearSelectedPin is the pins').
void clearSelectedLocationFlag();
void clearAircraftSelection();
void clearTrackSelection();
void clearBuildingAreaSelection();
void clearMarkerMultiSelection();
// The selected location, its followed point and the map-centre flag, then
// the map selection.
void clearLocationSelection();
// The location, aircraft, track and building-area selections (with the map
// selection); the selected pin stays.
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
// The default viewer location: the map centre, else the device position
// (each only when valid and not within a degree of 0, 0), else the device's
// default place; (0, 0) while start-up has not provided that place.
common::GeoPoint defaultViewerLocation();

// Everything back to empty (tests).
void resetHomeSelectionForTesting();

}  // namespace orvane::map
