/*
 * Holds the rules behind the camera-spot sheet as free functions without shared state. One group
 * turns sorts and sources into stored names and checks stored values against what is offered now;
 * the other filters, orders and weights the spots for the list and the heat map. The names are
 * written to preferences, so changing one makes values saved under it unreadable.
 */
#include "planning/alignment/ui/camera_spot_list.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "planning/alignment/core/align_preferences.h"

namespace orvane::planning {

using common::AlignCameraCandidate;
using common::AlignCameraSource;

std::vector<AlignCameraSort> offeredCameraSorts(AlignCameraSource source) {
  if (source == AlignCameraSource::landmarkSpot) {
    return {AlignCameraSort::priority, AlignCameraSort::distance, AlignCameraSort::name};
  }
  return {AlignCameraSort::distance, AlignCameraSort::name};
}

std::string alignCameraSortName(AlignCameraSort sort) {
  switch (sort) {
    case AlignCameraSort::priority: return "priority";
    case AlignCameraSort::distance: return "distance";
    case AlignCameraSort::name: return "name";
  }
  return {};
}

std::string alignCameraSourceName(AlignCameraSource source) {
  switch (source) {
    case AlignCameraSource::cameraPin: return "cameraPin";
    case AlignCameraSource::landmarkSpot: return "landmarkSpot";
    case AlignCameraSource::marker: return "marker";
    case AlignCameraSource::lookout: return "lookout";
  }
  return {};
}

std::string cameraSortPreferenceKey(AlignCameraSource source) {
  // Each source gets its own key, the prefix followed by for example "marker", so the sources keep
  // separate orders.
  return kPrefAlignCameraSortPrefix + alignCameraSourceName(source);
}

std::optional<int> offeredRadiusKm(std::optional<std::int64_t> stored) {
  if (!stored) return std::nullopt;
  // The 64-bit stored value is compared before any narrowing, and the matching table entry is
  // returned in its place.
  const auto found = std::find(std::begin(kAlignRadiusChoicesKm), std::end(kAlignRadiusChoicesKm), *stored);
  if (found == std::end(kAlignRadiusChoicesKm)) return std::nullopt;
  return *found;
}

std::optional<AlignCameraSort> offeredCameraSort(AlignCameraSource source, const std::optional<std::string>& stored) {
  if (!stored) return std::nullopt;
  // Only the orders of this source are searched: a stored "priority" is accepted for landmark
  // spots but gives none for markers.
  for (const AlignCameraSort sort : offeredCameraSorts(source)) {
    if (alignCameraSortName(sort) == *stored) return sort;
  }
  return std::nullopt;
}

std::vector<AlignCameraCandidate> visibleCameraSpots(const std::vector<AlignCameraCandidate>& spots,
                                                     const QString& query, AlignCameraSort sort) {
  const QString needle = query.trimmed().toLower();
  std::vector<std::pair<QString, AlignCameraCandidate>> kept;
  for (const AlignCameraCandidate& spot : spots) {
    // The lowered title is kept beside the spot, so sorting by name need not convert it again in
    // each comparison.
    QString title = QString::fromStdString(spot.title).toLower();
    if (needle.isEmpty() || title.contains(needle)) kept.emplace_back(std::move(title), spot);
  }
  // Stable, so spots that compare equal keep their incoming order.
  std::stable_sort(kept.begin(), kept.end(), [sort](const auto& a, const auto& b) {
    const bool pinA = a.second.source == AlignCameraSource::cameraPin;
    const bool pinB = b.second.source == AlignCameraSource::cameraPin;
    if (pinA != pinB) return pinA;
    switch (sort) {
      case AlignCameraSort::name: return a.first < b.first;
      case AlignCameraSort::distance: return a.second.distance < b.second.distance;
      case AlignCameraSort::priority:
        // Scores 80 and 60 put the 80 first; two scores of 80 at 300 and 120 put the one at 120
        // first.
        if (a.second.score != b.second.score) return a.second.score > b.second.score;
        return a.second.distance < b.second.distance;
    }
    return false;
  });
  std::vector<AlignCameraCandidate> visible;
  visible.reserve(kept.size());
  for (auto& [title, spot] : kept) visible.push_back(std::move(spot));
  return visible;
}

map::SpotHeatSet cameraSpotHeat(const std::vector<AlignCameraCandidate>& spots, map::HeatStyle style) {
  map::SpotHeatSet set;
  set.style = style;
  set.points.reserve(spots.size());
  for (const AlignCameraCandidate& spot : spots) {
    // A score that is not finite counts as 0 and ends at the minimum weight of 1. So does 0.3,
    // while 7.6 gives 8. The upper bound of 1e9 keeps the cast within the range of int.
    const double rounded = std::isfinite(spot.score) ? std::round(spot.score) : 0;
    set.points.push_back({spot.point, static_cast<int>(std::max(1.0, std::min(rounded, 1e9)))});
  }
  return set;
}

}  // namespace orvane::planning
