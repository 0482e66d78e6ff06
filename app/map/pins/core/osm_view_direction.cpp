/*
 * Turns a clockwise view range into its middle bearing and a short label.
 */
#include "map/pins/core/osm_view_direction.h"

#include <cmath>

#include "base/angle_math.h"
#include "map/pins/core/aim_direction.h"

namespace orvane::map {

double viewDirectionCentre(double from, double to) {
  // The modulo carries a range across north: from 350 to 10 the sweep is 20, and 350 plus half of
  // it normalizes to 0.
  return base::normalizeDegrees(from + base::floorModulo(to - from, 360.0) / 2.0);
}

std::string osmViewDirectionText(double from, double to) {
  if (to - from >= 360.0) return "360\u00B0";
  const std::string point = compassPoint(viewDirectionCentre(from, to));
  const std::string start = std::to_string(std::lround(from));
  if (from == to) return point + " " + start + "\u00B0";
  return point + " " + start + "\u2013" + std::to_string(std::lround(to)) + "\u00B0";
}

}  // namespace orvane::map
