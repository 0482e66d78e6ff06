#include "viewfinder/scene/core/eclipse_dimming.h"

#include <algorithm>
#include <cmath>

#include "viewfinder/scene/core/scene_lighting.h"

namespace orvane::viewfinder {

EclipseDimming eclipseDimmingOf(double sunAltitude, double sunRadius, double moonRadius, double separation) {
  // A Sun below the horizon lights nothing the Moon could hide; NaN counts so too.
  if (!(sunAltitude >= -1)) return {};
  const double rs = sunRadius, rm = moonRadius, s = separation;
  const double f = discOverlapFraction(rs, rm, s);
  const bool total = rs <= rm && s <= rm - rs;
  const bool annular = rs > rm && s <= rs - rm;
  double darkness = 0;
  if (total) {
    darkness = 1;
  } else if (annular) {
    darkness = 0.72;
  } else {
    const double e = std::clamp(f, 0.0, 1.0);
    darkness = e == 1 ? 1 : std::pow(e, 5);
  }
  return {f, total, annular, std::clamp(darkness, 0.0, 1.0)};
}

double lunarEclipseBrightness(double moonIllumination, double axisDistance, double umbraRadius, double penumbraRadius) {
  if (!(moonIllumination >= 99)) return 1;
  // How deep the Moon's disc (radius 1) sits in each shadow: 0 outside, 1 wholly in.
  const auto depth = [axisDistance](double radius) { return std::clamp((radius + 1 - axisDistance) / 2, 0.0, 1.0); };
  return std::clamp(1 - 0.78 * depth(umbraRadius) - 0.17 * depth(penumbraRadius), 0.05, 1.0);
}

}  // namespace orvane::viewfinder
