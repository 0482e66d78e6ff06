/*
 * Computes a track's length, speed and altitude figures from its points. Length is summed over
 * neighbouring points, while speeds and altitudes are gathered in separate passes that skip
 * missing or non-finite values, so a gap in one figure does not affect the others.
 */
#include "user_data/tracks/core/track_stats.h"

#include <algorithm>
#include <cmath>

#include "common/geo/geodesy.h"

namespace orvane::user_data {

std::optional<double> pointSpeedKmh(const KmlPoint& point) {
  // The compact sample keeps the speed in its seventh element, read into y.
  if (!point.spd || !std::isfinite(*point.spd)) return std::nullopt;
  return *point.spd;
}

double trackLengthMeters(const std::vector<KmlPoint>& points) {
  double total = 0;
  // Starting at 1 gives 0 for an empty list or a single point.
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double leg = common::distanceBetween({points[i - 1].latitude, points[i - 1].longitude},
                                               {points[i].latitude, points[i].longitude});
    if (std::isfinite(leg)) total += leg;
  }
  return total;
}

std::optional<TrackStats> trackStatsOf(const std::vector<KmlPoint>& points) {
  if (points.empty()) return std::nullopt;
  TrackStats stats;
  stats.length = trackLengthMeters(points);

  double speedSum = 0;
  int speedCount = 0;
  for (const KmlPoint& point : points) {
    const auto speed = pointSpeedKmh(point);
    if (!speed) continue;
    stats.maxSpeed = stats.maxSpeed ? std::max(*stats.maxSpeed, *speed) : *speed;
    speedSum += *speed;
    ++speedCount;
  }
  // A plain mean over the points with a speed, not weighted by time: 10 and 30 give 20.
  if (speedCount > 0) stats.avgSpeed = speedSum / speedCount;

  std::optional<double> previous;
  double gain = 0;
  double loss = 0;
  int altitudeCount = 0;
  // Skipped points do not break the chain: altitudes 100, 120, none, 110 give a gain of 20 and a
  // loss of 10.
  for (const KmlPoint& point : points) {
    if (!point.altitude || !std::isfinite(*point.altitude)) continue;
    const double altitude = *point.altitude;
    stats.maxAltitude = stats.maxAltitude ? std::max(*stats.maxAltitude, altitude) : altitude;
    if (previous) {
      const double step = altitude - *previous;
      if (step > 0) gain += step;
      if (step < 0) loss -= step;
    }
    previous = altitude;
    ++altitudeCount;
  }
  // With one altitude there is no step, so both stay unset rather than 0.
  if (altitudeCount >= 2) {
    stats.gain = gain;
    stats.loss = loss;
  }
  return stats;
}

}  // namespace orvane::user_data
