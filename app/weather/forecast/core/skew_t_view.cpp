/*
 * Maps sounding levels and temperatures between the chart's scene and a panned, zoomed screen, and
 * lays out axis and marker labels. Screen input goes through `inverse` to the scale, and results
 * come back through `view`, so the two matrices have to stay a pair. Marker labels share one list
 * of placed rectangles, which each placement tests and then extends, so the order of the calls
 * decides which label keeps its preferred place.
 */
#include "weather/forecast/core/skew_t_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "map/surface/core/scale_length.h"

namespace orvane::weather {

using map::levelAtHeight;
using map::levelAtPressure;

using common::PlanePoint;

namespace {

constexpr double kFeetPerMetre = 3.28084;

}  // namespace

ViewMatrix ViewMatrix::inverted() const {
  const double det = m11 * m22 - m12 * m21;
  // The negated test also catches a NaN determinant, which a plain comparison with zero would let
  // through.
  if (!(std::abs(det) > 0) || !std::isfinite(det)) return {};
  ViewMatrix r;
  r.m11 = m22 / det;
  r.m12 = -m12 / det;
  r.m21 = -m21 / det;
  r.m22 = m11 / det;
  // Uses the inverse coefficients set just above, so it has to follow them. With a scale of 2 and
  // dx = 10, m11 becomes 0.5 and dx becomes -5, which takes screen x 30 back to scene x 10.
  r.dx = -(dx * r.m11 + dy * r.m21);
  r.dy = -(dx * r.m12 + dy * r.m22);
  return r;
}

double ViewMatrix::maxScale() const { return std::max(std::hypot(m11, m12), std::hypot(m21, m22)); }

bool ViewMatrix::isIdentity() const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0; }

double SkewTView::levelScreenY(const SoundingLevel& level) const {
  return view.map({scale.plotRect().left, scale.levelY(level)}).y;
}

std::optional<SoundingLevel> SkewTView::levelAtScreenY(double y) const {
  return scale.levelAtY(inverse.map({scale.plotRect().left, y}).y);
}

double SkewTView::temperatureScreenX(double temperature, double y) const {
  // The skew depends on the scene height, so y is taken back to the scene first. The x of 0 has no
  // influence as long as the view has no m12 term.
  const double sceneY = inverse.map({0, y}).y;
  return view.map({scale.temperatureX(temperature, sceneY), sceneY}).x;
}

double SkewTView::temperatureAtScreenPoint(PlanePoint point) const {
  const PlanePoint scene = inverse.map(point);
  const PlotRect& r = scale.plotRect();
  // The position across the plot becomes a share of the temperature range, then the skew at that
  // height is taken off in degrees.
  return scale.temperatureMin() +
         (scene.x - r.left) / (r.right - r.left) * (scale.temperatureMax() - scale.temperatureMin()) -
         scale.skewOffset(scene.y);
}

std::optional<PlanePoint> SkewTView::markerPoint(std::optional<double> pressure) const {
  if (!pressure) return std::nullopt;
  const auto level = levelAtPressure(scale.levels(), *pressure);
  if (!level) return std::nullopt;
  const PlotRect& r = scale.plotRect();
  const double y = levelScreenY(*level);
  // The small tolerance keeps a level on the plot's edge despite rounding; the clamp below then
  // puts its y back inside.
  if (!(r.top - 0.01 <= y && y <= r.bottom + 0.01)) return std::nullopt;
  return PlanePoint{temperatureScreenX(level->temperature, y), std::clamp(y, r.top, r.bottom)};
}

std::vector<SoundingLevel> SkewTView::axisLabelLevels(double minSpacing, bool usUnits) const {
  const PlotRect& r = scale.plotRect();
  const auto top = levelAtScreenY(r.top);
  const auto bottom = levelAtScreenY(r.bottom);
  if (!top || !bottom) return {};
  const auto axisValue = [&](const SoundingLevel& level) {
    return scale.skew() ? level.pressure : usUnits ? level.height * kFeetPerMetre : level.height;
  };
  // Pressure falls towards the top while height rises, so either edge can hold the smaller value.
  const double lo = std::min(axisValue(*top), axisValue(*bottom));
  const double hi = std::max(axisValue(*top), axisValue(*bottom));
  if (hi <= lo) return {*top};
  const double count = r.height() / minSpacing;
  // A 400 px plot with 40 px spacing gives a count of 10, so 1000 to 200 hPa asks for a step near
  // 80. The floor of 2 keeps the step bounded on a very short plot.
  const double step = map::niceStep((hi - lo) / std::max(count, 2.0));
  struct Candidate {
    SoundingLevel level;
    bool edge = false;
  };
  // The edges go in first so that the stable sort keeps them ahead of a step at the same y.
  std::vector<Candidate> candidates{{*top, true}, {*bottom, true}};
  for (double v = std::ceil(lo / step) * step; v < hi; v += step) {
    const auto level = scale.skew() ? levelAtPressure(scale.levels(), v)
                                    : levelAtHeight(scale.levels(), usUnits ? v / kFeetPerMetre : v);
    if (level) candidates.push_back({*level, false});
  }
  std::stable_sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
    return levelScreenY(a.level) < levelScreenY(b.level);
  });
  const double bottomY = levelScreenY(*bottom);
  std::vector<SoundingLevel> kept;
  double lastY = 0;
  for (const Candidate& candidate : candidates) {
    const double y = levelScreenY(candidate.level);
    if (!(r.top - 0.01 <= y && y <= r.bottom + 0.01)) continue;
    // A step too near the bottom gives way here; otherwise the spacing test below would drop the
    // bottom edge in its favour.
    if (!candidate.edge && y > bottomY - minSpacing) continue;
    if (!kept.empty() && y - lastY < minSpacing) continue;
    kept.push_back(candidate.level);
    lastY = y;
  }
  return kept;
}

bool overlapsPlacedLabel(const std::vector<LabelRect>& placed, PlanePoint origin, double width, double height) {
  // Rectangles stored by placeMarkerLabel are already grown by 3, so two labels need 6 px between
  // them. Its moves of h + 7 leave 7 px, just enough to clear a label of the same height.
  const LabelRect g = LabelRect{origin.x, origin.y, width, height}.grown(3);
  return std::any_of(placed.begin(), placed.end(), [&](const LabelRect& r) {
    return r.x + r.width > g.x && g.x + g.width > r.x && r.y + r.height > g.y && g.y + g.height > r.y;
  });
}

MarkerLabelPlacement placeMarkerLabel(std::vector<LabelRect>& placed, const PlotRect& plot, PlanePoint point,
                                      double w, double h) {
  const double x = (plot.left + plot.right) / 2 - w / 2;
  const double lowest = plot.top;
  // Keeps the clamp bounds in order when the label is taller than the plot.
  const double highest = std::max(plot.top, plot.bottom - h);
  const auto overlaps = [&](double y) { return overlapsPlacedLabel(placed, {x, y}, w, h); };
  double y = std::clamp(point.y - h - 4, lowest, highest);
  while (overlaps(y)) {
    if (y - h - 7 < plot.top) break;
    y -= h + 7;
  }
  // The place below is taken only if it is free; failing that, the label stays where the upward
  // search ended, even if it overlaps.
  if (overlaps(y)) {
    double below = std::clamp(point.y + 5, lowest, highest);
    while (overlaps(below)) {
      // This sum is the bottom edge of the next candidate, so the search stops before leaving the
      // plot.
      if (below + 2 * h + 7 > plot.bottom) break;
      below += h + 7;
    }
    if (!overlaps(below)) y = below;
  }
  const LabelRect label{x, y, w, h};
  placed.push_back(label.grown(3));
  MarkerLabelPlacement placement{label};
  // With point.y = 100 and h = 16 the label starts at 80 and needs no leader. Pushed up once it
  // sits at 57, and the leader runs from 100 to its lower edge at 73.
  if (std::abs(y + h + 4 - point.y) > 1) placement.leader = std::pair(point.y, y <= point.y ? y + h : y);
  return placement;
}

std::vector<std::pair<double, double>> markerLineDashes(double left, double right) {
  std::vector<std::pair<double, double>> dashes;
  // The last dash is cut at the right end: 0 to 24 gives 0–6, 10–16 and 20–24.
  for (double x = left; x < right; x += 10) dashes.push_back({x, std::min(x + 6, right)});
  return dashes;
}

}  // namespace orvane::weather
