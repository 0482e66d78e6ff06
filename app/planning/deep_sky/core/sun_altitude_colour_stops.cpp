/*
 * Blends between the two stops around a Sun altitude. The search relies on the stops being sorted
 * from high to low.
 */
#include "planning/deep_sky/core/sun_altitude_colour_stops.h"

#include "common/sky/core/lerp_color_linear.h"

namespace orvane::planning {

std::uint32_t twilightRampColour(double sunAltitude) {
  if (sunAltitude >= 0) return sunAltitudeColourStops.front().colour;
  for (std::size_t i = 1; i < sunAltitudeColourStops.size(); ++i) {
    const SunAltitudeColourStop& stop = sunAltitudeColourStops[i];
    if (stop.altitude <= sunAltitude) {
      const SunAltitudeColourStop& above = sunAltitudeColourStops[i - 1];
      // For −4° the stops are −3 and −6, so the weight is 1/3 towards the lower one.
      return common::lerpColorLinear(above.colour, stop.colour,
                                     (above.altitude - sunAltitude) / (above.altitude - stop.altitude));
    }
  }
  return sunAltitudeColourStops.back().colour;
}

}  // namespace orvane::planning
