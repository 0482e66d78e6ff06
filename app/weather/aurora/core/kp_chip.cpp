/*
 * Chooses the colour and the text for a Kp value.
 */
#include "weather/aurora/core/kp_chip.h"

#include <cmath>
#include <cstdio>

namespace orvane::weather {

std::uint32_t auroraKpChipColour(double kp) {
  if (kp >= 8) return 0xFFB71C1Cu;
  if (kp >= 7) return 0xFFE53935u;
  if (kp >= 6) return 0xFFFB8C00u;
  if (kp >= 5) return 0xFFFDD835u;
  if (kp >= 4) return 0xFF9CCC65u;
  return 0xFF66BB6Au;
}

std::string formatKpValue(double kp) {
  // Tenths, halves away from zero, so that 4.96 reads "5" and not "5.0".
  const double tenths = std::round(kp * 10);
  char text[32];
  // The tenths are whole after rounding, so the remainder is exact: 5.04 gives 50 and reads "5",
  // while 4.67 gives 47 and reads "4.7".
  if (std::fmod(tenths, 10) == 0) {
    std::snprintf(text, sizeof text, "%.0f", tenths / 10);
  } else {
    std::snprintf(text, sizeof text, "%.1f", tenths / 10);
  }
  return text;
}

}  // namespace orvane::weather
