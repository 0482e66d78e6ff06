#pragma once

#include <array>
#include <cstdint>

namespace orvane::planning {

// The light of the framing simulation, from the Sun's altitude, in this order.
enum class LightCondition { night, blueHour, goldenHour, lowSun, midSun, highSun };

// Below −6° night, below 0 blue hour, below 8 golden hour, below 20 low Sun,
// below 50 mid Sun, else high Sun.
LightCondition lightConditionForSunAltitude(double altitudeDegrees);

// The scene colours of a light condition, 0xRRGGBB.
struct LightColours {
  std::uint32_t skyTop;
  std::uint32_t horizon;
  std::uint32_t light;  // the glow and the person's lit edges
};
LightColours lightColoursOf(LightCondition light);

// An angle reduced to 0 <= a < 360 (floored modulo).
double wrapDegrees(double degrees);

// The viewing angle while walking from `start` to `end` (degrees) at progress
// t: along the signed shortest turn, −180 up to but excluding 180.
double positionViewAngle(double start, double end, double t);
// The viewing angle while circling the person: end + 360·t.
double orbitViewAngle(double end, double t);

// The glow of the light source: none at night; large and centred for back
// light (120 < m < 240 with m the end angle), to the side for side light.
struct FramingGlow {
  bool shown = false;
  double x = 0, y = 0, radius = 0, alpha = 0;
};
FramingGlow framingGlow(double width, double height, double endAngle, LightCondition light);

// The length of the follow move's motion lines at progress t.
double motionLineLength(double width, double t);

}  // namespace orvane::planning
