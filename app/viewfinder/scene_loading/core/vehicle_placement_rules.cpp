/*
 * Places vehicles against the camera, sizes and pitches their models, and tells whether the
 * planning time is live and whether terrain hides a vehicle. isHiddenByTerrain compares the
 * vehicle's elevation angle with the horizon that terrainHorizonAngle samples through the caller's
 * ground lookup, which takes metres east and north of the camera. Offsets use a flat frame, while
 * the refraction angle uses geodesic distance.
 */
#include "viewfinder/scene_loading/core/vehicle_placement_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/engine/horizon.h"
#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"

namespace orvane::viewfinder {

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kMetresPerDegreeLatitude = 111320;
constexpr double kTerrestrialRefraction = 0.13;
constexpr double kEarthDiameter = 12756274;
constexpr double kKnots = 0.514444;
constexpr double kFeetPerMinute = 0.3048 / 60;
constexpr double kLeastClimbSpeed = 5;
constexpr std::int64_t kLiveWindowMs = 90000;
constexpr double kNearestHiddenDistance = 600;
constexpr double kHorizonShortfall = 300;
constexpr double kHorizonMargin = 0.012;
constexpr double kFirstHorizonSample = 30;
constexpr double kHorizonGrowth = 0.02;

}  // namespace

VehicleOffset vehicleOffset(double latitude, double longitude, double altitude, double cameraLatitude,
                            double cameraLongitude, double cameraAltitude, double metresPerDegreeLongitude) {
  // Wraps the difference to -180..180: a vehicle at 179.9 and a camera at -179.9 give -0.2, not
  // 359.8. fmod keeps the sign, hence the extra turn for negative remainders.
  double dLongitude = std::fmod(longitude - cameraLongitude + 540, 360);
  if (dLongitude < 0) dLongitude += 360;
  dLongitude -= 180;
  return {dLongitude * metresPerDegreeLongitude, (latitude - cameraLatitude) * kMetresPerDegreeLatitude,
          altitude - cameraAltitude};
}

double trackRefractionAngle(double pointAltitude, double cameraAltitude, double pointLatitude, double pointLongitude,
                            double cameraLatitude, double cameraLongitude) {
  const common::GeoPoint eye{cameraLatitude, cameraLongitude};
  const common::GeoPoint point{pointLatitude, pointLongitude};
  const double elevation = common::elevationAngleBetween(eye, point, cameraAltitude, pointAltitude);
  if (!(elevation > 0)) return 0;
  const double atmospheric = astro::refractionAngle(astro::Refraction::Normal, elevation);
  if (!(atmospheric > 0)) return 0;
  // Grows with distance, about 0.058 degrees at 100 km, so for near points this term is the
  // smaller one and wins below.
  const double terrestrial = kTerrestrialRefraction * common::geodesicDistance(eye, point) / kEarthDiameter * kDegrees;
  return std::min(atmospheric, terrestrial);
}

double leastApparentLength(double length, const VehicleOffset& offset, double leastSpan) {
  const double distance = std::sqrt(offset.east * offset.east + offset.north * offset.north + offset.up * offset.up);
  // The least span acts as a small angle in radians: 0.002 at 50 km asks for 100 m, so a 70 m
  // vehicle is drawn at 100 m.
  return std::max(length, distance * leastSpan);
}

std::optional<double> rocketModelLength(std::string_view model) {
  if (model == "falcon9_full") return kFullRocketModelLength;
  if (model == "falcon9_s2") return kSecondStageModelLength;
  if (model == "falcon9_s1") return kFirstStageModelLength;
  return std::nullopt;
}

double trackVehicleLength(std::optional<double> trackLength, std::optional<double> rocketLength,
                          std::optional<double> typeLength) {
  // The first length present wins, even when it is zero.
  if (trackLength) return *trackLength;
  if (rocketLength) return *rocketLength;
  if (typeLength) return *typeLength;
  return kDefaultVehicleModelLength;
}

double trackElapsedSeconds(std::int64_t startMs, std::int64_t endMs, std::int64_t originMs, double fraction) {
  // Subtracting as integers first keeps the milliseconds exact. Start 10,000, end 20,000, origin
  // 4,000 and fraction 0.25 give 6 + 2.5 = 8.5 s.
  return static_cast<double>(startMs - originMs) / 1000.0 + fraction * static_cast<double>(endMs - startMs) / 1000.0;
}

double aircraftPitchDegrees(std::optional<double> groundSpeedKnots, std::optional<double> verticalRateFpm) {
  if (!groundSpeedKnots || !std::isfinite(*groundSpeedKnots)) return 0;
  const double speed = *groundSpeedKnots * kKnots;
  // Below 5 m/s, about 9.7 knots, the pitch is level; otherwise a slow climb would point the model
  // almost straight up.
  if (speed < kLeastClimbSpeed) return 0;
  const double climb = verticalRateFpm && std::isfinite(*verticalRateFpm) ? *verticalRateFpm * kFeetPerMinute : 0;
  // 250 knots and 1500 feet per minute are 128.6 and 7.62 m/s, a pitch of about 3.4 degrees.
  return std::atan2(climb, speed) * kDegrees;
}

bool isLivePlanningTime(std::int64_t planningMs, std::int64_t nowMs) {
  const std::int64_t apart = planningMs > nowMs ? planningMs - nowMs : nowMs - planningMs;
  return apart < kLiveWindowMs;
}

double terrainHorizonAngle(const SceneGroundAt& groundAt, double eyeAltitude, double bearing, double distance) {
  // Straight down, so that a line without known ground hides nothing.
  double highest = -std::numbers::pi / 2;
  const double se = std::sin(bearing), ce = std::cos(bearing);
  // Steps stay at 30 m out to 1500 m, then grow with distance: 200 m at 10 km. This bounds the
  // number of lookups on long lines.
  for (double d = kFirstHorizonSample; d <= distance; d += std::max(kFirstHorizonSample, d * kHorizonGrowth)) {
    if (const std::optional<double> height = groundAt(d * se, d * ce)) {
      highest = std::max(highest, std::atan2(*height - eyeAltitude, d));
    }
  }
  return highest;
}

bool isHiddenByTerrain(const SceneGroundAt& groundAt, double east, double north, double cameraAltitude,
                       double altitude) {
  const double distance = std::hypot(east, north);
  if (distance <= kNearestHiddenDistance) return false;
  const double elevation = std::atan2(altitude - cameraAltitude, distance);
  // Sampling stops 300 m short so that the ground around the vehicle does not hide it. The 600 m
  // minimum above keeps the sampled stretch longer than 300 m.
  const double horizon =
      terrainHorizonAngle(groundAt, cameraAltitude, std::atan2(east, north), distance - kHorizonShortfall);
  // The margin, about 0.7 degrees, keeps a vehicle visible until it is clearly below the ridge,
  // some 120 m at 10 km.
  return elevation < horizon - kHorizonMargin;
}

}  // namespace orvane::viewfinder
