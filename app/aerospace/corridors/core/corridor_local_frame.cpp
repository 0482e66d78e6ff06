/*
 * Measures points on a flat plane centred on a section; the constructor does the trigonometry
 * once, for offsetOf to reuse.
 */
#include "aerospace/corridors/core/corridor_local_frame.h"

#include <cmath>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "base/angle_math.h"

namespace orvane::aerospace {

CorridorLocalFrame::CorridorLocalFrame(const CorridorSection& section)
    : latitude_(section.latitude),
      longitude_(section.longitude),
      kmPerRadianEast_(kCorridorEarthRadiusKm * std::cos(base::toRadians(section.latitude))),
      sinBearing_(std::sin(section.bearing)),
      cosBearing_(std::cos(section.bearing)) {}

CorridorLocalOffset CorridorLocalFrame::offsetOf(double latitude, double longitude) const {
  // std::fmod keeps the dividend's sign, hence the correction below. From 179 to -179 degrees:
  // -358 + 540 = 182, less 180 gives 2 degrees east.
  double deltaLongitude = std::fmod(longitude - longitude_ + 540, 360.0);
  if (deltaLongitude < 0) deltaLongitude += 360;
  deltaLongitude -= 180;
  const double x = base::toRadians(deltaLongitude) * kmPerRadianEast_;
  const double y = base::toRadians(latitude - latitude_) * kCorridorEarthRadiusKm;
  return {x * sinBearing_ + y * cosBearing_, x * cosBearing_ - y * sinBearing_};
}

}  // namespace orvane::aerospace
