#include "home/date_time/day_events/core/motion_direction.h"

#include <cmath>

namespace orvane::home {

double screenMotionAngle(double altitude1, double azimuth1, double altitude2, double azimuth2) {
  double wrapped = std::fmod(azimuth2 - azimuth1 + 540.0, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  const double azimuthStep = wrapped - 180.0;
  // Azimuth degrees shrink towards the zenith, so the horizontal step is
  // scaled by the cosine of the mean altitude.
  const double meanAltitude = (altitude1 + altitude2) / 2.0 * M_PI / 180.0;
  return std::atan2(-(altitude2 - altitude1), azimuthStep * std::cos(meanAltitude));
}

}  // namespace orvane::home
