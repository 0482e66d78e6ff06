#include "user_data/home_map_camera/core/camera_aim_values.h"

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"
#include "common/geo/geodesy.h"

namespace orvane::user_data {
namespace {

constexpr double kSphereDiameterM = 1.2742e7;
// Milliseconds since the Unix epoch at J2000.0 (2000-01-01T12:00:00 UTC).
constexpr double kJ2000EpochMs = 946728000000.0;
constexpr double kMsPerDay = 86400000.0;

}  // namespace

double haversineMetres(double latitude1, double longitude1, double latitude2, double longitude2) {
  return common::haversineDistance(latitude1, longitude1, latitude2, longitude2, kSphereDiameterM);
}

double eyeHeightMetres(double cameraHeightM) {
  return cameraHeightM > 0 && cameraHeightM <= 3 ? cameraHeightM : 1.5;
}

BodyDirection bodyAzimuthAltitude(astro::Body body, std::int64_t epochMs, double latitude, double longitude) {
  const astro::AstroTime time((static_cast<double>(epochMs) - kJ2000EpochMs) / kMsPerDay);
  const astro::HorizontalCoordinates horizontal = astro::horizontalCoordinatesAt(
      body, time, astro::Observer{.latitude = latitude, .longitude = longitude, .height = 0},
      astro::Refraction::None);
  return BodyDirection{.azimuth = horizontal.azimuth, .altitude = horizontal.altitude};
}

}  // namespace orvane::user_data
