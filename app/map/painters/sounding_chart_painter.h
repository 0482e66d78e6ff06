#pragma once

#include <QSizeF>
#include <optional>
#include <vector>

#include "map/painters/core/sounding_chart_geometry.h"

class QPainter;

namespace orvane::map {

// The plot of the sounding view: Skew-T background lines (or upright
// isotherms in height mode), CAPE and CIN bands, cloud bars, the
// temperature and dew-point profiles, the parcel path and the picked height.
struct SoundingChartPainter {
  SoundingChartLayout layout;
  std::optional<double> selectedHeight{};  // m
  std::vector<SoundingPoint> parcelPath;
  std::vector<SoundingEnergyBand> energyBands;
  std::vector<std::vector<SoundingPoint>> moistAdiabats;

  // Paints the plot area in the current palette's colours.
  void paint(QPainter& painter, QSizeF size) const;
  // Every rebuild of the view repaints the chart.
  bool shouldRepaint(const SoundingChartPainter&) const { return true; }
};

}  // namespace orvane::map
