/*
 * Picks one label position per contour so that labels on neighbouring curves keep apart. Contours
 * are handled one after another, and each choice depends on the labels already placed, so the
 * order of levels affects the result.
 */
#include "aerospace/rockets/core/rocket_contour_labels.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

#include "map/overlays/core/rocket_transit_geometry.h"

namespace orvane::aerospace {
namespace {

constexpr double kLabelSpacingKm = 250;

}  // namespace

std::vector<RocketContourLabel> placeContourLabels(const std::vector<PlumeContour>& contours) {
  std::vector<std::size_t> order(contours.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indices rather than contours, since the result refers to positions in the caller's list.
  // Equal levels keep their input order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return contours[a].level < contours[b].level;
  });
  std::vector<RocketContourLabel> placed;
  for (const std::size_t index : order) {
    std::vector<common::GeoPoint> points;
    for (const auto& [latitude, longitude] : contours[index].points) points.push_back({latitude, longitude});
    if (points.size() < 4) continue;
    const auto clearance = [&](const common::GeoPoint& p) {
      // With nothing placed yet the clearance is infinite, so the first label lands exactly on its
      // contour's middle point.
      double nearest = std::numeric_limits<double>::infinity();
      for (const RocketContourLabel& label : placed) nearest = std::min(nearest, map::flatDistanceKm(p, label.position));
      return nearest;
    };
    const std::size_t middle = points.size() / 2;
    std::optional<std::size_t> chosen;
    std::size_t bestOffset = 0;
    std::size_t farthest = middle;
    double farthestClearance = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double free = clearance(points[i]);
      const std::size_t offset = i > middle ? i - middle : middle - i;
      // Strict, so of two points equally far from the middle the earlier one wins.
      if (free >= kLabelSpacingKm && (!chosen || offset < bestOffset)) {
        chosen = i;
        bestOffset = offset;
      }
      if (free > farthestClearance) {
        farthestClearance = free;
        farthest = i;
      }
    }
    placed.push_back({index, points[chosen.value_or(farthest)]});
  }
  return placed;
}

}  // namespace orvane::aerospace
