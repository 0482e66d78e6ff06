#include "planning/skyglow/core/skyglow_strip.h"

#include <algorithm>

namespace orvane::planning {

namespace {

constexpr double kTopAltitude = 45;
// The Milky Way band may run a little above the top edge; beyond this it is left out.
constexpr double kHighestDrawn = 55;
constexpr double kFlatHorizon = 0.3;

}  // namespace

std::optional<StripPoint> skyglowStripPoint(double altitude, double azimuth, double width, double height) {
  if (!(altitude >= 0 && altitude <= kHighestDrawn)) return std::nullopt;
  return StripPoint{azimuth / 360 * width, height * (1 - altitude / kTopAltitude)};
}

bool stripShowsHorizon(const std::vector<double>& horizon) {
  return std::any_of(horizon.begin(), horizon.end(), [](double value) { return value > kFlatHorizon; });
}

}  // namespace orvane::planning
