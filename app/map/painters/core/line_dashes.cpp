#include "map/painters/core/line_dashes.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {

using common::PlanePoint;

namespace {

PlanePoint along(PlanePoint a, PlanePoint b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

std::vector<DashPiece> lineDashes(PlanePoint from, PlanePoint to, double dash, double gap) {
  return polylineDashes({from, to}, dash, gap);
}

std::vector<DashPiece> polylineDashes(const std::vector<PlanePoint>& points, double dash, double gap) {
  std::vector<DashPiece> pieces;
  if (points.size() < 2 || !(dash > 0) || !(gap >= 0)) return pieces;
  // Phase along the pattern: inside a dash while phase < dash.
  double phase = 0;
  const double period = dash + gap;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const PlanePoint a = points[i];
    const PlanePoint b = points[i + 1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!(length > 0)) continue;
    double s = 0;
    while (s < length) {
      if (phase < dash) {
        const double end = std::min(length, s + (dash - phase));
        // A rest of the dash too small to move `s` ends the dash, or the loop would never end.
        if (!(end > s)) {
          phase = dash;
          continue;
        }
        pieces.push_back({along(a, b, s / length), along(a, b, end / length)});
        phase += end - s;
        s = end;
      } else {
        const double end = std::min(length, s + (period - phase));
        if (!(end > s)) {
          phase = 0;
          continue;
        }
        phase += end - s;
        s = end;
      }
      if (phase >= period - 1e-12) phase = 0;
    }
  }
  return pieces;
}

}  // namespace orvane::map
