/*
 * Collects what a tap on the map could mean: shared and local markers close to the point, each as
 * a candidate with a summary and an action that focuses it. The port's callbacks supply the zoom,
 * the layers and a setting, and each may be unset. The shared layer is read first because its ids
 * help decide which local markers are dropped as published copies. The joined list is sorted once
 * at the end.
 */
#include "user_data/markers/markers_at_tap.h"

#include <algorithm>

#include "base/text_trim.h"
#include "common/markers/core/marker_loose_values.h"
#include "user_data/markers/ports.h"

namespace orvane::user_data {
namespace {

MapTapRatingSummary sharedSummary(const SharedTapMarker& marker) {
  MapTapRatingSummary summary{.ratings = marker.ratings};
  // A size is set as soon as a height, a width or a model is present: a marker with only a width
  // of 3 gets size 0, while one with none of the three keeps the summary's default.
  if (marker.height || marker.width || marker.hasModel) summary.size = marker.height.value_or(0);
  return summary;
}

std::string uploadedServerOf(const nlohmann::json& data) {
  const auto found = data.find("uploadedServer");
  // A missing field and one that is not a string both read as empty text.
  if (found == data.end() || !found->is_string()) return {};
  return std::string(base::trimmedText(found->get_ref<const std::string&>()));
}

}  // namespace

std::vector<MapTapCandidate> markersAtTap(double latitude, double longitude) {
  const MarkerTapMapPort port = markerTapMapPort.get();
  const common::GeoPoint tap{latitude, longitude};
  const std::optional<double> zoom = port.currentCameraZoom ? port.currentCameraZoom() : std::nullopt;
  std::vector<MapTapCandidate> candidates;
  if (!zoom) return candidates;

  std::set<std::string> sharedIds;
  if (const auto shared = port.sharedMarkers ? port.sharedMarkers() : std::nullopt) {
    // Ids are taken from the whole layer, not just from the near markers, so a local marker can be
    // matched with a shared copy that lies outside the tap's reach.
    for (const SharedTapMarker& marker : *shared) sharedIds.insert(marker.objectId);
    const auto near = markersNearTap(
        *shared, [](const SharedTapMarker& m) { return m.latitude; },
        [](const SharedTapMarker& m) { return m.longitude; }, tap, zoom);
    for (const SharedTapMarker& marker : near) {
      // The action copies the focus function and the id, so it stays usable after this call's port
      // and marker lists are gone.
      candidates.push_back({.iconId = marker.iconId,
                            .title = marker.title,
                            .source = MapTapSource::shared,
                            .id = marker.objectId,
                            .latitude = marker.latitude,
                            .longitude = marker.longitude,
                            .summary = sharedSummary(marker),
                            .action = [focus = port.focusSharedMarker, id = marker.objectId] {
                              if (focus) focus(id);
                            }});
    }
  }
  if (const auto local = port.localMarkers ? port.localMarkers() : std::nullopt) {
    std::vector<PublishedLocalMarker> published;
    for (const LocalTapMarker& marker : *local) published.push_back({marker.sid, uploadedServerOf(marker.data)});
    const bool both = port.showBothMarkerCopies && port.showBothMarkerCopies();
    // Without a shared layer sharedIds is empty here, and an unset setting callback counts as
    // false.
    const std::set<std::string> hidden = publishedLocalMarkerSids(published, sharedIds, both);
    const auto near = markersNearTap(
        *local, [](const LocalTapMarker& m) { return m.latitude; }, [](const LocalTapMarker& m) { return m.longitude; },
        tap, zoom);
    for (const LocalTapMarker& marker : near) {
      if (hidden.count(marker.sid)) continue;
      const common::MarkerEntrySummary entry = common::markerEntrySummary(marker.data);
      candidates.push_back({.iconId = marker.iconId,
                            .title = marker.title,
                            .source = MapTapSource::local,
                            .id = marker.sid,
                            .latitude = marker.latitude,
                            .longitude = marker.longitude,
                            .summary = {.ratings = entry.ratings, .size = entry.displayHeight},
                            .action = [focus = port.focusLocalMarker, sid = marker.sid] {
                              if (focus) focus(sid);
                            }});
    }
  }
  // Candidates that compare equal keep their insertion order, shared before local.
  std::stable_sort(candidates.begin(), candidates.end(), compareTapCandidates);
  return candidates;
}

}  // namespace orvane::user_data
