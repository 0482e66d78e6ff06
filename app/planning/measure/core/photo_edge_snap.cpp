/*
 * Moves points onto nearby edges of an edge map. snapToEdge samples edgeStrength along a
 * direction, picks the strongest sample and refines it with a parabola. snapLineToEdges and
 * snapGuideRow build on it for the two ends of a line and for a horizontal guide.
 */
#include "planning/measure/core/photo_edge_snap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvane::planning {

namespace {

constexpr double kSearchReach = 0.03;  // of the longer side, each way
constexpr double kMinimumStrength = 0.1;

}  // namespace

double parabolaPeakOffset(double a, double b, double c) {
  const double denominator = a - 2 * b + c;
  if (denominator == 0) return 0;
  // Strengths 0.4, 1 and 0.6 give −0.2 × 0.5 / −1 = 0.1, a shift towards the stronger neighbour c.
  const double offset = (a - c) * 0.5 / denominator;
  return std::abs(offset) > 1 ? 0 : offset;
}

ImageFraction snapToEdge(const PhotoEdgeMap& map, ImageFraction point, ImageFraction direction) {
  const double length = std::hypot(direction.x, direction.y);
  // The negated test also catches a NaN length.
  if (!(length > 0) || !std::isfinite(length)) return point;
  const double reach = kSearchReach * std::max(map.width, map.height);
  if (reach < 1) return point;
  const double px0 = point.x * map.width;
  const double py0 = point.y * map.height;
  const double ux = direction.x / length;
  const double uy = direction.y / length;
  const auto strengthAt = [&](double t) { return edgeStrength(map, px0 + ux * t, py0 + uy * t, ux, uy); };

  double bestStrength = 0;
  double bestT = 0;
  // t = −reach + 0.5 k stays ≤ reach for k ≤ 4 × reach.
  const int steps = static_cast<int>(std::floor(4 * reach));
  // Samples every half pixel: a longer side of 1024 has a reach of 30.72 and takes steps 0 to 122.
  for (int k = 0; k <= steps; ++k) {
    const double t = -reach + 0.5 * k;
    const double s = strengthAt(t);
    if (s > bestStrength || (s == bestStrength && std::abs(t) < std::abs(bestT))) {
      bestStrength = s;
      bestT = t;
    }
  }
  if (bestStrength < kMinimumStrength) return point;
  // The neighbours are taken a whole pixel away, so the parabola's offset is in pixels and can be
  // added to bestT directly.
  const double t = bestT + parabolaPeakOffset(strengthAt(bestT - 1), bestStrength, strengthAt(bestT + 1));
  return {std::clamp((px0 + ux * t) / map.width, 0.0, 1.0), std::clamp((py0 + uy * t) / map.height, 0.0, 1.0)};
}

void snapLineToEdges(const PhotoEdgeMap& map, MeasureLine& line) {
  if (line.start == line.end) return;
  const ImageFraction d{line.end.x - line.start.x, line.end.y - line.start.y};
  // The start searches in the reverse direction, so at both ends a tie at equal distance goes to
  // the edge on the inner side.
  const ImageFraction snappedStart = snapToEdge(map, line.start, {-d.x, -d.y});
  line.end = snapToEdge(map, line.end, d);
  line.start = snappedStart;
}

double snapGuideRow(const PhotoEdgeMap& map, double row) {
  std::array<double, 3> rows{};
  const std::array<double, 3> columns{0.35, 0.5, 0.65};
  for (std::size_t i = 0; i < columns.size(); ++i) rows[i] = snapToEdge(map, {columns[i], row}, {0, 1}).y;
  std::sort(rows.begin(), rows.end());
  // Rows 0.50, 0.51 and 0.80 give 0.51. A column without an edge returns the given row and so
  // votes for staying.
  return rows[1];
}

}  // namespace orvane::planning
