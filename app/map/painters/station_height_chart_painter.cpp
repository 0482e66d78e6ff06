/*
 * Draws a station's height over a time window as a line chart with its axes. Samples outside the
 * window are dropped first, the rest set the height axis, and two local mappings turn time and
 * height into x and y for everything drawn after that. Grid and ticks come before the height line,
 * the now line and the selection lie above it, and the frame and the title close the drawing. With
 * fewer than two samples in the window nothing is painted at all.
 */
#include "map/painters/station_height_chart_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "map/painters/core/station_height_chart_geometry.h"

namespace orvane::map {

namespace {

QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(colour.alphaF() * opacity);
  return colour;
}

}  // namespace

// The samples are compared by pointer, so new data must come in a new vector to be noticed. The
// tick formatter is left out because std::function objects cannot be compared with each other.
bool StationHeightChartPainter::shouldRepaint(const StationHeightChartPainter& old) const {
  return baseFontSize != old.baseFontSize || samples != old.samples || windowStart != old.windowStart ||
         windowEnd != old.windowEnd || selected != old.selected || now != old.now || grid != old.grid ||
         line != old.line || labels != old.labels || accent != old.accent || background != old.background ||
         nowLine != old.nowLine ||
         axisTitle != old.axisTitle;
}

void StationHeightChartPainter::paint(QPainter& painter, QSizeF size) const {
  if (!samples || samples->size() < 2) return;
  std::vector<std::size_t> visible;
  for (std::size_t i = 0; i < samples->size(); ++i) {
    const auto& t = (*samples)[i].time;
    // Both tests use only the less-than operator, and negating them keeps samples lying exactly on
    // either end.
    if (!(t < windowStart) && !(windowEnd < t)) visible.push_back(i);
  }
  if (visible.size() < 2) return;

  const HeightChartPlot plot = heightChartPlot(size.width(), size.height());
  const double labelSize = 0.72 * baseFontSize;
  // Starting from opposite infinities lets the first visible sample set both bounds.
  double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
  for (const std::size_t i : visible) {
    lowest = std::min(lowest, (*samples)[i].heightKm);
    highest = std::max(highest, (*samples)[i].heightKm);
  }
  const HeightChartAxis axis = heightChartAxis(lowest, highest, plot.height(), labelSize);
  const double startMs = static_cast<double>(windowStart.millisecondsSinceEpoch());
  // At least 1 ms, so an empty window cannot cause a division by zero in xOf.
  const double spanMs = std::max(static_cast<double>(windowEnd.millisecondsSinceEpoch()) - startMs, 1.0);
  auto xOf = [&](const base::DateTime& t) {
    return plot.left + (static_cast<double>(t.millisecondsSinceEpoch()) - startMs) / spanMs * plot.width();
  };
  auto yOf = [&](double h) {
    // y grows downwards, so heights are subtracted from the bottom: on an axis from 10 to 20, a
    // height of 15 lands halfway up. The 0.001 floor guards against an axis without extent.
    return plot.bottom - (h - axis.minimum) / std::max(axis.maximum - axis.minimum, 0.001) * plot.height();
  };

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  // Qt takes whole pixels above zero here: a base size of 14 gives 10.08, rounded to 10, and tiny
  // sizes stop at 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(labelSize))));
  painter.setFont(font);
  const QFontMetricsF metrics(font);

  // Height grid with labels ending 6 px left of the plot.
  painter.setPen(QPen(grid, 0.7));
  // The half-step margin keeps the topmost line when repeated adding ends slightly above the
  // maximum through rounding.
  for (double h = axis.minimum; h <= axis.maximum + axis.step / 2; h += axis.step) {
    const double y = yOf(h);
    painter.setPen(QPen(grid, 0.7));
    painter.drawLine(QPointF(plot.left, y), QPointF(plot.right, y));
    const QString text = QString::number(h, 'f', axis.decimals);
    painter.setPen(labels);
    const double w = metrics.horizontalAdvance(text);
    painter.drawText(QPointF(plot.left - 6 - w, y + metrics.ascent() / 2 - 1), text);
  }

  // Time ticks at equal steps of the window.
  const int intervals = heightChartTimeIntervals(plot.width());
  // One tick more than there are intervals, since both ends of the window get one.
  for (int k = 0; k <= intervals; ++k) {
    const double x = plot.left + plot.width() * k / intervals;
    painter.setPen(QPen(grid, 0.7));
    painter.drawLine(QPointF(x, plot.bottom), QPointF(x, plot.bottom + 4));
    // Without a formatter the tick marks remain, just unlabelled.
    if (!tickLabel) continue;
    const auto t = base::DateTime::fromMillisecondsSinceEpoch(
        static_cast<std::int64_t>(std::llround(startMs + spanMs * k / intervals)), true);
    const QStringList lines = QString::fromStdString(tickLabel(t)).split('\n');
    painter.setPen(labels);
    double y = plot.bottom + 6 + metrics.ascent();
    for (const QString& text : lines) {
      const double w = metrics.horizontalAdvance(text);
      // The first label starts at its tick and the last one ends at it, so neither sticks out past
      // the plot's sides; those between are centred.
      const double left = k == 0 ? x : k == intervals ? x - w : x - w / 2;
      painter.drawText(QPointF(left, y), text);
      y += metrics.height();
    }
  }

  // The height line, clipped to the plot.
  painter.save();
  painter.setClipRect(QRectF(plot.left, plot.top, plot.width(), plot.height()));
  QPainterPath path;
  // Joins visible samples only, so the line begins at the first sample inside the window and not
  // at the window's edge.
  for (std::size_t n = 0; n < visible.size(); ++n) {
    const auto& s = (*samples)[visible[n]];
    const QPointF p(xOf(s.time), yOf(s.heightKm));
    n == 0 ? path.moveTo(p) : path.lineTo(p);
  }
  QPen linePen(line, 2);
  linePen.setJoinStyle(Qt::RoundJoin);
  linePen.setCapStyle(Qt::RoundCap);
  painter.setPen(linePen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.restore();

  if (!(now < windowStart) && !(windowEnd < now)) {
    painter.setPen(QPen(withOpacity(nowLine, 0.75), 1.2));
    painter.drawLine(QPointF(xOf(now), plot.top), QPointF(xOf(now), plot.bottom));
  }
  // The index counts in the full sample list, not among the visible ones. It is checked against
  // the size, and then the sample's time against the window, so a stale or scrolled-out selection
  // draws nothing.
  if (selected && *selected < samples->size()) {
    const auto& s = (*samples)[*selected];
    if (!(s.time < windowStart) && !(windowEnd < s.time)) {
      const double x = xOf(s.time), y = yOf(s.heightKm);
      painter.setPen(QPen(accent, 1.4));
      painter.drawLine(QPointF(x, plot.top), QPointF(x, plot.bottom));
      painter.setPen(Qt::NoPen);
      painter.setBrush(accent);
      painter.drawEllipse(QPointF(x, y), 5, 5);
      // A small dot in the background colour on top of the accent one makes it look like a ring.
      painter.setBrush(background);
      painter.drawEllipse(QPointF(x, y), 2, 2);
    }
  }

  painter.setPen(QPen(grid, 0.8));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(plot.left, plot.top, plot.width(), plot.height()));

  // The axis title, rotated −90°, centred on the plot height.
  painter.setPen(labels);
  // Moving comes before turning: the origin goes to the title's centre, then the text runs upwards
  // around it. The restore at the end undoes both.
  painter.translate(labelSize, plot.top + plot.height() / 2);
  painter.rotate(-90);
  const QString title = QString::fromStdString(axisTitle);
  painter.drawText(QPointF(-metrics.horizontalAdvance(title) / 2, metrics.ascent() / 2), title);
  painter.restore();
}

}  // namespace orvane::map
