/*
 * Stateless rules that turn camera angles, seconds and shot counts into a yes or no, or a short
 * text.
 */
#include "map/overlays/map_chrome/core/map_chrome_rules.h"

#include <cmath>
#include <cstdio>

namespace orvane::map {

bool mapIsTurned(double bearingDegrees, double tiltDegrees) {
  return std::abs(bearingDegrees) > 0.5 || std::abs(tiltDegrees) > 0.5;
}

std::string heldShutterText(long long elapsedSeconds) {
  const long long s = elapsedSeconds < 0 ? 0 : elapsedSeconds;
  char text[32];
  // 75 s gives "1:15" and 3725 s gives "1:02:05".
  if (s < 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
  }
  return text;
}

std::string intervalShotsText(int taken, std::optional<int> planned) {
  // A plan below 1 counts as no plan: 7 shots of 20 give "7/20", 7 of 0 give "7".
  if (planned && *planned >= 1) return std::to_string(taken) + "/" + std::to_string(*planned);
  return std::to_string(taken);
}

}  // namespace orvane::map
