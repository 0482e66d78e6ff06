#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "planning/exposure/painters/core/framing_scene_geometry.h"

namespace orvane::planning {

// How the guide shows a light phase (the phases are the framing
// simulation's light conditions, from the Sun's altitude).
struct PortraitPhaseLook {
  std::string_view label;
  std::string_view icon;  // Material icon name
  std::uint32_t colour;   // 0xRRGGBB
};
PortraitPhaseLook portraitPhaseLook(LightCondition phase);

// "北", "东北", … "西北": the eighth of the compass around `azimuth`
// (degrees; any value, a negative one wraps).
std::string_view portraitCompassPoint(double azimuth);

// "太阳 " + compass point + " · 仰角 " + altitude with one decimal + "°".
std::string portraitSunPositionText(double azimuth, double altitude);

}  // namespace orvane::planning
