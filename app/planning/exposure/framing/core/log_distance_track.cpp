/*
 * Maps distances to slider positions and back on a logarithmic scale, so equal movements multiply
 * the distance by equal factors; window bounds must be above 0.
 */
#include "planning/exposure/framing/core/log_distance_track.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

LogDistanceWindow logWindowAround(double value, double min, double max) {
  LogDistanceWindow window{std::clamp(value / 4, min, max), std::clamp(value * 4, min, max)};
  if (!(window.high > window.low)) window.high = window.low * 4;
  return window;
}

double logTrackPosition(const LogDistanceWindow& window, double value) {
  const double a = std::log(window.low);
  const double b = std::log(window.high);
  if (!(b > a)) return 0.5;
  // In a window of 5 to 80, the value 20 sits at ln 4 / ln 16 = 0.5.
  return std::clamp((std::log(std::clamp(value, window.low, window.high)) - a) / (b - a), 0.0, 1.0);
}

double logTrackValue(const LogDistanceWindow& window, double position) {
  const double a = std::log(window.low);
  return std::exp(a + position * (std::log(window.high) - a));
}

}  // namespace orvane::planning
