#pragma once

#include <array>
#include <cstdint>

namespace orvane::planning {

// A sky colour (opaque ARGB) for a Sun altitude in degrees.
struct SunAltitudeColourStop {
  double altitude;
  std::uint32_t colour;
};

// The sky colours of the year-visibility legend and heat map, from the
// horizon (0°) down to night (−18°) every 3 degrees.
inline constexpr std::array<SunAltitudeColourStop, 7> sunAltitudeColourStops{{
    {0, 0xFFC9823Fu},
    {-3, 0xFFA3603Fu},
    {-6, 0xFF6B4552u},
    {-9, 0xFF3F3450u},
    {-12, 0xFF262741u},
    {-15, 0xFF1A1E36u},
    {-18, 0xFF141A2Cu},
}};

// The twilight colour of a Sun altitude: the 0° colour at or above the
// horizon, the −18° colour below −18°, and linear blends between neighbouring
// stops in between.
std::uint32_t twilightRampColour(double sunAltitude);

}  // namespace orvane::planning
