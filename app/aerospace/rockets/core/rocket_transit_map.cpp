/*
 * Builds the ascent track of a launch and works out from it where on the ground the launch can be
 * watched. The timed track points first give the Sun and Moon transit rows; then the sunlit
 * samples are collected and a latitude and longitude grid around them is tested, cell by cell, for
 * a view above the horizon. With a passivation time set, the light is judged at that moment
 * instead of by the samples' own sunlit flag. The compact track and the lit points are added last,
 * once the map is known to be wanted.
 */
#include "aerospace/rockets/core/rocket_transit_map.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aerospace/rockets/core/rocket_ascent_model.h"
#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"
#include "base/number_text.h"
#include "common/geo/china_datums.h"

namespace orvane::aerospace {
namespace {

constexpr double kR = 6371;
constexpr double kDeg = std::numbers::pi / 180.0;

// The angle between the horizontal and the line to the horizon from height h in km. At 400 km it
// is acos(6371 / 6771), about 19.8 degrees, and the matching ground radius below is about 2200 km.
double horizonDipDeg(double h) { return std::acos(kR / (h + kR)) / kDeg; }
double horizonRadiusKm(double h) { return std::acos(kR / (h + kR)) * kR; }
// Brings a longitude into [-180, 180): 190 becomes -170 and 180 becomes -180. The second fmod is
// there because the first keeps the sign of a negative input.
double wrap(double lng) { return std::fmod(std::fmod(lng + 540, 360) + 360, 360) - 180; }

struct LitPoint {
  double lat, lng, altitude, radius;
};

}  // namespace

double roundedToDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  // Going through decimal text yields the double closest to the rounded digits, with ties rounded
  // away from zero.
  return std::strtod(base::fixedTextTiesAway(value, decimals).c_str(), nullptr);
}

bool isTransitMapEmpty(const RocketTransitMap& map) {
  return map.cells.empty() && map.sunTransit.empty() && map.moonTransit.empty();
}

std::optional<RocketTransitMap> computeRocketTransitMap(const RocketLaunch& launch,
                                                        const RocketTrajectoryTables& tables,
                                                        const base::DateTime& now,
                                                        const TransitMapOptions& options) {
  if (!launch.net || !launch.padLatitude || !launch.padLongitude) return std::nullopt;
  const double padLat = *launch.padLatitude, padLng = *launch.padLongitude;
  double padElevation = 0;
  if (options.groundElevation) padElevation = options.groundElevation(padLat, padLng).value_or(0);
  const auto track = buildRocketAscentTrack(launch, padLat, padLng, tables, now, padElevation);
  if (!track || track->samples.empty()) return std::nullopt;
  const auto& samples = track->samples;
  // The search result is dereferenced below, which is valid because an empty track has already
  // returned; of equal heights the first is taken.
  const auto apex = std::max_element(samples.begin(), samples.end(),
                                     [](const auto& a, const auto& b) { return a.altitudeKm < b.altitudeKm; });
  const bool precise = isPreciseTrack(*track);
  const std::int64_t liftoffMs = launch.net->millisecondsSinceEpoch();

  RocketTransitMap map;
  map.padLat = padLat;
  map.padLng = padLng;
  map.apexLat = apex->latitude;
  map.apexLng = apex->longitude;
  map.confidence = track->confidence;

  std::vector<TimedTrackPoint> points;
  for (const auto& s : samples) {
    // A precise track's altitudes are used as they are, while other tracks are raised by the pad
    // elevation: with a pad at 1 km, a sample at 50 km enters as 51.
    points.push_back({s.latitude, s.longitude, precise ? s.altitudeKm : s.altitudeKm + padElevation,
                      base::DateTime::fromMillisecondsSinceEpoch(liftoffMs + std::llround(s.timeS * 1000), true)});
  }
  for (auto [body, rows] : {std::pair{astro::Body::Sun, &map.sunTransit}, std::pair{astro::Body::Moon, &map.moonTransit}}) {
    for (const auto& t : trackBodyTransitPoints(body, points, options.groundElevation)) {
      const double seconds = static_cast<double>(t.instant.millisecondsSinceEpoch() - liftoffMs) / 1000;
      rows->push_back({roundedToDecimals(t.latitude, 10), roundedToDecimals(t.longitude, 10),
                       roundedToDecimals(t.halfWidthKm, 6), roundedToDecimals(seconds, 2),
                       roundedToDecimals(t.bodyAzimuthDeg, 2)});
    }
  }

  const bool passivation = options.passivationS.has_value();
  const std::int64_t referenceMs = liftoffMs + (passivation ? std::llround(*options.passivationS * 1000) : 0);
  const astro::AstroTime reference = astro::astroTimeFromEpochMillis(referenceMs);
  // The Sun's position is computed once, for the apex at the reference moment, and reused for each
  // place; the lambda below repeats just the horizon step.
  const auto sun = astro::computeEquatorial(astro::Body::Sun, reference, astro::Observer{apex->latitude, apex->longitude, 0},
                                            astro::EquatorEpoch::OfDate);
  const auto sunAltitude = [&](double lat, double lng) {
    return astro::computeHorizon(reference, astro::Observer{lat, lng, 0}, sun.ra, sun.dec, astro::Refraction::None).altitude;
  };

  std::vector<LitPoint> lit;
  for (const auto& s : samples) {
    // Outside passivation mode, samples later than a known end of ascent are left out even when
    // sunlit.
    if (!passivation && track->ascentEndS && s.timeS > *track->ascentEndS) continue;
    if (s.altitudeKm <= (passivation ? 120 : 50)) continue;
    if (passivation) {
      if (std::fabs(s.timeS - *options.passivationS) > 150) continue;
      // A point is lit while the Sun stands higher than minus the dip: at 400 km a Sun at -19
      // degrees still lights it, at -20 it does not. The negated test also drops a NaN.
      if (!(sunAltitude(s.latitude, s.longitude) > -horizonDipDeg(s.altitudeKm))) continue;
    } else if (!s.sunlit) {
      continue;
    }
    lit.push_back({s.latitude, s.longitude, s.altitudeKm, horizonRadiusKm(s.altitudeKm)});
  }
  // If no sample near the passivation time qualifies, a sunlit apex stands in for the cloud,
  // without the height and time tests above.
  if (passivation && lit.empty() && sunAltitude(apex->latitude, apex->longitude) > -horizonDipDeg(apex->altitudeKm)) {
    lit.push_back({apex->latitude, apex->longitude, apex->altitudeKm, horizonRadiusKm(apex->altitudeKm)});
  }

  if (!lit.empty()) {
    double largest = 0;
    for (const auto& l : lit) largest = std::max(largest, l.radius);
    // A largest radius above 2442 km (22 x 111) switches to the coarser grid, which limits the
    // number of cells tested.
    map.step = largest / 111 > 22 ? 1.5 : 1;
    double south = 90, north = -90, west = 180, east = -180;
    for (const auto& l : lit) {
      const double r = l.radius / 111;
      // Degrees of longitude shrink with the cosine of the latitude, so the margin is widened to
      // match; the floor of 0.2 caps the widening at five times near the poles.
      const double widen = (r + 1) / std::max(std::cos(l.lat * kDeg), 0.2);
      south = std::min(south, l.lat - r - 1);
      north = std::max(north, l.lat + r + 1);
      west = std::min(west, l.lng - widen);
      east = std::max(east, l.lng + widen);
    }
    south = std::clamp(south, -89.0, 89.0);
    north = std::clamp(north, -89.0, 89.0);
    bool full = false;
    for (double lat = south; lat <= north && !full; lat += map.step) {
      // Here the longitude may run past 180, which keeps a box across the antimeridian in one
      // piece; it is wrapped when the Sun is looked up and the cell stored.
      for (double lng = west; lng <= east && !full; lng += map.step) {
        double best = -1;
        bool visible = false;
        for (const auto& l : lit) {
          const double d = common::haversineKm(l.lat, l.lng, lat, lng);
          if (d > l.radius) continue;
          // Height above the observer's horizontal plane against distance along it. Directly below
          // the point the angle is 90 degrees, and at d equal to the radius it falls to 0.
          const double angle = std::atan2(std::cos(d / kR) * (l.altitude + kR) - kR, (l.altitude + kR) * std::sin(d / kR)) / kDeg;
          best = visible ? std::max(best, angle) : angle;
          visible = true;
        }
        if (!visible) continue;
        const double g = sunAltitude(lat, wrap(lng));
        // Sky class 2 means the Sun is at or below -6 degrees, 1 up to and including 6 degrees,
        // and 0 higher than that.
        const double sky = g <= -6 ? 2 : g <= 6 ? 1 : 0;
        map.cells.push_back({roundedToDecimals(lat, 6), roundedToDecimals(wrap(lng), 6), sky,
                             roundedToDecimals(std::max(best, 0.0), 2)});
        // The test follows the insertion, so the grid stops at 2601 cells, and the flag ends both
        // loops.
        full = map.cells.size() > 2600;
      }
    }
  }
  if (!options.keepEmpty && isTransitMapEmpty(map)) return std::nullopt;

  // An estimated profile without a separation time gets stage 0 throughout, as the default split
  // would present a guess as a stage boundary. Otherwise a sample exactly at the split already
  // belongs to stage 2.
  const bool modelWithoutSplit = (track->confidence == TrajConfidence::provisional ||
                                  track->confidence == TrajConfidence::numerical) && !track->separationS;
  const double split = track->separationS.value_or(kDefaultSeparationS);
  for (const auto& s : samples) {
    const double stage = modelWithoutSplit ? 0 : (s.timeS >= split ? 2 : 1);
    map.track.push_back({roundedToDecimals(s.latitude, 3), roundedToDecimals(s.longitude, 3), s.sunlit ? 1.0 : 0.0, stage});
  }
  for (const auto& l : lit) map.litPoints.push_back({l.lat, l.lng, roundedToDecimals(l.altitude, 2)});
  return map;
}

}  // namespace orvane::aerospace
