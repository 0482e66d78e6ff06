/*
 * Supplies the rocket overlay with its geometry, its choice of launch and its cache key. The three
 * functions share no state: one computes how high a point stands above the observer's horizon, one
 * picks the launch nearest in time, and one condenses the inputs of a built track into a string
 * that changes when they do, within the rounding used.
 */
#include "viewfinder/overlays/core/rocket_overlay_geometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orvane::viewfinder {
namespace {

constexpr double kEarthRadiusKm = 6371;
constexpr std::int64_t kHourMs = 3600LL * 1000;
constexpr std::int64_t kMaxWholeHours = 3;

double radians(double degrees) { return degrees * M_PI / 180; }

std::string fixed5(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.5f", value);
  return text;
}

}  // namespace

double rocketElevationAngle(double observerLatitude, double observerLongitude, double observerHeightKm,
                            double pointLatitude, double pointLongitude, double pointHeightKm) {
  const double a = radians(observerLatitude);
  const double f = radians(pointLatitude);
  const double halfLat = std::sin((f - a) / 2);
  const double halfLng = std::sin(radians(pointLongitude - observerLongitude) / 2);
  // This is the haversine formula; c below is the angle between the two places at the Earth's
  // centre.
  const double h = halfLat * halfLat + std::cos(a) * std::cos(f) * halfLng * halfLng;
  const double c = 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h));
  // An angle of 1e-9 is about 6 mm on the ground; equal heights count as straight up.
  if (c < 1e-9) return pointHeightKm >= observerHeightKm ? 90 : -90;
  const double pointRadius = pointHeightKm + kEarthRadiusKm;
  // Seen from the observer, the first argument is the point's rise and the second its horizontal
  // offset. At equal zero heights and 10° of arc the result is -5°, as the curvature hides the
  // point.
  return std::atan2(std::cos(c) * pointRadius - (observerHeightKm + kEarthRadiusKm), pointRadius * std::sin(c)) * 180 /
         M_PI;
}

std::optional<std::size_t> pickOverlayLaunch(const std::vector<OverlayLaunchCandidate>& launches,
                                             std::int64_t timeMs) {
  std::optional<std::size_t> best;
  std::int64_t bestGap = 0;
  for (std::size_t i = 0; i < launches.size(); ++i) {
    const OverlayLaunchCandidate& launch = launches[i];
    if (!launch.timeMs || !launch.padLatitude || !launch.padLongitude) continue;
    // The gap has no sign, so launches already past compete with those to come.
    const std::int64_t gap = std::llabs(*launch.timeMs - timeMs);
    // Integer division drops the minutes: 3 h 59 min counts as 3 and stays, 4 h is skipped.
    if (gap / kHourMs > kMaxWholeHours) continue;
    if (!best || gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  return best;
}

std::string rocketOverlayKey(double latitude, double longitude, double heightKm,
                             std::optional<double> altitudeCorrectionKm, const std::string& launchId,
                             int trackRevision) {
  // The dash keeps a missing correction distinct from a correction of 0.
  const std::string correction =
      altitudeCorrectionKm ? std::to_string(std::llround(1000 * *altitudeCorrectionKm)) : std::string("-");
  return fixed5(latitude) + "_" + fixed5(longitude) + "_" + std::to_string(std::llround(heightKm * 1000)) + "_" +
         correction + "_" + launchId + "_" + std::to_string(trackRevision);
}

}  // namespace orvane::viewfinder
