/*
 * Turns live aircraft readings into what an observer sees of them: the direction now, the
 * direction of a point ahead on the track, and a short predicted path across the sky. The list
 * builder hands aircraft one by one to the single-entry builder, which drops those too near or too
 * low and asks the path predictor for the rest. Absent speed, track, climb or altitude counts as
 * zero, so such an aircraft can still get an entry. Feet and knots become metric before the
 * geometry.
 */
#include "viewfinder/scene_loading/core/aircraft_sky_entries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

constexpr double kFeetToMetres = 0.3048;
constexpr double kKnotsToMetresPerSecond = 0.514444;
constexpr double kAheadMetres = 4000;
constexpr double kLowestElevation = -1;  // degrees
constexpr double kClosest = 1;           // metres
// Samples run from n = 0 to 24, so the last lies 24 * 20 = 480 s ahead; changing either number
// changes the span.
constexpr int kPathSamples = 25;
constexpr double kPathStepSeconds = 20;
constexpr double kHighestPathHeight = 20000;

double degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

std::optional<double> firstAltitudeFeet(const common::LiveAircraft& aircraft) {
  for (const std::optional<double>& reading : {aircraft.geometricAltitudeMsl, aircraft.geometricAltitude,
                                               aircraft.barometricAltitudeQnh, aircraft.barometricAltitude}) {
    // Tests presence, not value: a reading of 0 ft is taken and ends the search.
    if (reading) return reading;
  }
  return std::nullopt;
}

std::vector<AircraftSkyPoint> predictAircraftSkyPath(const common::LiveAircraft& aircraft,
                                                     const AircraftSkyObserver& observer) {
  const double startHeight = firstAltitudeFeet(aircraft).value_or(0) * kFeetToMetres;
  const double speed = aircraft.groundSpeed.value_or(0) * kKnotsToMetresPerSecond;
  // Feet per minute to metres per second: 1200 / 60 * 0.3048 = 6.096.
  const double climb = aircraft.verticalRate.value_or(0) / 60 * kFeetToMetres;
  const double track = aircraft.track.value_or(0);
  const double radius = common::kSphereRadiusMetres;
  std::vector<AircraftSkyPoint> path;
  path.reserve(kPathSamples);
  for (int n = 0; n < kPathSamples; ++n) {
    const double seconds = n * kPathStepSeconds;
    const double flown = speed * seconds;
    // Under 1 m of flight the reported position is used as it is. That covers n = 0 and an
    // aircraft without ground speed, whose samples can then differ in height alone.
    const common::GeoPoint at = flown >= kClosest
                                    ? common::destinationOnSphere(aircraft.latitude, aircraft.longitude, track, flown)
                                    : common::GeoPoint{aircraft.latitude, aircraft.longitude};
    // A descent levels off at 0: from 3000 m at -10 m/s, the samples from 300 s on stay there.
    const double height = std::clamp(startHeight + climb * seconds, 0.0, kHighestPathHeight);
    const double ground = common::haversineDistance(observer.latitude, observer.longitude, at.latitude, at.longitude,
                                                    common::kSphereDiameterMetres);
    // A bearing means nothing at almost no distance. Skipping makes the path shorter than 25
    // points, so an index is not a reliable time.
    if (ground < kClosest) continue;
    const double angle = ground / radius;
    // The angle at the sphere's centre splits the aircraft's radius into a part along the
    // observer's vertical and a part across it. Curvature is thus included: at equal heights the
    // elevation is minus half that angle.
    const double elevation = degrees(std::atan2(std::cos(angle) * (height + radius) - (observer.altitude + radius),
                                                (height + radius) * std::sin(angle)));
    path.emplace_back(common::initialBearing(observer.latitude, observer.longitude, at.latitude, at.longitude),
                      elevation);
  }
  return path;
}

std::optional<LiveAircraftSkyEntry> buildLiveAircraftSkyEntry(const common::LiveAircraft& aircraft,
                                                              const AircraftSkyObserver& observer,
                                                              std::string iconName) {
  const double altitudeFeet = firstAltitudeFeet(aircraft).value_or(0);
  const double height = altitudeFeet * kFeetToMetres;
  const common::LookAngles seen = common::lookAnglesTo(observer.latitude, observer.longitude, observer.altitude,
                                                       aircraft.latitude, aircraft.longitude, height);
  if (seen.groundDistanceKm * 1000 < kClosest || seen.elevation < kLowestElevation) return std::nullopt;
  // Without a track the point ahead lies due north. Its height stays the present one, while the
  // sky path below applies the climb.
  const common::GeoPoint ahead =
      common::destinationOnSphere(aircraft.latitude, aircraft.longitude, aircraft.track.value_or(0), kAheadMetres);
  const common::LookAngles aheadSeen = common::lookAnglesTo(observer.latitude, observer.longitude, observer.altitude,
                                                            ahead.latitude, ahead.longitude, height);
  return LiveAircraftSkyEntry{.name = common::aircraftDisplayName(aircraft),
                              .azimuth = seen.azimuth,
                              .elevation = seen.elevation,
                              .aheadAzimuth = aheadSeen.azimuth,
                              .aheadElevation = aheadSeen.elevation,
                              .slantDistance = seen.slantRangeKm * 1000,
                              .altitudeFeet = altitudeFeet,
                              .icao = aircraft.icao,
                              .iconName = std::move(iconName),
                              .skyPath = predictAircraftSkyPath(aircraft, observer)};
}

std::vector<LiveAircraftSkyEntry> buildLiveAircraftSkyEntries(
    const std::vector<common::LiveAircraft>& aircraft, const AircraftSkyObserver& observer,
    const std::function<std::string(const common::LiveAircraft&)>& iconName) {
  std::vector<LiveAircraftSkyEntry> entries;
  for (const common::LiveAircraft& one : aircraft) {
    // The icon callback runs before the visibility test, so also for aircraft that are then
    // dropped; an unset callback gives an empty name.
    if (auto entry = buildLiveAircraftSkyEntry(one, observer, iconName ? iconName(one) : std::string())) {
      entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

}  // namespace orvane::viewfinder
