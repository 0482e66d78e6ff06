/*
 * Turns a light phase and the Sun's angles into the short Chinese texts, icon names and colours
 * the portrait guide shows. Nothing here keeps state: the phase look is a fixed table, and the
 * position text builds on the compass lookup.
 */
#include "planning/portrait/core/portrait_light_phase.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace orvane::planning {

PortraitPhaseLook portraitPhaseLook(LightCondition phase) {
  switch (phase) {
    case LightCondition::night:
      return {"太阳已落山", "nights_stay_outlined", 0x8BA6CC};
    case LightCondition::blueHour:
      return {"蓝调时分", "wb_twilight", 0x6B9FD4};
    case LightCondition::goldenHour:
      return {"黄金时刻", "wb_sunny", 0xFFB347};
    case LightCondition::lowSun:
      return {"低角度阳光", "wb_sunny_outlined", 0xFF8C00};
    case LightCondition::midSun:
      return {"正午日照", "light_mode_outlined", 0xFFD700};
    case LightCondition::highSun:
      return {"强烈顶光", "light_mode", 0xFFA040};
  }
  // Reached only by a value outside the listed phases, which then looks like highSun.
  return {"强烈顶光", "light_mode", 0xFFA040};
}

std::string_view portraitCompassPoint(double azimuth) {
  static constexpr std::array<std::string_view, 8> kPoints{"北", "东北", "东", "东南", "南", "西南", "西", "西北"};
  if (!std::isfinite(azimuth)) azimuth = 0;  // no direction to tell: north, never an undefined cast
  // Two's-complement masking wraps a negative eighth as the modulo would.
  const auto eighth = static_cast<long long>(std::floor((azimuth + 22.5) / 45.0));
  // Adding 22.5 centres each eighth on its point: 350 gives floor(8.28) = 8, masked to 0, north;
  // -50 gives -1, masked to 7, northwest.
  return kPoints[static_cast<std::size_t>(eighth & 7)];
}

std::string portraitSunPositionText(double azimuth, double altitude) {
  char degrees[32];
  std::snprintf(degrees, sizeof degrees, "%.1f", altitude);
  return "太阳 " + std::string(portraitCompassPoint(azimuth)) + " · 仰角 " + degrees + "°";
}

}  // namespace orvane::planning
