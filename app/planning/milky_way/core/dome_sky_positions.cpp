#include "planning/milky_way/core/dome_sky_positions.h"

#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/milky_way_rows.h"
#include "astronomy/engine/moon_sky_state.h"

namespace orvane::planning {

HorizonStarFrame::HorizonStarFrame(std::int64_t timeMs, double latitude, double longitude)
    : time(astro::astroTimeFromEpochMillis(timeMs)),
      observer{.latitude = latitude, .longitude = longitude, .height = 0},
      j2000ToHorizontal(astro::inverseRotation(astro::rotationHorizontalToJ2000(time, observer))) {}

astro::AltAz HorizonStarFrame::altAzOf(double raHours, double decDegrees) const {
  const astro::AstroVector j2000 = astro::vectorFromSpherical({decDegrees, 15.0 * raHours, 1.0}, time);
  const astro::SphericalCoordinates s =
      astro::horizonSphericalFromVector(astro::rotateVector(j2000ToHorizontal, j2000));
  return {.altitude = s.lat, .azimuth = s.lon};
}

MoonDomeState moonDomeState(std::int64_t timeMs, double latitude, double longitude) {
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(timeMs);
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  const astro::HorizontalCoordinates moon =
      astro::horizontalCoordinatesAt(astro::Body::Moon, time, observer, astro::Refraction::Normal);
  return {.altitude = moon.altitude, .azimuth = moon.azimuth, .elongation = astro::moonPhase(time)};
}

}  // namespace orvane::planning
