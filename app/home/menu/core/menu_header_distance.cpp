#include "home/menu/core/menu_header_distance.h"

#include <cmath>
#include <cstdio>

namespace orvane::home {

std::string menuHeaderDistanceText(double metres) {
  char text[64];
  if (metres < 1000) {
    // 999.6 m reads "1000 m": the unit follows the distance, not its text.
    std::snprintf(text, sizeof text, "%.0f m", std::round(metres));
  } else if (metres < 10000) {
    // Halves round away from zero, as in the other editions' texts.
    std::snprintf(text, sizeof text, "%.1f km", std::round(metres / 100) / 10);
  } else {
    std::snprintf(text, sizeof text, "%.0f km", std::round(metres / 1000));
  }
  return text;
}

}  // namespace orvane::home
