/*
 * Finds named places around a point and decides which of them may name a target there.
 * searchNamedPlacesNear starts four searches over one box, joins their results, drops duplicates
 * and sorts by height; findNearestNamedPlace runs it with a fixed radius and then picks by
 * distance. A search that throws a standard exception adds an empty list, so the other sources
 * still count.
 */
#include "planning/alignment/alignment_target_naming.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "common/alignment/alignment_targets.h"
#include "common/alignment/landmark_targets.h"
#include "common/geo/geo_box.h"
#include "map/overlays/sky_and_alignment/alignment_finder_candidates.h"
#include "planning/alignment/camera_spot_queries.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

constexpr double kNamingRadiusMetres = 200;
constexpr double kWidthMarginMetres = 10;
constexpr double kPointToleranceMetres = 25;

int sourceRank(AlignTargetSource source) {
  switch (source) {
    case AlignTargetSource::localMarker:
      return 0;
    case AlignTargetSource::parseMarker:
      return 1;
    case AlignTargetSource::landmark:
      return 2;
    case AlignTargetSource::peak:
      return 3;
  }
  return 4;
}

// A missing value counts as 0, so a peak at -5 m sorts behind a place whose height is unknown.
double rankingHeight(const AlignTargetCandidate& place) {
  const auto& value = place.source == AlignTargetSource::peak ? place.elevation : place.height;
  return value.value_or(0.0);
}

// One search, its failure logged as no places.
QCoro::Task<std::vector<AlignTargetCandidate>> guarded(const char* what,
                                                       QCoro::Task<std::vector<AlignTargetCandidate>> search) {
  // The await stays inside the try because a task hands over its exception when it is awaited.
  // `what` is kept as a bare pointer until then, so pass a literal or other text that outlives the
  // search.
  try {
    co_return co_await std::move(search);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[align] ") + what + " near the target not searched: " + error.what());
  }
  co_return std::vector<AlignTargetCandidate>{};
}

}  // namespace

// A width of zero or less counts as no width. A place 80 m wide reaches 40 + 10 = 50 m, one 10 m
// wide only 15 m, less than the 25 m of a place without a width.
bool namesTargetAt(const AlignTargetCandidate& place) {
  if (place.width && *place.width > 0) return place.distance <= *place.width / 2 + kWidthMarginMetres;
  return place.distance <= kPointToleranceMetres;
}

std::optional<AlignTargetCandidate> nearestNamingPlace(const std::vector<AlignTargetCandidate>& places) {
  const AlignTargetCandidate* best = nullptr;
  for (const AlignTargetCandidate& place : places) {
    if (!namesTargetAt(place)) continue;
    if (best == nullptr || place.distance < best->distance ||
        (place.distance == best->distance && sourceRank(place.source) < sourceRank(best->source))) {
      best = &place;
    }
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

void sortNamedPlaces(std::vector<AlignTargetCandidate>& places) {
  std::stable_sort(places.begin(), places.end(), [](const AlignTargetCandidate& a, const AlignTargetCandidate& b) {
    if (rankingHeight(a) != rankingHeight(b)) return rankingHeight(a) > rankingHeight(b);
    if (a.score != b.score) return a.score > b.score;
    return a.distance < b.distance;
  });
}

QCoro::Task<std::vector<AlignTargetCandidate>> searchNamedPlacesNear(double radius, common::GeoPoint point) {
  const common::GeoBox box = searchBoxForRadius(point, radius);
  // Started together, then joined.
  QCoro::Task<std::vector<AlignTargetCandidate>> mine = guarded("my markers", localMarkerTargetsInBox(point, box, radius));
  QCoro::Task<std::vector<AlignTargetCandidate>> shared =
      guarded("shared markers", common::sharedMarkerAlignTargets(point, box, radius));
  QCoro::Task<std::vector<AlignTargetCandidate>> landmarks =
      guarded("landmarks", common::searchLandmarksNear(point, box, radius));
  QCoro::Task<std::vector<AlignTargetCandidate>> peaks =
      guarded("peaks", common::peakAlignTargets(point, box, radius));
  // Awaiting in this fixed order makes the joined list independent of which search finishes first.
  std::vector<AlignTargetCandidate> places = co_await std::move(mine);
  // Goes over pointers because a task can only be moved, and an initializer list would need
  // copies.
  for (auto* search : {&shared, &landmarks, &peaks}) {
    std::vector<AlignTargetCandidate> more = co_await std::move(*search);
    places.insert(places.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  places = map::dedupeCandidates(places);
  sortNamedPlaces(places);
  co_return places;
}

// The list arrives highest first, so of two equally near places from the same source the higher
// one gives the name.
QCoro::Task<std::optional<AlignTargetCandidate>> findNearestNamedPlace(common::GeoPoint point) {
  QCoro::Task<std::vector<AlignTargetCandidate>> searching = searchNamedPlacesNear(kNamingRadiusMetres, point);
  const std::vector<AlignTargetCandidate> places = co_await std::move(searching);
  co_return nearestNamingPlace(places);
}

}  // namespace orvane::planning
