/*
 * Turns a grid of relative glow into coloured dots, dropping faint cells, and tests whether a
 * horizon rises enough to be drawn.
 */
#include "viewfinder/sky/core/skyglow_glow_dots.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {
namespace {

// Blends one 8-bit channel and returns it at its own bit position. With t within 0..1 the result
// stays within 0..255 and cannot spill into the next channel.
std::uint32_t blendChannel(std::uint32_t from, std::uint32_t to, int shift, double t) {
  const double a = static_cast<double>((from >> shift) & 0xFF);
  const double b = static_cast<double>((to >> shift) & 0xFF);
  return static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
}

}  // namespace

std::vector<SkyglowGlowDot> skyglowGlowDots(std::span<const double> glow, double level) {
  std::vector<SkyglowGlowDot> dots;
  if (glow.size() != static_cast<std::size_t>(kSkyglowAzimuthBins * kSkyglowAltitudeBins)) return dots;
  constexpr std::uint32_t kWarm = 0xFF9030;
  constexpr std::uint32_t kPale = 0xFFF0C0;
  for (int j = 0; j < kSkyglowAzimuthBins; ++j) {
    for (int l = 0; l < kSkyglowAltitudeBins; ++l) {
      const double v = glow[static_cast<std::size_t>(j * kSkyglowAltitudeBins + l)] * level;
      // Written as a negated comparison so that NaN is skipped too.
      if (!(v > 0.07)) continue;
      const double o = (v - 0.07) / 0.93;
      // For v = 0.535, o is 0.5 and r about 0.287, which gives alpha 44 and radius about 0.043.
      const double r = o == 1 ? 1 : std::pow(o, 1.8);
      if (!(r > 0.03)) continue;
      // r exceeds 1 when v does; the clamp keeps colour and alpha in range, while the radius below
      // still grows with r.
      const double t = std::clamp(r, 0.0, 1.0);
      const auto alpha = static_cast<std::uint32_t>(std::lround(t * 0.6 * 255));
      const std::uint32_t rgb =
          blendChannel(kWarm, kPale, 16, t) | blendChannel(kWarm, kPale, 8, t) | blendChannel(kWarm, kPale, 0, t);
      dots.push_back({.altitude = 45.0 * l / 29,
                      .azimuth = 4.0 * j,
                      .radius = 0.045 * r + 0.03,
                      .colour = (alpha << 24) | rgb});
    }
  }
  return dots;
}

bool isHorizonLineShown(const std::vector<double>& horizon) {
  return std::any_of(horizon.begin(), horizon.end(), [](double angle) { return angle > 0.3; });
}

}  // namespace orvane::viewfinder
