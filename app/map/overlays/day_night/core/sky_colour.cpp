/*
 * Turns a solar altitude into the colour and opacity of the tint. A sky colour is blended from two
 * neighbouring fixed colours, darkened towards black, given its opacity and finally packed into an
 * integer by argb.
 */
#include "map/overlays/day_night/core/sky_colour.h"

#include <cmath>

namespace orvane::map {
namespace {

constexpr SkyColour rgb(int red, int green, int blue) { return {red / 255.0, green / 255.0, blue / 255.0, 1.0}; }

constexpr SkyColour kDay = rgb(94, 166, 230);
constexpr SkyColour kLowSun = rgb(255, 180, 79);
constexpr SkyColour kCivil = rgb(36, 83, 134);
constexpr SkyColour kNautical = rgb(24, 36, 75);
constexpr SkyColour kAstronomical = rgb(7, 17, 39);
constexpr SkyColour kBlack{0, 0, 0, 1};

// Clamped to 0..1; NaN counts as 0, so no channel is ever undefined.
double unit(double value) {
  if (!(value > 0)) return 0;
  return value < 1 ? value : 1;
}

double smoothstep(double u) { return u * u * (3 - 2 * u); }

std::uint32_t channel(double value) { return static_cast<std::uint32_t>(std::lround(unit(value) * 255.0)); }

}  // namespace

std::uint32_t SkyColour::argb() const {
  return channel(opacity) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

SkyColour blendSkyColours(const SkyColour& a, const SkyColour& b, double t) {
  const auto mix = [t](double x, double y) { return unit(x * (1 - t) + y * t); };
  return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue), mix(a.opacity, b.opacity)};
}

// Neighbouring ranges meet in the same colour, so there is no jump at a break: -0.83 gives kLowSun
// from either side. An altitude of -9 has t = 0.5, halfway between kNautical and kCivil.
SkyColour skyColourForAltitude(double altitude) {
  const double a = altitude;
  if (a >= 6) return kDay;
  if (a > -0.83) return blendSkyColours(kLowSun, kDay, unit((a + 0.83) / 6.83));
  if (a >= -6) return blendSkyColours(kCivil, kLowSun, unit((a + 6) / 5.17));
  if (a >= -12) return blendSkyColours(kNautical, kCivil, unit((a + 12) / 6));
  if (a > -18) return blendSkyColours(kAstronomical, kNautical, unit((a + 18) / 6));
  return kAstronomical;
}

SkyColour shadeColourForAltitude(double altitude) {
  const double darkening = smoothstep(unit(-altitude / 18));
  SkyColour colour = blendSkyColours(skyColourForAltitude(altitude), kBlack, darkening);
  // Set after the blend, which mixes two opaque colours and would leave 1. At -6 the ramp is at
  // 0.5, giving 0.24.
  colour.opacity = smoothstep(unit((6 - altitude) / 24)) * 0.48;
  return colour;
}

}  // namespace orvane::map
