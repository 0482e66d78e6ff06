#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/selection/home_selection.h"

namespace orvane::map {

// The sheets the home map shows for its selection, one per kind of item.
enum class SelectionSheetKind {
  multiMarker,
  track,
  buildingArea,
  aircraft,
  planShot,
  marker,
  onlineMarkerStaff,
  publicMarker,
  cameraPin,
  scenePin,
  location,
  mapCentre,
  paste,
};

// The sheet's name in logs and view identifiers ("multiMarker", "cameraPin").
std::string_view selectionSheetKindName(SelectionSheetKind kind);

// The sheet for the current selection, with the data that sheet is built
// from. Only the members of its kind are set: markerSids (multiMarker), itemId
// (the track, aircraft, plan shot, marker or online marker id), buildingArea,
// point and title (marker sheets: the selected location's, each none without
// one; public marker: its title or "Marker"; the pin sheets: the pin's point),
// location (location sheet).
struct SelectionSheetRequest {
  SelectionSheetKind kind = SelectionSheetKind::location;
  // A new key starts a fresh sheet: "markers:" and the number of sids,
  // "track:" and the id, and so on; the pin, location, map-centre and paste
  // sheets are keyed by their kind word, and the public marker sheet, which
  // takes a new marker in place, by "publicMarker".
  std::string key;
  std::vector<std::string> markerSids{};
  std::optional<std::string> itemId{};
  std::optional<BuildingAreaSelection> buildingArea{};
  std::optional<common::GeoPoint> point{};
  std::optional<std::string> title{};
  std::optional<SelectedMapLocation> location{};
  friend bool operator==(const SelectionSheetRequest&, const SelectionSheetRequest&) = default;
};

// The sheet of the current selection, tested in this order (which differs
// from the kind word's): multi-selection, track, building area, aircraft,
// plan shot, own marker, online marker (the staff sheet for a staff user,
// else the public marker sheet), camera pin, scene pin, location, map
// centre, paste; none without a selection. `defaultMarkerTitle` is the public
// marker's title when the selected location has none.
std::optional<SelectionSheetRequest> selectionSheetFor(const std::string& defaultMarkerTitle, bool staffUser);

}  // namespace orvane::map
