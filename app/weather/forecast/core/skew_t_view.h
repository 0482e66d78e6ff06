#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "common/geo/web_mercator.h"
#include "map/painters/core/sounding_chart_geometry.h"

namespace orvane::weather {

using map::PlotRect;
using map::SoundingLevel;
using map::SoundingPlotScale;

// A 2-D affine matrix in the row-vector convention of a canvas transform:
// x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct ViewMatrix {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  common::PlanePoint map(common::PlanePoint p) const { return {m11 * p.x + m21 * p.y + dx, m12 * p.x + m22 * p.y + dy}; }
  // The inverse; the identity for a singular matrix.
  ViewMatrix inverted() const;
  // The larger of the two axis scales.
  double maxScale() const;
  bool isIdentity() const;
};

// The sounding's scale under one pan/zoom state of the zoomable chart.
struct SkewTView {
  SoundingPlotScale scale;
  ViewMatrix view;     // scene → screen
  ViewMatrix inverse;  // screen → scene

  SkewTView(SoundingPlotScale scale, ViewMatrix view) : scale(std::move(scale)), view(view), inverse(view.inverted()) {}

  double levelScreenY(const SoundingLevel& level) const;
  std::optional<SoundingLevel> levelAtScreenY(double y) const;
  double temperatureScreenX(double temperature, double y) const;
  double temperatureAtScreenPoint(common::PlanePoint point) const;
  // The screen point of a level's temperature at a pressure; none for a
  // missing pressure, one outside the column or a point more than 0.01 px
  // above or below the plot.
  std::optional<common::PlanePoint> markerPoint(std::optional<double> pressure) const;

  // The levels that get labels and grid lines, in screen order from the top:
  // the two edge levels and the nice steps of pressure (Skew-T) or of height
  // in display units (feet when `usUnits`), at least `minSpacing` px apart.
  std::vector<SoundingLevel> axisLabelLevels(double minSpacing, bool usUnits) const;
};

// A label rectangle: origin and size, logical pixels.
struct LabelRect {
  double x = 0, y = 0, width = 0, height = 0;
  LabelRect grown(double by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
};

// True when the label at `origin` of `width` × `height`, grown by 3, overlaps
// a placed rectangle (touching edges do not overlap).
bool overlapsPlacedLabel(const std::vector<LabelRect>& placed, common::PlanePoint origin, double width, double height);

// Where a marker's label goes: centred on the plot, 4 px above its line
// unless placed labels push it up or, failing that, below; with a vertical
// leader (fromY to toY at the plot's centre) when it does not sit right above.
struct MarkerLabelPlacement {
  LabelRect label;
  std::optional<std::pair<double, double>> leader{};
};

// Places a label of `width` × `height` for a marker at `point` and adds it,
// grown by 3, to `placed`.
MarkerLabelPlacement placeMarkerLabel(std::vector<LabelRect>& placed, const PlotRect& plot, common::PlanePoint point,
                                      double width, double height);

// The dashes of a marker line across the plot at one height: 6 px every 10 px.
std::vector<std::pair<double, double>> markerLineDashes(double left, double right);

}  // namespace orvane::weather
