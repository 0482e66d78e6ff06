/*
 * Paints a year of nightly visibility as filled areas on an hour scale, with the marks and labels
 * around them. The scale is derived first, since it fixes the pixels per hour for every curve;
 * then come background, areas, labels, dots, month axis and cursors, each over the last. The year
 * is held by reference and must outlive the painter.
 */
#include "planning/deep_sky/ui/annual_visibility_chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "planning/deep_sky/ui/heat_map_labels.h"

namespace orvane::planning {

namespace {

const QColor kMoonlessBlue = QColor::fromRgb(0x1C, 0x5C, 0xAB);

// Joins the points in order with straight lines; closing adds the edge from the last point back to
// the first, which the filled areas use and the outline does not.
QPainterPath pathThrough(const std::vector<std::pair<double, double>>& points, bool closed) {
  QPainterPath path;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const QPointF point(points[i].first, points[i].second);
    if (i == 0) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  if (closed) path.closeSubpath();
  return path;
}

}  // namespace

int AnnualVisibilityChartPainter::scaleHours() const {
  int largest = 0;
  for (const NightTargetDay& night : year.nights) largest = std::max(largest, usableMinutesOf(night));
  // Rounds up so that the longest night fits: 130 minutes give 3 hours, 90 give 2. The floor of 2
  // also covers a year without nights, where paint would otherwise divide by zero.
  return std::max(2, static_cast<int>(std::ceil(largest / 60.0)));
}

void AnnualVisibilityChartPainter::paint(QPainter& painter, QSizeF size) const {
  const common::ThemePalette& palette = common::currentPalette();
  const QColor dimText = common::toQColor(palette.dimText);
  const double h = chartHeight;
  const int hours = scaleHours();
  const double perHour = h / hours;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  QColor plot = dimText;
  plot.setAlphaF(0.08f);
  painter.fillRect(QRectF(axis.left, 0, axis.right - axis.left, h), plot);

  const NightValue total = [](const NightTargetDay& night) { return usableMinutesOf(night) / 60.0; };
  const NightValue moonless = [](const NightTargetDay& night) { return night.moonlessMinutes / 60.0; };
  painter.setPen(Qt::NoPen);
  painter.setBrush(common::toQColor(palette.moon));
  // The area for the whole usable time goes down first and the moonless one covers its lower part,
  // so what stays visible of the Moon's colour is the moonlit share.
  painter.drawPath(pathThrough(hoursAreaPoints(axis, h, year, total, perHour), true));
  painter.setBrush(kMoonlessBlue);
  painter.drawPath(pathThrough(hoursAreaPoints(axis, h, year, moonless, perHour), true));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(common::toQColor(palette.surface), 1));
  // A thin line in the surface colour along the top of the moonless area parts the two fills.
  painter.drawPath(pathThrough(hoursLinePoints(axis, h, year, moonless, perHour), false));

  const QFontMetricsF metrics(labelFont);
  if (showHourLabel) {
    const QString label = QString::number(hours) + hourSuffix;
    painter.setFont(labelFont);
    painter.setPen(dimText);
    // Text is placed by its baseline: one ascent down puts its top at the chart's top edge, and
    // subtracting the width ends it 4 px left of the axis.
    painter.drawText(QPointF(axis.left - 4 - metrics.horizontalAdvance(label), metrics.ascent()), label);
  }

  // New-moon dots just inside the left of their night's column.
  painter.setPen(Qt::NoPen);
  painter.setBrush(dimText);
  for (const int night : year.newMoonNights) {
    painter.drawEllipse(QPointF(nightBoundaryX(axis, night) + 0.5, h + 4), 1.8, 1.8);
  }
  painter.setBrush(Qt::NoBrush);
  // The dots reach down to h + 5.8, so the month axis starts just below them.
  drawMonthAxis(painter, axis, monthLabels, labelFont, h + 7, year.year);
  nightCursorsPainter(axis, h, planningNight, tonight, selectedNight).paint(painter, size);
  painter.restore();
}

}  // namespace orvane::planning
