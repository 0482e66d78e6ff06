/*
 * Tests the Kp thresholds from the highest down, so the first match gives the opaque colour.
 */
#include "weather/space_weather/core/kp_storm_colour.h"

namespace orvane::weather {

std::uint32_t kpStormColour(double kp) {
  if (kp >= 8) return 0xFFB71C1Cu;
  if (kp >= 7) return 0xFFE53935u;
  if (kp >= 6) return 0xFFFB8C00u;
  if (kp >= 5) return 0xFFFDD835u;
  if (kp >= 4) return 0xFF9CCC65u;
  return 0xFF66BB6Au;
}

}  // namespace orvane::weather
