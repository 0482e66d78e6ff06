#pragma once

#include <optional>
#include <vector>

namespace orvane::home {

struct ChartPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct ChartRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

// The y of an altitude (degrees, +90 at the top) in a chart `height` px tall
// with 4 px above and below the plot.
double chartAltitudeY(double altitude, double height);

// A curve cut at the horizon: the contours (polylines) above it and below it.
struct HorizonSplit {
  std::vector<std::vector<ChartPoint>> above;
  std::vector<std::vector<ChartPoint>> below;
};

// Splits the sampled curve at `horizonY`. A missing point breaks the curve;
// a segment crossing the horizon is cut at the crossing, and each piece goes
// below when its mid-point is below the horizon (y greater), else above. A
// point exactly on the horizon counts as above.
HorizonSplit splitAtHorizon(const std::vector<std::optional<ChartPoint>>& points, double horizonY);

// The dashes along a contour: `dash` px long, one starting every `period` px,
// the last cut at the contour's end.
std::vector<std::vector<ChartPoint>> dashContour(const std::vector<ChartPoint>& contour, double dash, double period);

// A marker label at its first place, moved clear of `avoid` (grown by 2 px)
// when it overlaps it: just above (its bottom 2 px over the area's top) or
// just below (its top 2 px under the area's bottom), whichever is nearer,
// above on a tie. A non-finite coordinate counts as overlapping.
ChartRect placeLabelClear(const ChartRect& label, const std::optional<ChartRect>& avoid);

}  // namespace orvane::home
