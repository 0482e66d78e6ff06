/*
 * Finds where the Sun stands for a place and time, and turns an altitude and azimuth in degrees
 * into a vector in the frame of the place's local basis. The angles from the first step can be
 * passed straight to the second.
 */
#include "weather/camera_cloud/core/camera_place_sun_direction.h"

#include <cmath>
#include <numbers>

#include "astronomy/engine/sun_shortcuts.h"

namespace orvane::weather {

CameraPlaceSunDirection cameraPlaceSunDirection(const common::GeoPoint& place, const base::DateTime& planningTime) {
  const double seconds = planningTime.second() + planningTime.millisecond() / 1000.0;
  // The time fields go in unconverted, so a local time passed here would move the Sun by about 15
  // degrees for each hour of offset.
  const astro::SunSkyState sun = astro::sunPositionAtCivilTime(
      place.latitude, place.longitude, static_cast<int>(planningTime.year()), planningTime.month(), planningTime.day(),
      planningTime.hour(), planningTime.minute(), seconds, 0.0, 0);
  return {sun.altitude, sun.azimuth};
}

common::Vec3 directionVectorAtPlace(const common::GeoPoint& place, double altitude, double azimuth) {
  constexpr double kRadians = std::numbers::pi / 180.0;
  const common::LocalBasis basis = common::localEnuBasis(place.latitude, place.longitude);
  // At altitude 30 and azimuth 90 this is 0.866, giving east 0.866, north 0 and up 0.5.
  const double horizontal = std::cos(altitude * kRadians);
  const double east = horizontal * std::sin(azimuth * kRadians);
  const double north = horizontal * std::cos(azimuth * kRadians);
  const double up = std::sin(altitude * kRadians);
  common::Vec3 v{};
  for (std::size_t i = 0; i < 3; ++i) v[i] = east * basis.east[i] + north * basis.north[i] + up * basis.up[i];
  return v;
}

}  // namespace orvane::weather
