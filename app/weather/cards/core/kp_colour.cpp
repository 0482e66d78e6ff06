/*
 * Maps Kp values to colours and puts three-hour ap values on the Kp scale.
 */
#include "weather/cards/core/kp_colour.h"

#include <array>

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

double apToKp(int ap) {
  if (ap < 0) return 0;
  if (ap >= 401) return 9;
  // The lowest ap of each Kp band, and 400 where the last band ends.
  static constexpr std::array<int, 11> kLowest = {0, 3, 6, 10, 21, 41, 71, 121, 201, 331, 400};
  // Searching from the top, the first band that starts at or below ap is its band: ap 15 lies 5 of
  // 11 into the band from 10, so Kp is 3 + 5/11, about 3.45.
  for (int kp = 9; kp >= 0; --kp) {
    if (ap >= kLowest[static_cast<std::size_t>(kp)]) {
      const int lowest = kLowest[static_cast<std::size_t>(kp)];
      const int next = kLowest[static_cast<std::size_t>(kp) + 1];
      return kp + static_cast<double>(ap - lowest) / (next - lowest);
    }
  }
  return 0;
}

}  // namespace orvane::weather
