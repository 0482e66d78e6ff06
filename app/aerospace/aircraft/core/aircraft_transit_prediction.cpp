/*
 * Works out how close an aircraft passes to the Sun, the Moon, a sundog or the rainbow in an
 * observer's sky. targetSeparation turns one sky sample and one aircraft direction into an angle,
 * or into an invalid result when the target cannot be there. predictAircraftPosition supplies
 * positions at other moments, which alreadyPassed feeds back into targetSeparation to tell an
 * approaching aircraft from a departing one. moonFrameWindow walks per-second lists that must run
 * in step, the same index meaning the same moment. Angles are in degrees, and the functions keep
 * no state.
 */
#include "aerospace/aircraft/core/aircraft_transit_prediction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/angle_math.h"

namespace orvane::aerospace {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kFeetToMetres = 0.3048;
constexpr double kSunRadiusDeg = 0.266;
constexpr double kMoonRadiusDeg = 0.259;

// The infinite separation means an invalid result cannot pass as close, even where a caller
// compares separations without looking at `valid`.
constexpr TargetSeparation kInvalid{false, kInfinity};

bool sundogSun(double sunAltitude) { return sunAltitude > 0 && sunAltitude < 61; }
// The bow's centre lies as far below the horizon as the Sun stands above it, so its top is at 42
// degrees minus the Sun's altitude: 12 degrees up with the Sun at 30, and nothing above the
// horizon once the Sun reaches 42.
bool rainbowSun(double sunAltitude) { return sunAltitude > 0 && sunAltitude < 42; }

bool inMoonFrame(const common::LookAngles& look, const TargetSkySample& sample, double halfWidth, double halfHeight) {
  if (!sample.moonAzimuth || !sample.moonAltitude) return false;
  // Azimuth degrees shrink towards the zenith, so the gap is scaled by the cosine of the Moon's
  // altitude to compare with a frame width. At altitude 60, a gap of 4 degrees in azimuth is 2
  // degrees across.
  const double across =
      std::abs(base::normalizeDegreesSigned(look.azimuth - *sample.moonAzimuth)) * std::cos(*sample.moonAltitude * kRad);
  return across <= halfWidth && std::abs(look.elevation - *sample.moonAltitude) <= halfHeight;
}

}  // namespace

double targetRadiusWithTolerance(SkyTargetKind target, double toleranceDeg) {
  switch (target) {
    case SkyTargetKind::sun: return kSunRadiusDeg + toleranceDeg;
    case SkyTargetKind::moon: return kMoonRadiusDeg + toleranceDeg;
    case SkyTargetKind::sundog:
    case SkyTargetKind::rainbow: break;
  }
  // A sundog or rainbow has no disc here: targetSeparation already measures to the halo point or
  // to the bow itself.
  return toleranceDeg;
}

bool isTransitPrediction(const AircraftTransitPrediction& prediction) {
  // An unknown target altitude counts as no transit. The horizon test is stricter than in
  // isTargetUp: a Sun at -0.3 degrees is up there but gives no transit here. With a tolerance of
  // 0.5, the Sun's limit is 0.766 degrees.
  return prediction.targetAltitudeDeg && *prediction.targetAltitudeDeg > 0 &&
         prediction.separationDeg <= targetRadiusWithTolerance(prediction.target, prediction.toleranceDeg);
}

bool isTargetUp(SkyTargetKind target, std::int64_t millisecondsSinceEpoch, double latitude, double longitude) {
  // The Moon is settled first because the other targets all depend on the Sun's altitude, which
  // then need not be computed for it.
  if (target == SkyTargetKind::moon) return astro::moonAltitudeAt(millisecondsSinceEpoch, latitude, longitude) > -0.5;
  const double sunAltitude = astro::sunAltitudeAt(millisecondsSinceEpoch, latitude, longitude);
  switch (target) {
    case SkyTargetKind::sun: return sunAltitude > -0.5;
    case SkyTargetKind::sundog: return sundogSun(sunAltitude);
    case SkyTargetKind::rainbow: return rainbowSun(sunAltitude);
    case SkyTargetKind::moon: break;
  }
  return false;
}

TargetSeparation targetSeparation(SkyTargetKind target, const TargetSkySample& sample, double aircraftAzimuthDeg,
                                  double aircraftElevationDeg) {
  if (target == SkyTargetKind::moon) {
    // The same -0.5 degree limit as in isTargetUp, so the two agree on when the Moon is up.
    if (!sample.moonAzimuth || !sample.moonAltitude || *sample.moonAltitude <= -0.5) return kInvalid;
    return {true, base::angularSeparationDeg(aircraftAzimuthDeg, aircraftElevationDeg, *sample.moonAzimuth,
                                       *sample.moonAltitude)};
  }
  if (!sample.sunAzimuth || !sample.sunAltitude) return kInvalid;
  const double sunAzimuth = *sample.sunAzimuth;
  const double sunAltitude = *sample.sunAltitude;
  switch (target) {
    case SkyTargetKind::sun:
      if (sunAltitude <= -0.5) return kInvalid;
      return {true, base::angularSeparationDeg(aircraftAzimuthDeg, aircraftElevationDeg, sunAzimuth, sunAltitude)};
    case SkyTargetKind::sundog: {
      if (!sundogSun(sunAltitude)) return kInvalid;
      // The 22-degree halo's side points spread in azimuth as the Sun climbs.
      const double spread = 22.0 / std::clamp(std::cos(sunAltitude * kRad), 0.05, 1.0);
      // With the Sun at altitude 60 the cosine is 0.5 and the spread 44 degrees. For a Sun azimuth
      // of 30 the side points lie at -14 and 74, hence the normalizing. The nearer of the two
      // counts.
      const double left = base::normalizeDegrees(sunAzimuth - spread);
      const double right = base::normalizeDegrees(sunAzimuth + spread);
      return {true, std::min(base::angularSeparationDeg(aircraftAzimuthDeg, aircraftElevationDeg, left, sunAltitude),
                             base::angularSeparationDeg(aircraftAzimuthDeg, aircraftElevationDeg, right, sunAltitude))};
    }
    case SkyTargetKind::rainbow: {
      if (!rainbowSun(sunAltitude)) return kInvalid;
      // The bow is a ring around the point opposite the Sun: azimuth turned by 180 degrees,
      // altitude negated.
      const double antisolar = base::angularSeparationDeg(aircraftAzimuthDeg, aircraftElevationDeg,
                                                    base::normalizeDegrees(sunAzimuth + 180), -sunAltitude);
      // The distance to the ring counts alike from inside and outside: 40 or 44 degrees from the
      // centre are both 2 degrees from the bow.
      return {true, std::abs(antisolar - 42)};
    }
    case SkyTargetKind::moon: break;
  }
  return kInvalid;
}

PredictedPosition predictAircraftPosition(const LiveAircraft& aircraft, double seconds) {
  // Knots become metres per second, so 200 kt over 10 s is about 1029 m. A missing speed counts as
  // standing still, and negative seconds give a negative distance.
  const double distance = aircraft.groundSpeed.value_or(0) * 0.514444 * seconds;
  PredictedPosition position{aircraft.latitude, aircraft.longitude, 0};
  // A move under one metre keeps the reported coordinates exactly. The test uses the absolute
  // value so that flying back is not mistaken for standing still.
  if (std::abs(distance) >= 1) {
    const auto [latitude, longitude] =
        destinationPointMetres(aircraft.track.value_or(0), aircraft.latitude, aircraft.longitude, distance);
    position.latitude = latitude;
    position.longitude = longitude;
  }
  // The climb rate is per minute and is brought to metres per second: 1200 ft/min adds 6.096 m
  // each second. The floor of 0 stops a long descent from going below sea level.
  position.altitudeM = std::max(
      0.0, bestAltitudeFt(aircraft) * kFeetToMetres + aircraft.verticalRate.value_or(0) * kFeetToMetres / 60 * seconds);
  return position;
}

bool alreadyPassed(const AircraftTransitPrediction& prediction, const LiveAircraft& aircraft,
                   const std::vector<TargetSkySample>& samples, const TransitObserver& observer) {
  // Besides slow aircraft, a closest approach later than second 0 is ruled out, as the aircraft is
  // then still closing in. The empty test must precede the use of samples.front() below.
  if (aircraft.groundSpeed.value_or(0) < 120 || prediction.secondsAhead != 0 || samples.empty()) return false;
  const TargetSeparation now = targetSeparation(prediction.target, samples.front(), prediction.aircraftAzimuthDeg,
                                                prediction.aircraftElevationDeg);
  if (!now.valid) return false;
  const PredictedPosition earlier = predictAircraftPosition(aircraft, -30);
  const common::LookAngles look = common::lookAnglesTo(observer.latitude, observer.longitude, observer.altitudeM,
                                                       earlier.latitude, earlier.longitude, earlier.altitudeM);
  // Both moments are measured against the first sample, so the target is held still for the 30
  // seconds and the difference comes from the aircraft's motion alone.
  const TargetSeparation before = targetSeparation(prediction.target, samples.front(), look.azimuth, look.elevation);
  // The margin keeps tiny differences from counting. At 0.5 degrees now, 0.3 earlier means passed,
  // while 0.45 does not.
  return before.valid && before.separationDeg < now.separationDeg - 0.1;
}

std::optional<std::pair<int, int>> moonFrameWindow(std::size_t index, const std::vector<common::LookAngles>& angles,
                                                   const std::vector<TargetSkySample>& samples, SkyTargetKind target,
                                                   double halfWidthDeg, double halfHeightDeg) {
  if (target != SkyTargetKind::moon || index >= angles.size() || index >= samples.size()) return std::nullopt;
  // Does no bounds check of its own; the callers below keep j inside both lists.
  const auto inFrame = [&](std::size_t j) { return inMoonFrame(angles[j], samples[j], halfWidthDeg, halfHeightDeg); };
  if (!inFrame(index)) return std::nullopt;
  int before = 0;
  // Testing j > 0 first keeps the unsigned index from wrapping at the start of the list. Counting
  // stops at the first second out of frame, so a separate earlier stay is not added.
  for (std::size_t j = index; j > 0 && inFrame(j - 1); --j) ++before;
  int after = 0;
  const std::size_t end = std::min(angles.size(), samples.size());
  // If seconds 3 to 8 are in frame and index is 5, the result is 2 before and 3 after; the closest
  // second itself is in neither count.
  for (std::size_t j = index + 1; j < end && inFrame(j); ++j) ++after;
  return std::pair{before, after};
}

}  // namespace orvane::aerospace
