#include "user_data/marker_editor/core/dimension_diagram_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::user_data {
namespace {

// A value counts as "above 0" here also when it is not a number, so that an
// unreadable entry still draws the floating form rather than collapsing it.
bool aboveZeroOrNaN(double value) { return value > 0 || std::isnan(value); }

}  // namespace

DimensionDiagramLayout dimensionDiagramLayout(std::optional<double> objectHeight, std::optional<double> bottomValue,
                                              bool fromSeaLevel, bool cameraPosition, double width, double height) {
  DimensionDiagramLayout layout;
  layout.objectHeight = cameraPosition ? 0 : (objectHeight && *objectHeight > 0 ? *objectHeight : 5);
  layout.bottom = bottomValue.value_or(5);
  layout.seaLevelY = height - 12;
  layout.topMargin = 0.12 * height;
  layout.centreX = 0.4 * width;
  const double h = layout.objectHeight;
  const double S = layout.seaLevelY;
  const double T = layout.topMargin;
  if (!fromSeaLevel) {
    const double G = 0.62 * height;
    const double b = layout.bottom;
    double rise = 0;
    if (cameraPosition) {
      if (aboveZeroOrNaN(b)) rise = (G - T) * 0.55;
    } else if (aboveZeroOrNaN(b + h)) {
      rise = b / (b + h) * (G - T);
    }
    layout.groundY = G;
    layout.baseY = G - rise;
    layout.topY = T;
  } else {
    const double e = bottomValue.value_or(0);
    const double top = e + h;
    const double k = (S - T) / std::max(std::max(top, h), 1.0);
    const bool raised = aboveZeroOrNaN(e);
    layout.baseY = raised ? S - k * e : S;
    layout.groundY = raised ? std::min(S - 3, layout.baseY + (S - layout.baseY) * 0.5) : S;
    layout.topY = S - top * k;
  }
  layout.floating = std::abs(layout.baseY - layout.groundY) > 1.5;
  return layout;
}

double dimensionBlockWidth(const DimensionDiagramLayout& layout, std::optional<double> areaDiameter, double width) {
  const double pixels = std::abs(layout.baseY - layout.topY);
  const double h = layout.objectHeight;
  const double perMetre = h > 0 ? pixels / h : 0;
  const double footprint = areaDiameter && *areaDiameter > 0 ? *areaDiameter : h;
  // On canvases too narrow for both limits the lower one wins, so the block stays visible.
  return std::max(6.0, std::min(perMetre * footprint, 0.42 * width));
}

double cameraAreaSpan(const DimensionDiagramLayout& layout, double areaDiameter, double width) {
  const double b = layout.bottom;
  const double perMetre = layout.floating && b > 0 ? std::abs(layout.groundY - layout.baseY) / b : 0;
  if (!(perMetre > 0)) return 0.24 * width;
  return std::max(14.0, std::min(perMetre * areaDiameter, 0.44 * width));
}

std::optional<SideSilhouette> SideSilhouette::of(const std::vector<double>& vertices, double modelRotation,
                                                 double left, double top, double right, double bottom) {
  if (vertices.size() < 3) return std::nullopt;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double minX = kInf, maxX = -kInf, minY = kInf, maxY = -kInf, minZ = kInf, maxZ = -kInf;
  const std::size_t count = vertices.size() / 3;
  for (std::size_t i = 0; i < count; ++i) {
    minX = std::min(minX, vertices[3 * i]);
    maxX = std::max(maxX, vertices[3 * i]);
    minY = std::min(minY, vertices[3 * i + 1]);
    maxY = std::max(maxY, vertices[3 * i + 1]);
    minZ = std::min(minZ, vertices[3 * i + 2]);
    maxZ = std::max(maxZ, vertices[3 * i + 2]);
  }
  SideSilhouette view;
  // Seen across its longer horizontal extent, so the side shown is the wide one.
  const double theta = ((maxX - minX >= maxY - minY) ? 0.0 : 90.0) + modelRotation;
  view.cosine_ = std::cos(theta * std::numbers::pi / 180);
  view.sine_ = std::sin(theta * std::numbers::pi / 180);
  double horizontalMin = kInf, horizontalMax = -kInf;
  for (std::size_t i = 0; i < count; ++i) {
    const double along = vertices[3 * i] * view.cosine_ + vertices[3 * i + 1] * view.sine_;
    horizontalMin = std::min(horizontalMin, along);
    horizontalMax = std::max(horizontalMax, along);
  }
  view.horizontalMin_ = horizontalMin;
  view.horizontalSpan_ = std::max(horizontalMax - horizontalMin, 0.000001);
  view.zMin_ = minZ;
  view.zSpan_ = std::max(maxZ - minZ, 0.000001);
  view.left_ = left;
  view.top_ = top;
  view.right_ = right;
  view.bottom_ = bottom;
  return view;
}

DiagramPoint SideSilhouette::project(double x, double y, double z) const {
  const double along = x * cosine_ + y * sine_;
  return {left_ + (along - horizontalMin_) / horizontalSpan_ * (right_ - left_),
          bottom_ - (z - zMin_) / zSpan_ * (bottom_ - top_)};
}

bool originMarkerShown(DiagramPoint point, double width, double height) {
  return point.x >= -10 && point.x <= width + 10 && point.y >= -10 && point.y <= height + 10;
}

}  // namespace orvane::user_data
