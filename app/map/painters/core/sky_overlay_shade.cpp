/*
 * Derives two night marks from plain numbers: shadow directions opposite the Sun or Moon, and an
 * arc of up to three points across the sky. Neither function keeps state, and an empty result
 * means there is nothing to draw.
 */
#include "map/painters/core/sky_overlay_shade.h"

#include <cmath>
#include <optional>


namespace orvane::map {
namespace {

double wrap360(double degrees) {
  const double wrapped = std::fmod(degrees, 360);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

std::vector<ShadowDirectionMarker> shadowDirectionMarkers(const ShadowLights& lights) {
  std::vector<ShadowDirectionMarker> markers;
  if (lights.sunMarkerOn && lights.sunAltitude >= 0) {
    // A shadow points away from its light: a Sun at azimuth 120 and altitude 30 gives 300 and −30.
    // The sum can pass 360, as azimuth 200 gives 380.
    markers.push_back({lights.sunAzimuth + 180, -lights.sunAltitude, false});
  }
  if (lights.moonMarkerOn && lights.moonAltitude >= 0 && lights.moonIlluminationPercent >= 50 &&
      lights.sunAltitude < -6) {
    markers.push_back({lights.moonAzimuth + 180, -lights.moonAltitude, true});
  }
  return markers;
}

std::vector<std::pair<double, double>> milkyWayCoreArc(int nightShade, const std::vector<double>& corePath) {
  if (nightShade == 0 || corePath.size() <= 3) return {};
  const std::size_t n = corePath.size() / 2;
  std::size_t top = 0;
  std::optional<double> rise;
  std::optional<double> set;
  for (std::size_t i = 0; i < n; ++i) {
    const double a = corePath[2 * i];
    const double z = corePath[2 * i + 1];
    if (a > corePath[2 * top]) top = i;
    if (i == 0) continue;
    const double aPrev = corePath[2 * i - 2];
    const double zPrev = corePath[2 * i - 1];
    const bool rising = aPrev < 0 && a >= 0;
    const bool setting = aPrev >= 0 && a < 0;
    if (!rising && !setting) continue;
    const double r = -aPrev / (a - aPrev);
    // Takes the shorter way round between the two azimuths: 350 to 10 is +20, not −340, so with r
    // = 0.5 the crossing is 360, wrapped to 0.
    const double crossing = wrap360(zPrev + (std::fmod(z - zPrev + 540, 360) - 180) * r);
    (rising ? rise : set) = crossing;
  }
  const double g = corePath[2 * top];
  if (g < 0) return {};
  std::vector<std::pair<double, double>> arc;
  if (rise) arc.emplace_back(*rise, 0.0);
  arc.emplace_back(corePath[2 * top + 1], g);
  if (set) arc.emplace_back(*set, 0.0);
  return arc;
}

}  // namespace orvane::map
