#pragma once

#include <optional>
#include <vector>

#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// Figures of a track computed from its points.
struct TrackStats {
  double length = 0;                    // metres along the points
  std::optional<double> maxSpeed{};     // km/h, none without a finite point speed
  std::optional<double> avgSpeed{};     // km/h, mean of the finite point speeds
  std::optional<double> maxAltitude{};  // metres
  std::optional<double> gain{};         // metres, sum of the rises between consecutive altitudes
  std::optional<double> loss{};         // metres, sum of the drops, positive

  friend bool operator==(const TrackStats&, const TrackStats&) = default;
};

// The speed a point carries (km/h), none when it has none or it is not finite.
std::optional<double> pointSpeedKmh(const KmlPoint& point);

// Metres along the points (geodesic, WGS-84); a leg the geodesic cannot
// measure counts as 0.
double trackLengthMeters(const std::vector<KmlPoint>& points);

// The figures of the points; none without points. Gain and loss need two
// finite altitudes or more; altitudes that are not finite are skipped.
std::optional<TrackStats> trackStatsOf(const std::vector<KmlPoint>& points);

}  // namespace orvane::user_data
