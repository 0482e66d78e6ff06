#include "weather/bodies/core/sky_position_functions.h"

#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/milky_way_rows.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rotation_matrix.h"
#include "astronomy/engine/spherical_coordinates.h"

namespace orvane::weather {

astro::AltAz galacticCenterAltAz(std::int64_t timeMs, double latitude, double longitude) {
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(timeMs);
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  const astro::RotationMatrix toHorizontal = astro::inverseRotation(astro::rotationHorizontalToJ2000(time, observer));
  const astro::AstroVector j2000 =
      astro::vectorFromSpherical({astro::kGalacticCoreDec, 15.0 * astro::kGalacticCoreRa, 1.0}, time);
  const astro::SphericalCoordinates s = astro::horizonSphericalFromVector(astro::rotateVector(toHorizontal, j2000));
  return {.altitude = s.lat, .azimuth = s.lon};
}

double longitudeFromSun(astro::Body body, const astro::AstroTime& time) { return astro::pairLongitude(body, time); }

}  // namespace orvane::weather
