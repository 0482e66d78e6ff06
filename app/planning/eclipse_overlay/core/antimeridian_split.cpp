#include "planning/eclipse_overlay/core/antimeridian_split.h"

#include <cmath>

namespace orvane::planning {

using common::GeoPoint;

std::vector<std::vector<GeoPoint>> splitPathAtAntimeridian(const std::vector<GeoPoint>& points) {
  std::vector<std::vector<GeoPoint>> runs;
  if (points.empty()) return runs;
  std::vector<GeoPoint> run{points.front()};
  for (std::size_t i = 1; i < points.size(); ++i) {
    const GeoPoint& prev = points[i - 1];
    const GeoPoint& cur = points[i];
    const double d = cur.longitude - prev.longitude;
    if (std::abs(d) <= 180) {
      run.push_back(cur);
      continue;
    }
    // Unwrap the step across the edge, then cut it where it meets the edge.
    const double shift = d > 0 ? -360 : 360;
    const double unwrapped = cur.longitude + shift;
    const double span = unwrapped - prev.longitude;
    double edge = prev.longitude < unwrapped ? 180 : -180;
    double latitude = prev.latitude;
    if (span == 0) {
      // A step from 180 to -180 (or back) runs along the edge itself: it is
      // cut at its start, on the edge it leaves.
      edge = prev.longitude > 0 ? 180 : -180;
    } else {
      latitude += (cur.latitude - prev.latitude) * (edge - prev.longitude) / span;
    }
    run.push_back({latitude, edge});
    runs.push_back(std::move(run));
    run = {{latitude, -edge}, cur};
  }
  runs.push_back(std::move(run));
  return runs;
}

std::vector<std::vector<GeoPoint>> splitCurveAtAntimeridian(const std::vector<GeoPoint>& points) {
  std::vector<std::vector<GeoPoint>> runs = splitPathAtAntimeridian(points);
  if (!runs.empty() && runs.back().size() < 2) runs.pop_back();
  return runs;
}

}  // namespace orvane::planning
