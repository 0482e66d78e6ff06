#pragma once

#include <cstdint>

namespace orvane::map {

// A straight (not premultiplied) sRGB colour, channels and opacity 0..1.
struct SkyColour {
  double red = 0;
  double green = 0;
  double blue = 0;
  double opacity = 1;

  // 0xAARRGGBB, each channel rounded to 0..255.
  std::uint32_t argb() const;

  friend bool operator==(const SkyColour&, const SkyColour&) = default;
};

// Channel-wise a (1 - t) + b t, opacity included, each result clamped to 0..1.
SkyColour blendSkyColours(const SkyColour& a, const SkyColour& b, double t);

// The opaque sky colour under a solar altitude (degrees, geometric): day blue
// from 6 degrees up, a warm low-sun tint, then the civil, nautical and
// astronomical twilight blues.
SkyColour skyColourForAltitude(double altitude);

// The map tint of a solar altitude: the sky colour darkened towards black as
// the Sun sinks to -18 degrees, with an opacity from 0 (6 degrees and up) to
// 0.48 (-18 and below).
SkyColour shadeColourForAltitude(double altitude);

}  // namespace orvane::map
