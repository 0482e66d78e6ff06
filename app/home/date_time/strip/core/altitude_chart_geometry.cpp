/*
 * Works out, in plain pixel coordinates with y growing downwards, where the altitude chart's parts
 * go. Altitudes become y values, a sampled curve is cut at the horizon into contours, a contour is
 * chopped into dashes, and a label is moved off an area. The functions share no state; the
 * contours from the split have the form the dash function takes.
 */
#include "home/date_time/strip/core/altitude_chart_geometry.h"

#include <cmath>

namespace orvane::home {

// At height 75 the plot is 67 px, so +90 gives 4, 0 gives 37.5 and -90 gives 71. Altitudes are not
// clamped.
double chartAltitudeY(double altitude, double height) {
  const double plot = height - 8;
  return 4 + (1 - (altitude + 90) / 180) * plot;
}

namespace {

// One of the two paths of a split, with its last end point.
struct PathBuilder {
  std::vector<std::vector<ChartPoint>>* contours;
  std::optional<ChartPoint> last;

  // Extends the current contour only when the segment starts exactly where the last one ended;
  // otherwise a new contour begins, as when the curve returns to this side after a spell on the
  // other.
  void add(ChartPoint from, ChartPoint to) {
    if (!last || !(*last == from)) contours->push_back({from});
    contours->back().push_back(to);
    last = to;
  }
};

}  // namespace

HorizonSplit splitAtHorizon(const std::vector<std::optional<ChartPoint>>& points, double horizonY) {
  HorizonSplit split;
  PathBuilder above{&split.above, std::nullopt};
  PathBuilder below{&split.below, std::nullopt};
  const auto segment = [&](ChartPoint p, ChartPoint q) {
    const double midY = (p.y + q.y) / 2;
    (midY > horizonY ? below : above).add(p, q);
  };
  std::optional<ChartPoint> previous;
  for (const std::optional<ChartPoint>& point : points) {
    if (!point) {
      // All three are cleared, so no segment bridges the gap and the curve resumes in a new
      // contour even at the same point.
      previous.reset();
      above.last.reset();
      below.last.reset();
      continue;
    }
    if (previous) {
      const ChartPoint p = *previous;
      const ChartPoint q = *point;
      const bool pAbove = p.y <= horizonY;
      const bool qAbove = q.y <= horizonY;
      if (pAbove != qAbove) {
        // The two ends lie on different sides, so q.y - p.y cannot be zero. From (0, 30) to (10,
        // 50) with the horizon at 37.5, the cut is at x = 3.75.
        const ChartPoint c{p.x + (q.x - p.x) * (horizonY - p.y) / (q.y - p.y), horizonY};
        segment(p, c);
        segment(c, q);
      } else {
        segment(p, q);
      }
    }
    previous = point;
  }
  return split;
}

std::vector<std::vector<ChartPoint>> dashContour(const std::vector<ChartPoint>& contour, double dash, double period) {
  std::vector<std::vector<ChartPoint>> dashes;
  if (contour.size() < 2 || !(dash > 0) || !(period > 0)) return dashes;
  // Arc length at each vertex.
  std::vector<double> lengths{0};
  for (std::size_t i = 1; i < contour.size(); ++i) {
    lengths.push_back(lengths.back() + std::hypot(contour[i].x - contour[i - 1].x, contour[i].y - contour[i - 1].y));
  }
  const double total = lengths.back();
  // The point at arc length s, on the segment that starts at vertex i.
  const auto pointAt = [&](std::size_t i, double s) {
    const double span = lengths[i + 1] - lengths[i];
    const double f = span > 0 ? (s - lengths[i]) / span : 0;
    return ChartPoint{contour[i].x + (contour[i + 1].x - contour[i].x) * f,
                      contour[i].y + (contour[i + 1].y - contour[i].y) * f};
  };
  // Starts only increase, so the segment index never moves back. Each dash scans ahead with its
  // own index, since a dash longer than the period overlaps the next one.
  std::size_t segment = 0;
  for (double start = 0; start < total; start += period) {
    const double end = std::min(start + dash, total);
    while (segment + 2 < lengths.size() && lengths[segment + 1] <= start) ++segment;
    std::vector<ChartPoint> piece{pointAt(segment, start)};
    std::size_t i = segment;
    // Vertices strictly inside the dash are kept, so it bends with the contour instead of cutting
    // the corner.
    while (i + 2 < lengths.size() && lengths[i + 1] < end) {
      ++i;
      piece.push_back(contour[i]);
    }
    piece.push_back(pointAt(i, end));
    dashes.push_back(std::move(piece));
  }
  return dashes;
}

ChartRect placeLabelClear(const ChartRect& label, const std::optional<ChartRect>& avoid) {
  if (!avoid) return label;
  const double left = avoid->left - 2;
  const double top = avoid->top - 2;
  const double right = avoid->right() + 2;
  const double bottom = avoid->bottom() + 2;
  // Written so that any NaN makes a separation test false, and so counts as overlap.
  const bool separated = label.right() <= left || label.left >= right || label.bottom() <= top || label.top >= bottom;
  if (separated) return label;
  // With the area from 20 to 30 and a 12 px label at 25, up is 6 (19 away) and down is 32 (7
  // away), so down wins.
  ChartRect up = label;
  up.top = avoid->top - 2 - label.height;
  ChartRect down = label;
  down.top = avoid->bottom() + 2;
  const double upDistance = std::abs(up.top - label.top);
  const double downDistance = std::abs(down.top - label.top);
  return downDistance < upDistance ? down : up;
}

}  // namespace orvane::home
