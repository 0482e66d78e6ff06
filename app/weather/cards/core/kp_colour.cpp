#include "weather/cards/core/kp_colour.h"

namespace orvane::weather {

std::uint32_t kpColour(double kp) {
  if (kp <= 4.33) return 0xFF92D050u;
  if (kp <= 5.33) return 0xFFF6EB14u;
  if (kp <= 6.33) return 0xFFFFC800u;
  if (kp <= 7.33) return 0xFFFF9600u;
  if (kp <= 8.67) return 0xFFFF0000u;
  if (kp <= 9) return 0xFFC80000u;
  return 0xFFF2F2F2u;
}

}  // namespace orvane::weather
