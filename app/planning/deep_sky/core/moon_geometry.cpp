#include "planning/deep_sky/core/moon_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/observer.h"
#include "planning/deep_sky/core/night_target_rules.h"

namespace orvane::planning {

namespace {

constexpr double kRadians = std::numbers::pi / 180;

}  // namespace

MoonGeometry moonGeometryAt(std::int64_t timeMs, double raDegrees, double declination, double latitude,
                            double longitude) {
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(timeMs);
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  const astro::EquatorialCoordinates moon =
      astro::computeEquatorial(astro::Body::Moon, time, observer, astro::EquatorEpoch::OfDate);
  const astro::HorizontalCoordinates horizontal =
      astro::computeHorizon(time, observer, moon.ra, moon.dec, astro::Refraction::Normal);
  const double d1 = declination * kRadians;
  const double d2 = moon.dec * kRadians;
  const double cosine =
      std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos((raDegrees - moon.ra * 15) * kRadians);
  return MoonGeometry{
      .altitude = horizontal.altitude,
      .illumination = astro::computeIllumination(astro::Body::Moon, time).phaseFraction,
      .separation = std::acos(std::clamp(cosine, -1.0, 1.0)) / kRadians,
  };
}

double clampedMoonlightFactor(const MoonGeometry& moon) {
  return std::clamp(moonlightFactor(moon.altitude, moon.illumination, moon.separation), 0.0, 1.0);
}

}  // namespace orvane::planning
