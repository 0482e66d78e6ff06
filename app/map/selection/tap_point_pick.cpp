/*
 * Decides what a tap on the map selects. Each entry point gathers candidates, lets
 * addMapCenterCandidate append the map centre when it is close, then runs a lone candidate's
 * action directly or hands several to showCandidateChooser. The chooser, the candidate lookup and
 * the marker drawing are reached through ports whose functions may be unset, so they are tested
 * before use. focusOnlineMarkerOnMap stands apart: it makes one online marker the selection and
 * updates the shared selection state step by step.
 */
#include "map/selection/tap_point_pick.h"

#include <algorithm>
#include <cmath>

#include "map/overlays/controller/core/camera_projection.h"
#include "map/selection/crosshair_press_record.h"
#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "map/state/home_map_camera.h"
#include "platform/core/log.h"
#include "user_data/markers/markers_at_tap.h"

namespace orvane::map {

namespace {

std::string messageOr(const std::string& key, const char* english) {
  // Both an unset message function and an empty message lead to the English text, so the chooser
  // is not left with a blank title.
  if (const auto& text = selectionChooserPort.get().messageText) {
    // Empty while no home page provides the messages.
    if (std::string message = text(key); !message.empty()) return message;
  }
  return english;
}

}  // namespace

SelectionCandidate tapPointCandidate(const common::GeoPoint& point, std::string icon, std::string title,
                                     std::function<void()> action) {
  return SelectionCandidate{.rank = 0,
                            .title = std::move(title),
                            .icon = std::move(icon),
                            .id = "tap_point",
                            .latitude = point.latitude,
                            .longitude = point.longitude,
                            .action = std::move(action)};
}

bool isWithinRadiusOfMapCentre(double latitude, double longitude, double radius) {
  const std::optional<common::GeoPoint> centre = homeMapCamera().currentCameraTarget();
  const std::optional<double> zoom = homeMapCamera().currentCameraZoom();
  // Without a camera target or zoom no pixel distance can be worked out, so the point counts as
  // not near.
  if (!centre || !zoom) return false;
  return withinWorldPixels({latitude, longitude}, *centre, *zoom, radius);
}

std::vector<SelectionCandidate> addMapCenterCandidate(std::vector<SelectionCandidate> candidates,
                                                      const common::GeoPoint& point, double radius,
                                                      const std::string& mapCenterTitle) {
  // One of three conditions is enough. With a radius of 22, a tap 30 pixels from the centre still
  // adds the centre when a candidate lies 20 pixels from it, since the user may have meant either.
  const bool atCentre =
      recentTapNearMapCentre() || isWithinRadiusOfMapCentre(point.latitude, point.longitude, radius) ||
      std::any_of(candidates.begin(), candidates.end(), [radius](const SelectionCandidate& candidate) {
        return isWithinRadiusOfMapCentre(candidate.latitude, candidate.longitude, radius);
      });
  if (!atCentre) return candidates;
  // Its coordinates are not used: choosing it selects whatever the centre is then.
  candidates.push_back(SelectionCandidate{.rank = 0,
                                          .title = mapCenterTitle,
                                          .icon = std::string("crop_free"),
                                          .id = "map_center",
                                          .action = [] { selectMapCentre(); }});
  return candidates;
}

void showCandidateChooser(std::vector<SelectionCandidate> candidates, std::optional<std::string> title) {
  if (candidates.empty()) return;
  if (!title) {
    // The map-centre candidate has an icon while the markers from handleHomeMapTap have none. Two
    // markers alone therefore read "Choose a marker", and the same two with the centre added read
    // "Choose a point".
    const bool anyIcon = std::any_of(candidates.begin(), candidates.end(),
                                     [](const SelectionCandidate& candidate) { return candidate.icon.has_value(); });
    title = anyIcon ? messageOr("hmsel_choose_point_title", "Choose a point")
                    : messageOr("hmsel_choose_marker_title", "Choose a marker");
  }
  if (const auto& chooser = selectionChooserPort.get().showCandidateChooser) {
    chooser(std::move(candidates), std::move(*title));
    return;
  }
  platform::logLine("[home-map] no candidate chooser; the first candidate is taken");
  // An action may be unset, and calling an empty std::function throws, hence the test.
  if (candidates.front().action) candidates.front().action();
}

void chooseAtPoint(const common::GeoPoint& position) {
  // An unset lookup counts as no markers nearby. The centre can still be added to the empty list,
  // and is then selected at once as the only candidate.
  const auto& near = selectionMapServicesPort.get().selectionCandidatesAt;
  std::vector<SelectionCandidate> candidates =
      addMapCenterCandidate(near ? near(position) : std::vector<SelectionCandidate>{}, position, 22,
                            messageOr("hmap_map_center", "Map center"));
  if (candidates.empty()) return;
  if (candidates.size() == 1) {
    if (candidates.front().action) candidates.front().action();
    return;
  }
  showCandidateChooser(std::move(candidates));
}

bool handleHomeMapTap(const common::GeoPoint& point) {
  const std::vector<user_data::MapTapCandidate> markers = user_data::markersAtTap(point.latitude, point.longitude);
  // Tested before the centre is added, so a tap near the centre that hits no marker is still
  // passed on instead of selecting the centre.
  if (markers.empty()) return false;
  std::vector<SelectionCandidate> candidates;
  for (const user_data::MapTapCandidate& marker : markers) {
    // The rank is the list size before the insertion, so the markers get 0, 1, 2 and so on in the
    // order markersAtTap returned them.
    candidates.push_back({.rank = static_cast<int>(candidates.size()),
                          .title = marker.title,
                          .source = marker.source == user_data::MapTapSource::shared ? SelectionCandidate::Source::backend
                                                                                     : SelectionCandidate::Source::local,
                          .id = marker.id,
                          .latitude = marker.latitude,
                          .longitude = marker.longitude,
                          .action = marker.action});
  }
  candidates = addMapCenterCandidate(std::move(candidates), point, 22, messageOr("hmap_map_center", "Map center"));
  // A single entry here must be a marker, because the list held at least one before the centre
  // could be appended.
  if (candidates.size() == 1) {
    if (candidates.front().action) candidates.front().action();
    return true;
  }
  showCandidateChooser(std::move(candidates));
  return true;
}

void pickTapPoint(const common::GeoPoint& point, std::string icon, std::string title, std::function<void()> action,
                  double radius) {
  std::vector<SelectionCandidate> candidates = addMapCenterCandidate(
      {tapPointCandidate(point, std::move(icon), std::move(title), std::move(action))}, point, radius,
      messageOr("hmap_map_center", "Map center"));
  // The tapped point is in the list from the start, so a size of one means that the centre was not
  // added and there is nothing to choose between.
  if (candidates.size() == 1) {
    if (candidates.front().action) candidates.front().action();
    return;
  }
  showCandidateChooser(std::move(candidates));
}

void focusOnlineMarkerOnMap(const common::OnlineMarker& given, bool fly) {
  const SelectionMapServicesPort& services = selectionMapServicesPort.get();
  // Every later step uses this corrected copy, so the selected point, the camera, the focused
  // record and the pin agree on one position.
  const common::OnlineMarker marker = services.applyMarkerCorrection ? services.applyMarkerCorrection(given) : given;
  const common::GeoPoint point{marker.latitude, marker.longitude};
  selectMapLocation(point, marker.name);
  if (fly) homeMapCamera().moveCamera({.target = point});
  if (selectedMarkerSid().value()) selectedMarkerSid().setValue(std::nullopt);
  clearMarkerMultiSelection();
  // The record is stored before the id is set, so code that reacts to the new id already finds the
  // matching record.
  focusedOnlineMarker() = marker;
  selectedOnlineMarkerId().setValue(marker.objectId);
  if (services.showOnlineMarkerPin) services.showOnlineMarkerPin(marker);
  if (services.showMarkerCorrectionOrigin) services.showMarkerCorrectionOrigin(marker);
  if (services.placeIconMapPin) {
    // The callback holds its own copy of the marker, since it can run after this call has
    // returned. It leaves `fly` at false, so choosing the pin selects the marker again without
    // moving the camera.
    services.placeIconMapPin(marker, "pm_" + marker.objectId, [marker] { focusOnlineMarkerOnMap(marker); });
  }
}

}  // namespace orvane::map
