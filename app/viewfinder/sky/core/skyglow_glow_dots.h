#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orvane::viewfinder {

// The skyglow data's shape as the overlay reads it: 90 azimuth bins of 4
// degrees, each of 30 altitude bins from 0 to 45 degrees (45 l / 29).
inline constexpr int kSkyglowAzimuthBins = 90;
inline constexpr int kSkyglowAltitudeBins = 30;

// One soft warm dot of the glow that lights cast on the lower sky.
struct SkyglowGlowDot {
  double altitude = 0;  // degrees
  double azimuth = 0;   // degrees
  double radius = 0;    // fraction of the dome radius
  std::uint32_t colour = 0;  // 0xAARRGGBB
};

// The dots of a glow grid (row-major, azimuth bin then altitude bin; 2700
// values, relative glow 0..1) scaled by the site's skyglow level (0..1):
// v = glow × level above 0.07, o = (v − 0.07) / 0.93, r = o^1.8 (1 at o = 1)
// above 0.03; colour #FF9030 blended toward #FFF0C0 by r with alpha
// round(r × 0.6 × 255), radius 0.045 r + 0.03. A grid of another size gives none.
std::vector<SkyglowGlowDot> skyglowGlowDots(std::span<const double> glow, double level);

// Whether the terrain horizon (degrees per azimuth step) is drawn at all:
// some angle exceeds 0.3 degrees.
bool isHorizonLineShown(const std::vector<double>& horizon);

}  // namespace orvane::viewfinder
