/*
 * Judges whether a train's satellites are still close together on the ground. The records are
 * propagated to one shared UTC instant, their sub-satellite points are collected, and the angles
 * between neighbours in longitude order decide the result.
 */
#include "aerospace/satellites/core/train_spread.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aerospace/satellites/core/satellite_tracker.h"

namespace orvane::aerospace {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

// The central angle (degrees) between two points, by the haversine.
double centralAngle(const std::pair<double, double>& a, const std::pair<double, double>& b) {
  const double dLat = (b.first - a.first) * kRadians;
  const double dLon = (b.second - a.second) * kRadians;
  double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
             std::cos(a.first * kRadians) * std::cos(b.first * kRadians) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Rounding can push h just past 1, where the square root of 1 - h would be NaN.
  h = std::clamp(h, 0.0, 1.0);
  return 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h)) / kRadians;
}

}  // namespace

TrainDispersion dispersionOfPoints(std::vector<std::pair<double, double>> points) {
  const int count = static_cast<int>(points.size());
  // A single point has no neighbour, and the average below would divide by zero.
  if (count < 2) return {.dispersed = true, .pointCount = count};
  std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  double total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += centralAngle(points[i - 1], points[i]);
  const double average = total / (count - 1);
  // Either limit is enough: 29 gaps of 0.7 degrees total 20.3 and count as dispersed despite the
  // low average, while 10 gaps of 0.9 do not.
  return {.dispersed = total >= 20 || average >= 1, .pointCount = count, .averageSeparation = average,
          .totalSeparation = total};
}

TrainDispersion assessTrainDispersion(const std::vector<TleRecord>& records, const base::DateTime& instant) {
  if (records.size() < 2) return {.dispersed = true, .pointCount = static_cast<int>(records.size())};
  const base::DateTime at = instant.toUtc();
  std::vector<std::pair<double, double>> points;
  for (const TleRecord& record : records) {
    // A set that cannot be propagated (decayed) is left out.
    SatelliteTracker tracker = initOrbitPropagator(record);
    if (const std::optional<SatelliteState> state = propagateOrNone(tracker, at)) {
      points.emplace_back(state->subSatellitePoint.latitude, state->subSatellitePoint.longitude);
    }
  }
  // The count now covers propagated points only, so two records of which one fails give pointCount
  // 1 and dispersed.
  return dispersionOfPoints(std::move(points));
}

}  // namespace orvane::aerospace
