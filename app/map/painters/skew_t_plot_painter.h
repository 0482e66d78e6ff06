#pragma once

#include <QColor>
#include <QPen>
#include <QSizeF>
#include <optional>
#include <vector>

#include "map/painters/core/sounding_chart_geometry.h"

class QPainter;

namespace orvane::map {

// The diagram of the sounding view, in scene coordinates inside its zoomable
// layer: Skew-T reference lines (dry and moist adiabats, mixing-ratio lines)
// or upright isotherms in height mode, the CAPE and CIN slices, cloud bars,
// the temperature and dew-point profiles, the parcel path and the picked height.
struct SkewTPlotPainter {
  SoundingPlotScale scale;
  std::optional<double> selectedHeight{};  // m
  std::vector<std::vector<SoundingPoint>> moistAdiabats;

  // Paints the plot in the current palette's colours.
  void paint(QPainter& painter, QSizeF size) const;
  // Every rebuild of the view repaints the diagram.
  bool shouldRepaint(const SkewTPlotPainter&) const { return true; }

  // A curve of (pressure, temperature) points through the scale, 0.7 px at
  // 35 % opacity; dashed 2 on 4. The pen lifts where a point has no level.
  void drawReferenceCurve(QPainter& painter, const std::vector<SoundingPoint>& curve, const QColor& colour,
                          bool dashed = false) const;
};

// Draws each piece of a path as dashes of `dash` px every `dash + gap` px,
// each dash started afresh.
void drawDashedPath(QPainter& painter, const std::vector<std::vector<common::PlanePoint>>& path, const QPen& pen,
                    double dash = 4, double gap = 3);

}  // namespace orvane::map
