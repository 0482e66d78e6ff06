/*
 * Places the Moon in the sky of an observer at height 0, measures its angle from a target, and
 * reduces the result to one interference factor from 0 to 1.
 */
#include "planning/deep_sky/core/moon_geometry.h"

#include <algorithm>

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/observer.h"
#include "planning/deep_sky/core/night_sky_geometry.h"
#include "planning/deep_sky/core/night_target_rules.h"

namespace orvane::planning {

MoonGeometry moonStateForTarget(std::int64_t timeMs, double raDegrees, double declination, double latitude,
                            double longitude) {
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(timeMs);
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  const astro::EquatorialCoordinates moon =
      astro::computeEquatorial(astro::Body::Moon, time, observer, astro::EquatorEpoch::OfDate);
  // The horizon conversion takes coordinates of date, so it is fed the position computed just
  // above for the same instant and observer; a J2000 position here would shift the altitude.
  const astro::HorizontalCoordinates horizontal =
      astro::computeHorizon(time, observer, moon.ra, moon.dec, astro::Refraction::Normal);
  // The engine gives right ascension in hours while the separation needs degrees, hence the factor
  // 15: 6 h becomes 90 degrees.
  return MoonGeometry{
      .moonAltitude = horizontal.altitude,
      .moonIllumination = astro::computeIllumination(astro::Body::Moon, time).phaseFraction,
      .moonSeparation = angularSeparationDeg(raDegrees, declination, moon.ra * 15, moon.dec),
  };
}

double clampedMoonInterference(const MoonGeometry& moon) {
  return std::clamp(moonInterference(moon.moonAltitude, moon.moonIllumination, moon.moonSeparation), 0.0, 1.0);
}

}  // namespace orvane::planning
