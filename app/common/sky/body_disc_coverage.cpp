#include "common/sky/body_disc_coverage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/engine/apsis_search.h"
#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/horizon.h"
#include "common/context/engine_date_time.h"
#include "common/context/sky_body_positions.h"
#include "common/geo/camera_scene_pins.h"
#include "common/geo/geodesy.h"

namespace orvane::common::inline sky {

namespace {

constexpr double kMaxAltitude = 85;  // tan grows without bound towards the zenith

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

double refracted(double altitude) {
  return altitude + astro::refractionAngle(astro::Refraction::Normal, altitude);
}

// The Moon's geocentric distance (km) at the planning wall clock.
double moonDistanceKm(const base::DateTime& wallClock) {
  return astro::moonDistance(astro::toAstroTime(displayWallClockToEngine(wallClock))) * astro::kKmPerAu;
}

}  // namespace

DiscCoverage discCoverageAt(double altitude, double distance, double radius) {
  // Each limb is refracted once, from its own geometric altitude.
  const double top = std::min(refracted(altitude + radius), kMaxAltitude);
  const double bottom = std::min(refracted(altitude - radius), kMaxAltitude);
  const double width =
      distance / std::cos(radians(std::min(std::abs(altitude), kMaxAltitude))) * 2 * std::tan(radians(radius));
  return {(std::tan(radians(top)) - std::tan(radians(bottom))) * distance, width, top - bottom, 2 * radius};
}

DiscCoverage bodyDiscCoverage(const GeoPoint& camera, const GeoPoint& scene, DiscBody body,
                              const SkyBodyPositions& positions) {
  const bool sun = body == DiscBody::sun;
  const astro::sky::SkyBodyNumbers& bodies = positions.numbers();
  const double radius = sun ? sunDiscRadius(bodies.sunRadius) : moonDiscRadius(moonDistanceKm(positions.time()), 0);
  // The positions hold apparent altitudes; the coverage starts from the geometric one.
  const double apparent = sun ? bodies.sunAltitude : bodies.moonAltitude;
  const double altitude = apparent + astro::inverseRefractionAngle(astro::Refraction::Normal, apparent);
  return discCoverageAt(altitude, distanceBetween(camera, scene), radius);
}

}  // namespace orvane::common::sky
