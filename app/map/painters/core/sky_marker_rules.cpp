/*
 * Maps sky objects and events to fixed display values: opaque colours, an activity level and a
 * text id. The functions are independent and keep no state; unknown planet names and other event
 * types fall back to a default colour.
 */
#include "map/painters/core/sky_marker_rules.h"

#include <array>
#include <utility>

namespace orvane::map {

std::uint32_t planetMarkerColour(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::uint32_t>, 8> kColours = {{
      {"Mercury", 0xFF45C0D6},
      {"Venus", 0xFFF2C94C},
      {"Mars", 0xFFE0492E},
      {"Jupiter", 0xFF9E6B3F},
      {"Saturn", 0xFFC79A5B},
      {"Uranus", 0xFF9FE0DA},
      {"Neptune", 0xFF3B6FD4},
      {"Pluto", 0xFFC6B9A8},
  }};
  // The match is exact, including case, so "mars" gets the white fallback.
  for (const auto& [planet, colour] : kColours) {
    if (planet == name) return colour;
  }
  return 0xFFFFFFFF;
}

std::uint32_t riseSetRayColour(EventType type) {
  switch (type) {
    case EventType::Sunrise: return 0xFFFFB71D;
    case EventType::Sunset: return 0xFFE67903;
    case EventType::Moonrise: return 0xFF7EBCFC;
    case EventType::Moonset: return 0xFF0071FC;
    default: return 0xFFEEEEEE;
  }
}

int radiantActivityLevel(double hourlyRate) {
  // A rate of exactly 50 gives level 2; NaN fails both tests and gives 1.
  if (hourlyRate > 50) return 3;
  if (hourlyRate >= 10) return 2;
  return 1;
}

std::string eventRayId(EventType type, std::optional<std::int64_t> moonEventMs) {
  std::string id = "event:" + std::string(astro::sky::eventTypeName(type));
  if (moonEventMs) id += ":" + std::to_string(*moonEventMs);
  return id;
}

}  // namespace orvane::map
