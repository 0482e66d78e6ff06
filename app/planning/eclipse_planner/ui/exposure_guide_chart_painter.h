#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/settings/core/exposure_priorities.h"

class QPainter;
class QPen;

namespace orvane::planning {

// A Catmull-Rom spline through the points (straight lines under 3 points).
QPainterPath smoothPathThrough(const std::vector<QPointF>& points);

// Strokes the path's contours in `dash`-long dashes `gap` apart.
void drawDashedPath(QPainter& painter, const QPainterPath& path, const QPen& pen, double dash = 5, double gap = 3);

// "HH:mm" of the instant in the display zone.
QString formatChartClock(std::int64_t timeMs);

// The series of one exposure subject: one EV per row, NaN for none.
struct ChartSubjectSeries {
  common::ExposureSubject subject = common::ExposureSubject::background;
  std::vector<double> evs;
};

// What the "Exposure over time" plot draws.
struct ExposureGuideChartInputs {
  std::vector<std::int64_t> rowTimesMs;
  std::vector<ChartSubjectSeries> subjectSeries;
  std::function<QColor(common::ExposureSubject)> subjectColour;
  QColor labelColour;
  QColor gridColour;
  std::vector<double> mainSeries;
  std::optional<std::vector<double>> bracketBottomSeries;
  QColor curveColour;
  std::optional<std::int64_t> selectedTimeMs;
  QColor selectionColour;
  std::optional<std::int64_t> peakTimeMs;
  std::vector<std::pair<std::int64_t, double>> measured;
  QColor measuredColour;
};

// Draws the plot into a canvas of `size`: grid, EV and clock labels, the
// subjects' curves, the planned curve dashed (bracket top and bottom with
// brackets on), the selection line, the measured trail and the peak ring.
// Nothing under 2 rows or without a value.
void paintExposureGuideChart(QPainter& painter, QSizeF size, const ExposureGuideChartInputs& inputs);

// The legend's dotted line sample across the box.
void paintLegendDash(QPainter& painter, QSizeF size, const QColor& colour);

}  // namespace orvane::planning
