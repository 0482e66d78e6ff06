#include "astronomy/engine/sky_line_tilt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/angle_math.h"

namespace orvane::astro {

double skyLineTilt(const SkyPoint& reference, const SkyPoint& a, const SkyPoint& b) {
  constexpr double kOffChart = std::numeric_limits<double>::max();
  if (a.altitude() == kOffChart || b.altitude() == kOffChart) return kOffChart;
  const double lo = std::min(a.azimuth(), b.azimuth());
  const double hi = std::max(a.azimuth(), b.azimuth());
  const double wrap = reference.azimuth() < lo || reference.azimuth() > hi ? 360.0 : 0.0;
  const double dAz = a.azimuth() - wrap - b.azimuth();
  if (dAz == 0.0) return 90.0;
  double tilt = base::atanDegrees((a.altitude() - b.altitude()) / dAz);
  if (tilt < 0.0) tilt += 180.0;
  return tilt;
}

}  // namespace orvane::astro
