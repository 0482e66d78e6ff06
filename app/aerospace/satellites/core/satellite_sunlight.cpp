/*
 * Decides whether a satellite is in sunlight and estimates its brightness. The light test takes
 * the Sun's direction at the instant and treats the shadow as a cylinder; the magnitude combines
 * distance, angle from the Sun and twilight.
 */
#include "aerospace/satellites/core/satellite_sunlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/engine/body_vectors.h"

namespace orvane::aerospace {

namespace {

constexpr double kShadowRadiusKm = 6378.137;

}  // namespace

astro::AstroTime astroTimeOfInstant(const base::DateTime& instant) {
  return astro::AstroTime((static_cast<double>(instant.millisecondsSinceEpoch()) - 946'728'000'000.0) / 86'400'000.0);
}

bool isSatelliteSunlit(const EciPosition& satellite, const base::DateTime& instant) {
  return isSunlitAtTime(satellite, astroTimeOfInstant(instant));
}

bool isSunlitAtTime(const EciPosition& r, const astro::AstroTime& time) {
  // The satellite's frame of date and the engine's J2000 axes are taken as
  // one frame: the shadow test does not need better than a few arcminutes.
  const astro::AstroVector s = astro::geoVector(astro::Body::Sun, time, astro::Aberration::Corrected);
  const double length = s.length();
  // Without a usable Sun direction, a NaN length included, the satellite counts as lit.
  if (!(length > 0)) return true;
  const double d = (r.x * s.x + r.y * s.y + r.z * s.z) / length;
  // d is the distance along the Sun's direction; only the side facing away can be in shadow.
  if (d >= 0) return true;
  const double rho = std::sqrt(std::max(0.0, r.x * r.x + r.y * r.y + r.z * r.z - d * d));
  // At d = -2000 km, a satellite 6500 km off the shadow axis is lit and one at 6000 km is dark.
  return rho > kShadowRadiusKm;
}

double estimateSatelliteMagnitude(const SatelliteLookAngles& look, std::optional<SpaceStation> station,
                                  double sunAltitude, double sunAzimuth) {
  const double psi = skySeparationDeg(look.azimuthDeg, look.elevationDeg, sunAzimuth, sunAltitude);
  // The lit share is 1 opposite the Sun; the floor of 0.05 keeps the logarithm finite near it and
  // caps the dimming at about 3.25 magnitudes.
  const double fraction = std::clamp((1 - std::cos(psi * std::numbers::pi / 180)) / 2, 0.05, 1.0);
  const double standard = !station ? 4.5 : *station == SpaceStation::iss ? -1.8 : -0.3;
  double penalty = 2.8;
  if (sunAltitude <= -18) {
    penalty = 0;
  } else if (sunAltitude <= -12) {
    penalty = 0.6;
  } else if (sunAltitude <= -6) {
    penalty = 1.4;
  }
  // Smaller means brighter. The ISS at 1000 km, 90 degrees from a Sun at -20, gives -1.8 + 0 +
  // 0.75 + 0, about -1.05; the range must be above zero.
  return standard + 5 * std::log10(look.rangeKm / 1000) - 2.5 * std::log10(fraction) + penalty;
}

}  // namespace orvane::aerospace
