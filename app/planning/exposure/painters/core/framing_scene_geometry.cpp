/*
 * Maps the Sun's altitude to a light condition, and the condition to colours and a glow, and
 * computes the viewing angle for the camera moves. Angles pass through wrapDegrees, so callers may
 * hand in values outside 0 to 360.
 */
#include "planning/exposure/painters/core/framing_scene_geometry.h"

#include <cmath>

namespace orvane::planning {

LightCondition lightConditionForSunAltitude(double altitude) {
  // The tests run upwards and are strict, so a boundary value belongs to the brighter condition:
  // exactly −6 is blue hour.
  if (altitude < -6) return LightCondition::night;
  if (altitude < 0) return LightCondition::blueHour;
  if (altitude < 8) return LightCondition::goldenHour;
  if (altitude < 20) return LightCondition::lowSun;
  if (altitude < 50) return LightCondition::midSun;
  return LightCondition::highSun;
}

LightColours lightColoursOf(LightCondition light) {
  static constexpr std::array<LightColours, 6> kColours{{
      {0x0A0F1E, 0x0F1830, 0x3A5A8A},
      {0x1A2A4A, 0x3A4A6A, 0x6B9FD4},
      {0x2A1A0A, 0xFF8C20, 0xFFB347},
      {0x1E1408, 0xE06010, 0xFF8C00},
      {0x1A2A3A, 0x4A7AA0, 0xFFFFAA},
      {0x1A2A3A, 0x5A8FB0, 0xFFFFAA},
  }};
  // The rows stand in enumerator order; a new or moved condition needs its row at the same
  // position.
  return kColours[static_cast<std::size_t>(light)];
}

double wrapDegrees(double degrees) {
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

double positionViewAngle(double start, double end, double t) {
  const double s = wrapDegrees(start);
  // From 350 to 10 this gives 200 − 180 = 20, a short turn forward through north instead of 340
  // back.
  const double turn = wrapDegrees(wrapDegrees(end) - s + 540) - 180;
  return wrapDegrees(s + t * turn);
}

double orbitViewAngle(double end, double t) { return wrapDegrees(end + 360 * t); }

FramingGlow framingGlow(double width, double height, double endAngle, LightCondition light) {
  FramingGlow glow;
  if (light == LightCondition::night) return glow;
  const double m = wrapDegrees(endAngle);
  const bool back = m > 120 && m < 240;
  // Exactly 60, 120, 240 and 300 count as neither back nor side and get the small centred glow.
  const bool side = (m > 60 && m < 120) || (m > 240 && m < 300);
  glow.shown = true;
  glow.x = side ? (m >= 180 ? 0.15 : 0.85) * width : 0.5 * width;
  glow.y = (light == LightCondition::goldenHour ? 0.68 : 0.6) * height;
  glow.radius = (back ? 0.55 : 0.35) * width;
  glow.alpha = back ? 0.55 : 0.25;
  return glow;
}

double motionLineLength(double width, double t) { return 0.12 * width * (0.3 + 0.7 * t); }

}  // namespace orvane::planning
