/*
 * Draws a trail of longitude and latitude points into a plot area that DirectionPlotGeometry fits
 * to the given size and degree limits. paint and positionOf build that geometry from the same
 * inputs, so a position asked for from outside matches the pixel where the trail's dot lands.
 * Painting runs from back to front: background, grid, zero axes, longitude labels, trail, cursor,
 * end marks, latitude labels. Nothing is cached between calls; needsRepaint compares the text
 * size, data and limits of two painters.
 */
#include "weather/space_weather/ui/mag_direction_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"
#include "weather/cards/ui/card_chart_style.h"

namespace orvane::weather {
namespace {

// std::lround rounds halves away from zero, so 12.5 gives "13" and -0.4 gives "0" without a minus
// sign. The suffix goes through fromUtf8 because the degree sign takes more than one byte.
QString wholeDegrees(double value, const char* suffix) {
  return QString::number(std::lround(value)) + QString::fromUtf8(suffix);
}

void disc(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(centre, radius, radius);
}

}  // namespace

std::optional<QPointF> MagDirectionPainter::positionOf(const DirectionPoint& point, QSizeF size) const {
  const auto g = DirectionPlotGeometry::of(size.width(), size.height(), minLon, maxLon, minLat, maxLat);
  if (!g) return std::nullopt;
  return QPointF(g->xOf(point.lon), g->yOf(point.lat));
}

void MagDirectionPainter::paint(QPainter& painter, QSizeF size, const QWidget* context) const {
  const auto g = DirectionPlotGeometry::of(size.width(), size.height(), minLon, maxLon, minLat, maxLat);
  // An empty trail leaves the canvas blank, grid included. The front() and back() calls further
  // down rely on this check.
  if (!g || !points || points->empty()) return;
  const std::vector<DirectionPoint>& trail = *points;
  const double left = g->left, top = g->top, right = left + g->width, bottom = top + g->height;
  const auto at = [&](const DirectionPoint& p) { return QPointF(g->xOf(p.lon), g->yOf(p.lat)); };

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont font = cardChartFont(0.72 * fontSize, 400, context);
  const QFontMetricsF metrics(font);
  painter.setFont(font);

  painter.fillRect(QRectF(left, top, g->width, g->height), platform::ui::withAlpha(Qt::white, 0.05));
  painter.setPen(QPen(platform::ui::withAlpha(borderColour, 0.35), 0.6));
  // Five lines each way, both edges included: a height of 80 puts them at 0, 20, 40, 60 and 80
  // below the top. The product is a double before the division, so nothing is truncated.
  for (int j = 0; j <= 4; ++j) {
    const double y = top + g->height * j / 4;
    const double x = left + g->width * j / 4;
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
  }
  painter.setPen(QPen(platform::ui::withAlpha(dimTextColour, 0.4), 0.9));
  // A zero axis is drawn when its range contains 0; otherwise the line would belong outside the
  // plotted range.
  if (g->lonLo <= 0 && 0 <= g->lonHi) painter.drawLine(QPointF(g->xOf(0), top), QPointF(g->xOf(0), bottom));
  if (g->latLo <= 0 && 0 <= g->latHi) painter.drawLine(QPointF(left, g->yOf(0)), QPointF(right, g->yOf(0)));

  painter.setPen(dimTextColour);
  for (int j = 0; j <= 4; ++j) {
    const QString text = wholeDegrees(g->lonAt(j), "°");
    const double textWidth = metrics.horizontalAdvance(text);
    // Kept inside the plot's width; a label wider than the plot starts at its left.
    const double x = std::max(left, std::min(left + g->width * j / 4 - textWidth / 2, right - textWidth));
    // drawText takes the baseline, so adding the ascent puts the top of the text 2 px below the
    // plot.
    painter.drawText(QPointF(x, bottom + 2 + metrics.ascent()), text);
  }

  const std::size_t n = trail.size();
  for (std::size_t j = 0; j < n; ++j) {
    // f runs from 0 at the oldest point to 1 at the newest. With five points the middle one has f
    // = 0.5, hence radius 1.7 and opacity 0.54. A single point would divide 0 by 0, so it counts
    // as the newest.
    const double f = n > 1 ? static_cast<double>(j) / static_cast<double>(n - 1) : 1.0;
    disc(painter, at(trail[j]), 1.2 + f, platform::ui::withAlpha(colour, 0.18 + 0.72 * f));
  }
  disc(painter, at(trail.back()), 3.4, platform::ui::withAlpha(colour, 0.9));

  if (cursor) {
    const QPointF c = at(*cursor);
    // The label shows the reduced longitude, while the cross-hair keeps the stored one, which is
    // in the same coordinates as the trail.
    const QString label = QStringLiteral("Lon ") + wholeDegrees(reducedLongitude(cursor->lon), "°") +
                          QStringLiteral("  Lat ") + wholeDegrees(std::abs(cursor->lat), cursor->lat >= 0 ? "°N" : "°S");
    const double boxWidth = metrics.horizontalAdvance(label) + 12;
    const double boxHeight = metrics.height() + 6;
    // std::clamp needs its upper bound not below its lower one, which the inner max ensures when
    // the box is wider than the plot. With left 30, right 330, a box of 120 and the cursor at x =
    // 300, the box moves from 308 back to 210.
    const double boxLeft = std::clamp(c.x() + 8, left, std::max(left, right - boxWidth));
    const double boxTop = std::clamp(c.y() - 16, top, std::max(top, bottom - boxHeight));
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(Qt::black, 0.55));
    painter.drawRoundedRect(QRectF(boxLeft, boxTop, boxWidth, boxHeight), 6, 6);
    painter.setPen(textColour);
    painter.drawText(QPointF(boxLeft + 6, boxTop + 1.5 + metrics.ascent()), label);

    painter.setPen(QPen(platform::ui::withAlpha(colour, 0.28), 1));
    painter.drawLine(QPointF(c.x(), top), QPointF(c.x(), bottom));
    painter.drawLine(QPointF(left, c.y()), QPointF(right, c.y()));
    disc(painter, c, 3.8, textColour);
    disc(painter, c, 1.8, colour);
  }
  const QColor endMark = platform::ui::withAlpha(textColour, 0.45);
  disc(painter, at(trail.front()), 2.2, endMark);
  disc(painter, at(trail.back()), 2.2, endMark);

  painter.setPen(dimTextColour);
  for (int j = 0; j <= 4; ++j) {
    const double value = g->latAt(j);
    const QString text = wholeDegrees(std::abs(value), value >= 0 ? "°N" : "°S");
    const double y = top + g->height * j / 4;
    // The text ends 4 px left of the plot, which right-aligns the labels, and its line height is
    // centred on the grid line of the same j.
    painter.drawText(QPointF(left - 4 - metrics.horizontalAdvance(text), y - metrics.height() / 2 + metrics.ascent()),
                     text);
  }
  painter.restore();
}

// A newly allocated list counts as a change even when its points are equal, so a caller that wants
// to avoid a repaint must pass on the same pointers.
bool MagDirectionPainter::needsRepaint(const MagDirectionPainter& previous) const {
  return fontSize != previous.fontSize || points != previous.points || cursor != previous.cursor ||
         minLon != previous.minLon || maxLon != previous.maxLon || minLat != previous.minLat ||
         maxLat != previous.maxLat;
}

}  // namespace orvane::weather
