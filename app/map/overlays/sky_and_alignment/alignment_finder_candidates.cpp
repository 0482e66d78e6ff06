/*
 * Prepares the alignment finder's candidate list and carries out the choices made in it.
 * Candidates are merged by name and rounded position, ordered by one of two comparators and
 * described in one line of text. The remaining functions act through the callbacks of
 * AlignmentFinderHandle or on the shared camera pin state, and hold no state here apart from the
 * elevation table that the hit callback carries with it.
 */
#include "map/overlays/sky_and_alignment/alignment_finder_candidates.h"

#include <cmath>
#include <map>

#include "common/format/length_formatters.h"
#include "common/l10n/view_message.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pins.h"

namespace orvane::map {

namespace {

// Rounding makes a grid, not a distance test: latitudes 46.12341 and 46.12344 both give 461234 and
// can merge, while 46.12344 and 46.12346 give 461234 and 461235 and stay apart.
std::string dedupeKey(const AlignTargetCandidate& candidate) {
  return candidate.title + ":" + std::to_string(std::llround(candidate.point.latitude * 10000)) + ":" +
         std::to_string(std::llround(candidate.point.longitude * 10000));
}

// Scores of other kinds are ignored here, so a peak with score 50 ranks as 0, behind a landmark
// with score 1.
double rankingScore(const AlignTargetCandidate& candidate) {
  return candidate.source == AlignTargetSource::landmark ? candidate.score : 0.0;
}

}  // namespace

AlignTargetCandidate sceneCandidate(const QObject* context, const common::GeoPoint& point) {
  AlignTargetCandidate candidate;
  candidate.source = AlignTargetSource::peak;
  candidate.id = "scene-pin";
  candidate.title = common::viewMessage(context, "pin_label_scene").toStdString();
  candidate.point = point;
  candidate.distance = 0;
  candidate.score = 0;
  candidate.active = true;  // the fifth flag: new candidates are active
  return candidate;
}

std::vector<AlignTargetCandidate> dedupeCandidates(const std::vector<AlignTargetCandidate>& candidates) {
  std::vector<AlignTargetCandidate> kept;
  std::map<std::string, std::size_t> slotOfKey;
  for (const AlignTargetCandidate& candidate : candidates) {
    const std::string key = dedupeKey(candidate);
    const auto found = slotOfKey.find(key);
    if (found == slotOfKey.end()) {
      slotOfKey.emplace(key, kept.size());
      kept.push_back(candidate);
      continue;
    }
    // Replacing in place keeps the slot, so the indexes in slotOfKey stay valid. A known height
    // outweighs the score: a duplicate with a height and score 2 replaces one without a height and
    // score 9, but not the reverse. On equal scores the earlier one stays.
    AlignTargetCandidate& existing = kept[found->second];
    const bool gainsHeight = candidate.height.has_value() && !existing.height.has_value();
    const bool sameHeightKnowledge = candidate.height.has_value() == existing.height.has_value();
    if (gainsHeight || (sameHeightKnowledge && candidate.score > existing.score)) existing = candidate;
  }
  return kept;
}

bool compareByScoreThenDistance(const AlignTargetCandidate& a, const AlignTargetCandidate& b) {
  const double scoreA = rankingScore(a), scoreB = rankingScore(b);
  if (scoreA != scoreB) return scoreA > scoreB;
  return a.distance < b.distance;
}

bool compareByName(const AlignTargetCandidate& a, const AlignTargetCandidate& b) { return a.title < b.title; }

std::string candidateDetails(const std::string& kindLabel, const AlignTargetCandidate& candidate) {
  std::vector<std::string> parts{kindLabel};
  if (candidate.height) parts.push_back("↑ " + common::formatHeightWhole(*candidate.height));
  if (candidate.elevation) parts.push_back("elev " + common::formatHeightWhole(*candidate.elevation));
  parts.push_back(common::formatDistanceMeters(candidate.distance));
  std::string text;
  for (const std::string& part : parts) {
    // Skipping empty parts, such as an empty kind label, avoids a leading or doubled separator.
    if (part.empty()) continue;
    if (!text.empty()) text += " · ";
    text += part;
  }
  return text;
}

void chooseCandidateAsTarget(const AlignmentFinderHandle& finder, const AlignTargetCandidate& candidate,
                             bool clearResults) {
  if (candidate.source == AlignTargetSource::peak) finder.setPeakPoint(candidate.point);
  std::optional<std::string> landmarkId;
  // The id is passed on for landmarks alone; any other kind reaches the finder without one,
  // identified by title and point.
  if (candidate.source == AlignTargetSource::landmark) landmarkId = candidate.id;
  finder.setAlignmentTarget(landmarkId, candidate.title, candidate.point, clearResults);
}

void applyDatePreset(const AlignmentFinderHandle& finder, const DatePreset& preset,
                     std::optional<base::DateTime> overrideDate) {
  finder.selectByDateMode();
  if (!preset.custom) {
    finder.setSearchDate(preset.date);
    finder.setDateLabel(preset.label);
  } else {
    finder.setSearchDate(overrideDate);
    finder.setDateLabel(std::nullopt);
  }
  // Recompute last, so that the search sees the mode, date and label set above.
  finder.recomputeAlignment();
}

std::function<void(const AlignmentHit& hit)> hitElevationApplier(
    const AlignmentFinderHandle& finder, const std::vector<AlignmentHit>& hits,
    const std::function<std::optional<double>(const common::GeoPoint&)>& sampler) {
  // Keyed by spot: the terrain is sampled once per spot, not once per tap.
  auto elevations = std::make_shared<std::map<std::pair<double, double>, double>>();
  for (const AlignmentHit& hit : hits) {
    const std::pair<double, double> key{hit.spot.latitude, hit.spot.longitude};
    if (elevations->contains(key)) continue;
    // A spot the sampler cannot answer gets no entry, and the callback below then passes on no
    // elevation.
    if (const std::optional<double> value = sampler(hit.spot)) elevations->emplace(key, *value);
  }
  // The callback owns a copy of the apply function and shares the table, so it does not depend on
  // the finder, hits or sampler references after this returns. The lookup compares coordinates
  // exactly, so a hit must carry the same spot values as the sampled one.
  return [apply = finder.applyAlignmentHit, elevations](const AlignmentHit& hit) {
    const auto found = elevations->find({hit.spot.latitude, hit.spot.longitude});
    apply(hit, found == elevations->end() ? std::nullopt : std::optional<double>(found->second));
  };
}

void placeCameraAtHit(std::optional<double> elevation, const common::GeoPoint& spot, double heightAboveSurface,
                      double surfaceHeight) {
  placeHomeMapPin(HomeMapPinKind::camera, spot, PinPlacementOptions{.checkRooftop = false, .keepCameraHeight = true});
  appliedCameraElevation().setValue(std::nullopt);
  setCameraGroundElevation(elevation && std::isfinite(*elevation) ? elevation : std::nullopt);
  // The height includes the surface: 1.7 above a surface of 12 sets a camera height of 13.7 with
  // surface height 12.
  setCameraHeight(heightAboveSurface + surfaceHeight, surfaceHeight);
}

}  // namespace orvane::map
