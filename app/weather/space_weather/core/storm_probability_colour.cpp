/*
 * Picks the colour for a percentage by testing the thresholds from the highest down.
 */
#include "weather/space_weather/core/storm_probability_colour.h"

namespace orvane::weather {

std::optional<std::uint32_t> probabilityColour(int percent) {
  if (percent > 59) return 0xFFFB8C00u;
  if (percent >= 35) return 0xFFFDD835u;
  if (percent >= 15) return 0xFF9CCC65u;
  return std::nullopt;
}

}  // namespace orvane::weather
