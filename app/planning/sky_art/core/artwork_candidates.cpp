/*
 * Scores and orders the artworks that compete for the canvas. The weight comes from the distance
 * of a projected point to the focus centre and the fade from its altitude;
 * groupAndSortArtworkCandidates then merges related constellations and puts the largest weight
 * first, which the sky layer relies on when it picks artworks for large images.
 */
#include "planning/sky_art/core/artwork_candidates.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

double artworkFocusWeight(std::optional<ArtworkScreenPoint> point, double width, double height,
                          std::optional<ArtworkScreenRect> focusRect) {
  if (!point || width <= 0 || height <= 0 || !std::isfinite(point->x) || !std::isfinite(point->y)) return 0;
  const ArtworkScreenRect focus = focusRect.value_or(ArtworkScreenRect{0, 0, width, height});
  const ArtworkScreenRect r{std::max(focus.left, 0.0), std::max(focus.top, 0.0), std::min(focus.right, width),
                     std::min(focus.bottom, height)};
  if (!(std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom))) return 0;
  if (r.left >= r.right || r.top >= r.bottom) return 0;
  const double dx = (point->x - (r.left + r.right) / 2) / ((r.right - r.left) / 2);
  const double dy = (point->y - (r.top + r.bottom) / 2) / ((r.bottom - r.top) / 2);
  // Distances are in half-sizes of the rectangle, so the falloff is an ellipse: a point at 0.475
  // gives s = 0.5 and a weight of 0.55 * 0.25 * 2 = 0.275.
  const double s = std::clamp(1 - std::sqrt(dx * dx + dy * dy) / 0.95, 0.0, 1.0);
  return 0.55 * s * s * (3 - 2 * s);
}

double artworkAltitudeFade(double altitude) { return std::clamp(altitude / 8, 0.0, 1.0); }

std::vector<ArtworkCandidate> groupAndSortArtworkCandidates(std::vector<ArtworkCandidate> candidates) {
  for (const ConstellationArtwork& group : constellationArtworks()) {
    if (group.related.empty()) continue;
    const auto inGroup = [&](const ArtworkCandidate& c) {
      return c.artwork == &group || group.related.contains(c.artwork->abbreviation);
    };
    std::optional<ArtworkCandidate> best;
    for (const ArtworkCandidate& candidate : candidates) {
      if (inGroup(candidate) && (!best || candidate.weight * candidate.fade > best->weight * best->fade)) best = candidate;
    }
    if (!best) continue;
    // `best` is a copy, so it outlives the erase. The group's own artwork matches inGroup too, so
    // its merged entry has to be added afterwards.
    std::erase_if(candidates, inGroup);
    candidates.push_back({&group, best->weight, best->fade});
  }
  // Equal weights keep the table order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ArtworkCandidate& a, const ArtworkCandidate& b) { return a.weight > b.weight; });
  return candidates;
}

}  // namespace orvane::planning
