/*
 * Turns a terrain profile into canvas coordinates: sightLinePlot fixes the margins and the
 * vertical scale, and its plot feeds the sample positions and the height marks beside the edges.
 * Both end elevations count towards the scale, so the line of sight fits along with the terrain.
 * Canvas y grows downward, so a higher elevation has a smaller y.
 */
#include "map/painters/core/sight_line_profile_layout.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {

double SightLinePlot::y(double elevation) const { return bottom - (elevation - low) / range * (bottom - top); }

SightLinePlot sightLinePlot(const SightLineProfile& profile, double w, double h) {
  SightLinePlot plot;
  plot.left = 12;
  plot.top = 14;
  plot.right = w - 12;
  plot.bottom = h - 18;
  double lo = std::min(profile.cameraElevation, profile.sceneElevation);
  double hi = std::max(profile.cameraElevation, profile.sceneElevation);
  for (const SightLineSample& s : profile.points) {
    lo = std::min(lo, s.elevation);
    hi = std::max(hi, s.elevation);
  }
  // Heights from 100 to 200 give pad 12, low 88 and range 124; a flat profile gets pad 2 and range
  // 4, so y() has no zero divisor.
  const double pad = std::max(2.0, 0.12 * std::max(1.0, hi - lo));
  plot.low = lo - pad;
  plot.range = std::max(1.0, hi + pad - plot.low);
  return plot;
}

double sightLineSampleX(const SightLineProfile& profile, const SightLinePlot& plot, std::size_t index) {
  const std::size_t n = profile.points.size();
  double fraction = 0;
  // Guards the division; without a distance the samples spread evenly by index, and a lone one
  // sits at the left edge.
  if (profile.totalDistance > 0) {
    fraction = profile.points[index].distance / profile.totalDistance;
  } else if (n > 1) {
    fraction = static_cast<double>(index) / static_cast<double>(n - 1);
  }
  return plot.left + fraction * (plot.right - plot.left);
}

double heightMarkLabelMaxWidth(const SightLinePlot& plot) { return std::max(40.0, plot.right - plot.left - 40); }

std::optional<HeightMark> heightMarkLayout(const SightLinePlot& plot, double yA, double yB, bool rightSide,
                                           double labelWidth, double labelHeight) {
  HeightMark mark;
  mark.yA = yA;
  mark.yB = yB;
  mark.yLow = std::max(yA, yB);
  mark.yHigh = std::min(yA, yB);
  const double span = mark.yLow - mark.yHigh;
  // The negated test also turns away a NaN span.
  if (!(span >= 22)) return std::nullopt;
  mark.x = rightSide ? plot.right - 12 : plot.left + 12;
  mark.showLabel = span >= labelHeight + 8;
  const double left = rightSide ? mark.x - 7 - labelWidth : mark.x + 7;
  const double top = mark.yHigh + (span - labelHeight) / 2;
  // The clamps keep the label inside the plot even when it is wider than the space beside the mark.
  mark.labelTopLeft = {std::clamp(left, plot.left, std::max(plot.left, plot.right)),
                       std::clamp(top, plot.top, std::max(plot.top, plot.bottom - labelHeight))};
  return mark;
}

}  // namespace orvane::map
