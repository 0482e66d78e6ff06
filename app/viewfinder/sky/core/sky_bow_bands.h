#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/sky/core/sky_direction.h"

namespace orvane::viewfinder {

// One coloured ring of a rainbow or moonbow: its angular radius around the
// antisolar (or antilunar) point, its colour 0xFFRRGGBB and its opacity.
struct SkyBowBand {
  double radius = 0;  // degrees
  std::uint32_t colour = 0;
  double opacity = 0;
};

// The seven bands of the primary bow (red at 42 down to violet at 40
// degrees) and, when asked, of the secondary (red at 52 up to violet at 54,
// at 0.55 of the opacity). A moonbow is blended 55 % toward white at
// opacity 0.5, a rainbow keeps its colours at 0.9.
std::vector<SkyBowBand> skyBowBands(bool moonbow, bool secondary);

// The bands' stroke width: 0.02 × the dome radius, at least 2 px.
double skyBowStrokeWidth(double scale);

// The sky directions of a ring of `radius` degrees around (antiAltitude,
// antiAzimuth) at the bearings 0, 2, ..., 360 degrees; none where the ring
// lies below the horizon.
std::vector<std::optional<common::SkyDirection>> skyBowRingDirections(double antiAltitude, double antiAzimuth, double radius);

}  // namespace orvane::viewfinder
