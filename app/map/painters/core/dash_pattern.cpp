/*
 * Cuts a straight line into dashes; with the defaults, 20 px give 0–10 and 17–20.
 */
#include "map/painters/core/dash_pattern.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {

std::vector<ScreenSegment> dashPieces(PlanePoint from, PlanePoint to, double dash, double gap) {
  const double length = lengthOf(to - from);
  std::vector<ScreenSegment> dashes;
  // An infinite length would keep the loop from ending, and a zero length has no direction.
  if (!(length > 0) || !std::isfinite(length) || !(dash > 0) || gap < 0) return dashes;
  const PlanePoint u = (to - from) * (1 / length);
  for (double s = 0; s < length;) {
    const double e = std::min(s + dash, length);
    dashes.push_back({from + u * s, from + u * e});
    s = e + gap;
  }
  return dashes;
}

}  // namespace orvane::map
