/*
 * Turns the current selection on the map into one request for the sheet to show, or none.
 * selectionSheetFor reads the shared selection values and returns at the first that applies, so
 * the order of its checks is the priority between selections that are set together. A request
 * carries its kind, a key and the data that kind needs. The function changes no selection; the
 * staff flag and the fallback title come from the caller.
 */
#include "map/selection/selection_sheet_request.h"

#include <string>

namespace orvane::map {

std::string_view selectionSheetKindName(SelectionSheetKind kind) {
  switch (kind) {
    case SelectionSheetKind::multiMarker: return "multiMarker";
    case SelectionSheetKind::track: return "track";
    case SelectionSheetKind::buildingArea: return "buildingArea";
    case SelectionSheetKind::aircraft: return "aircraft";
    case SelectionSheetKind::planShot: return "planShot";
    case SelectionSheetKind::marker: return "marker";
    case SelectionSheetKind::onlineMarkerStaff: return "onlineMarkerStaff";
    case SelectionSheetKind::publicMarker: return "publicMarker";
    case SelectionSheetKind::cameraPin: return "cameraPin";
    case SelectionSheetKind::scenePin: return "scenePin";
    case SelectionSheetKind::location: return "location";
    case SelectionSheetKind::mapCentre: return "mapCentre";
    case SelectionSheetKind::paste: return "paste";
  }
  // Reached just for a value outside the listed kinds. With no default case in the switch,
  // compilers can warn when a new kind is added without a name.
  return "unknown";
}

std::optional<SelectionSheetRequest> selectionSheetFor(const std::string& defaultMarkerTitle, bool staffUser) {
  // Read up front because the marker sheets below borrow its point and title, although a location
  // on its own ranks near the end.
  const std::optional<SelectedMapLocation>& location = selectedMapLocation().value();
  const std::optional<common::GeoPoint> locationPoint =
      location ? std::optional(location->point) : std::nullopt;
  const std::optional<std::string> locationTitle = location ? location->title : std::nullopt;

  // A set of markers wins over a single one. The key holds the count, so three selected markers
  // give "markers:3" whichever they are; the ids themselves travel in markerSids.
  if (const std::set<std::string>& sids = selectedMarkerSids().value(); !sids.empty()) {
    return SelectionSheetRequest{.kind = SelectionSheetKind::multiMarker,
                                 .key = "markers:" + std::to_string(sids.size()),
                                 .markerSids = {sids.begin(), sids.end()}};
  }
  if (const auto& id = selectedTrackId().value()) {
    return SelectionSheetRequest{.kind = SelectionSheetKind::track, .key = "track:" + *id, .itemId = id};
  }
  if (const auto& area = selectedBuildingArea().value()) {
    return SelectionSheetRequest{
        .kind = SelectionSheetKind::buildingArea, .key = "buildingArea:" + area->areaId, .buildingArea = area};
  }
  if (const auto& id = selectedAircraftId().value()) {
    return SelectionSheetRequest{.kind = SelectionSheetKind::aircraft, .key = "aircraft:" + *id, .itemId = id};
  }
  if (const auto& sid = selectedPlanShotSid().value()) {
    return SelectionSheetRequest{.kind = SelectionSheetKind::planShot, .key = "planShot:" + *sid, .itemId = sid};
  }
  if (const auto& sid = selectedMarkerSid().value()) {
    return SelectionSheetRequest{.kind = SelectionSheetKind::marker,
                                 .key = "marker:" + *sid,
                                 .itemId = sid,
                                 .point = locationPoint,
                                 .title = locationTitle};
  }
  if (const auto& id = selectedOnlineMarkerId().value()) {
    // The same selected id leads to two sheets. The staff key includes the id, in the same
    // "marker:" form as the user's own markers above.
    if (staffUser) {
      return SelectionSheetRequest{.kind = SelectionSheetKind::onlineMarkerStaff,
                                   .key = "marker:" + *id,
                                   .itemId = id,
                                   .point = locationPoint,
                                   .title = locationTitle};
    }
    // This key is constant, so two public markers differ in itemId and not in the key. Without a
    // location title the caller's default is used, while the staff request leaves the title empty.
    return SelectionSheetRequest{.kind = SelectionSheetKind::publicMarker,
                                 .key = "publicMarker",
                                 .itemId = id,
                                 .point = locationPoint,
                                 .title = locationTitle.value_or(defaultMarkerTitle)};
  }
  const std::optional<common::HomeMapPinKind> pin = selectedPin().value();
  // A pin counts when its own location is known too. If the camera pin is selected but has no
  // location, the checks go on to the plain location, the map centre and paste mode.
  if (pin == common::HomeMapPinKind::camera && cameraPinLocation().value()) {
    return SelectionSheetRequest{.kind = SelectionSheetKind::cameraPin, .key = "camera", .point = cameraPinLocation().value()};
  }
  if (pin == common::HomeMapPinKind::scene && scenePinLocation().value()) {
    return SelectionSheetRequest{.kind = SelectionSheetKind::scenePin, .key = "scene", .point = scenePinLocation().value()};
  }
  if (location) {
    return SelectionSheetRequest{.kind = SelectionSheetKind::location, .key = "location", .location = location};
  }
  // The last two are bare modes without data of their own, so anything selected above hides them.
  if (mapCentreSelected().value()) return SelectionSheetRequest{.kind = SelectionSheetKind::mapCentre, .key = "mapcenter"};
  if (pasteModeActive().value()) return SelectionSheetRequest{.kind = SelectionSheetKind::paste, .key = "paste"};
  return std::nullopt;
}

}  // namespace orvane::map
