/*
 * Paints the strips of a clear-sky window's night: the main timeline, a single model's strip, a
 * band of sky colour and the hour axis. They all turn times into x through windowTimeX, so strips
 * of equal width line up hour by hour. With no window or fewer than two hours nothing is drawn, as
 * a column needs the hour after it. The three sky strips clip to a rounded rectangle, lay their
 * fills from back to front and stroke the outline last, between save and restore. shouldRepaint
 * compares a painter with its predecessor.
 */
#include "weather/forecast/ui/window_timeline_painters.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "weather/cards/ui/cloud_column.h"
#include "weather/forecast/core/window_timeline.h"

namespace orvane::weather {

namespace {

// QColor takes an alpha from 0 to 1, so the opacity is clamped first. It replaces whatever alpha
// the colour had rather than scaling it.
QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
  return colour;
}

QColor palette(common::ArgbColor colour) { return common::toQColor(colour); }

// The least space between two hour labels of the time axis, px.
constexpr double kAxisLabelGap = 4;

QPainterPath roundedRect(QSizeF size, double radius) {
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
  return path;
}

// The column of hours i and i + 1; the half pixel closes the seams between columns.
QRectF hourColumn(const WeatherWindow& window, std::size_t i, QSizeF size) {
  // Reads hours[i + 1], so i must stop one short of the last hour, as the callers' loops do.
  const double x0 = windowTimeX(window, window.hours[i].localTime, size.width());
  const double x1 = windowTimeX(window, window.hours[i + 1].localTime, size.width()) + 0.5;
  return QRectF(x0, 0, x1 - x0, size.height());
}

// Each column takes the colour of the mean altitude of its two ends: -6 and 2 give -2. The last
// hour only closes the column before it. Writing i + 1 < size() keeps the unsigned count from
// wrapping when there are no hours.
void paintSkyColumns(QPainter& painter, const WeatherWindow& window, QSizeF size) {
  const auto& hours = window.hours;
  for (std::size_t i = 0; i + 1 < hours.size(); ++i) {
    const double mean = (hours[i].sunAltitude + hours[i + 1].sunAltitude) / 2;
    painter.fillRect(hourColumn(window, i, size), QColor::fromRgba(sunAltitudeColour(mean)));
  }
}

// The pen is centred on the path, so the clip would cut away the outer half of the line; clipping
// is therefore switched off first. It stays off until the caller's restore(), which makes this the
// last drawing step.
void strokeOutline(QPainter& painter, QSizeF size, double radius, double width) {
  painter.setClipping(false);
  painter.setPen(QPen(palette(common::currentPalette().border), width));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(roundedRect(size, radius));
}

// The hatching may have left a pen set, which would outline the bar, so it is removed here.
void fillBar(QPainter& painter, double x0, double x1, double top, double bottom, const QColor& colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawRoundedRect(QRectF(QPointF(x0, top), QPointF(x1, bottom)), 3, 3);
}

}  // namespace

void WindowTimelinePainter::paint(QPainter& painter, QSizeF size) const {
  if (!window || window->hours.size() < 2) return;
  const WeatherWindow& w = *window;
  const auto& hours = w.hours;
  const common::ThemePalette& colours = common::currentPalette();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipPath(roundedRect(size, 10));
  paintSkyColumns(painter, w, size);
  for (std::size_t i = 0; i + 1 < hours.size(); ++i) {
    const ForecastHour& hour = hours[i];
    const QRectF column = hourColumn(w, i, size);
    if (hour.moonAltitude > 0) {
      // Illumination is held between 0.1 and 1, so a new moon above the horizon still shows: 0
      // gives an opacity of 0.295, 0.5 gives 0.475 and 1 gives 0.7.
      const double opacity = 0.25 + 0.45 * std::clamp(hour.moonIllumination, 0.1, 1.0);
      painter.fillRect(QRectF(column.left(), 0, column.width(), 4), withOpacity(QColor(0xFF, 0xE0, 0x8A), opacity));
    }
    // The cloud layers come from the hour that opens the column, whereas the sky tint behind them
    // is a mean of both ends.
    drawCloudColumn(painter, hour.cloudHigh, hour.cloudLow, hour.cloudMid, column, hour.cloudTotal);
    if (hour.cloudSpread && *hour.cloudSpread >= 25) {
      painter.setPen(QPen(withOpacity(Qt::white, 0.1), 1));
      // Subtracting 0.5 takes off the seam overlap, so no stroke starts in the next column. A
      // column from 0 to 12.5 gets strokes at 0, 5 and 10, each leaning 4 px to the right over 8
      // px of height.
      for (double x = column.left(); x < column.right() - 0.5; x += 5) painter.drawLine(QPointF(x, 0), QPointF(x + 4, 8));
    }
  }
  if (w.clearWindow) {
    fillBar(painter, windowTimeX(w, w.clearWindow->start, size.width()),
            windowTimeX(w, w.clearWindow->end, size.width()), h - 6, h - 1, palette(colours.statusGood));
  }
  QPen dashed(withOpacity(QColor(0xFF, 0xC0, 0x61), 0.8), 1.2);
  // Dashes of 3 px every 6 px, in units of the pen width.
  dashed.setDashPattern({3 / 1.2, 3 / 1.2});
  // QPen's default square cap would add half the pen width to both ends of a dash, making it 4.2
  // px with a 1.8 px gap.
  dashed.setCapStyle(Qt::FlatCap);
  for (const auto& edge : {w.sunset, w.sunrise}) {
    if (!edge) continue;
    const double x = windowTimeX(w, *edge, size.width());
    painter.setPen(dashed);
    painter.drawLine(QPointF(x, 0), QPointF(x, h));
  }
  // The bounds count as inside, so a time equal to the start or end still gets its marker; beyond
  // them there is none, rather than one stuck to an edge.
  if (!planningTime.isBefore(w.start) && !planningTime.isAfter(w.end)) {
    const double x = windowTimeX(w, planningTime, size.width());
    const QColor accent = palette(colours.accent);
    painter.setPen(QPen(accent, 2));
    painter.drawLine(QPointF(x, 0), QPointF(x, h));
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    // The dot is centred on the top edge, so the clip leaves its lower half.
    painter.drawEllipse(QPointF(x, 0), 3, 3);
  }
  strokeOutline(painter, size, 10, 1);
  painter.restore();
}

bool WindowTimelinePainter::shouldRepaint(const WindowTimelinePainter& previous) const {
  return window != previous.window || !(planningTime == previous.planningTime);
}

void ModelWindowStripPainter::paint(QPainter& painter, QSizeF size) const {
  if (!window || window->hours.size() < 2) return;
  const WeatherWindow& w = *window;
  const auto& hours = w.hours;
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipPath(roundedRect(size, 7));
  paintSkyColumns(painter, w, size);
  for (std::size_t i = 0; i + 1 < hours.size(); ++i) {
    const auto found = hours[i].modelClouds.find(modelId);
    // An hour without this model's clouds keeps the bare sky tint.
    if (found == hours[i].modelClouds.end()) continue;
    const ModelCloud& c = found->second;
    drawCloudColumn(painter, c.high, c.low, c.mid, hourColumn(w, i, size), c.total);
  }
  // A bar needs both ends; one alone draws nothing.
  if (modelWindowStart && modelWindowEnd) {
    fillBar(painter, windowTimeX(w, *modelWindowStart, size.width()), windowTimeX(w, *modelWindowEnd, size.width()),
            h - 5, h - 1, palette(common::currentPalette().statusGood));
  }
  strokeOutline(painter, size, 7, 0.8);
  painter.restore();
}

bool ModelWindowStripPainter::shouldRepaint(const ModelWindowStripPainter& previous) const {
  return window != previous.window || modelId != previous.modelId || modelWindowStart != previous.modelWindowStart ||
         modelWindowEnd != previous.modelWindowEnd;
}

void WindowSunStripPainter::paint(QPainter& painter, QSizeF size) const {
  if (!window || window->hours.size() < 2) return;
  const WeatherWindow& w = *window;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipPath(roundedRect(size, 5));
  const base::Duration step = base::Duration::minutes(10);
  // Walks from start to end in 10-minute steps, each coloured by the altitude at its beginning. A
  // window of 25 minutes gives steps of 10, 10 and 5, since the last one is cut at the window's
  // end.
  for (base::DateTime t = w.start; t.isBefore(w.end); t = t.add(step)) {
    base::DateTime next = t.add(step);
    if (next.isAfter(w.end)) next = w.end;
    const double x0 = windowTimeX(w, t, size.width());
    const double x1 = windowTimeX(w, next, size.width()) + 0.5;
    painter.fillRect(QRectF(x0, 0, x1 - x0, size.height()),
                     withOpacity(QColor::fromRgba(sunAltitudeColour(windowSunAltitudeAt(w, t))), 0.92));
  }
  strokeOutline(painter, size, 5, 0.8);
  painter.restore();
}

bool WindowSunStripPainter::shouldRepaint(const WindowSunStripPainter& previous) const {
  return window != previous.window;
}

void WindowTimeAxisPainter::paint(QPainter& painter, QSizeF size) const {
  if (!window || window->hours.size() < 2) return;
  const WeatherWindow& w = *window;
  const QColor dim = palette(common::currentPalette().dimText);
  QFont font = painter.font();
  // setPixelSize needs a value above zero, hence the floor of 1. The default base size of 14 gives
  // 10.08, rounded to 10.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(0.72 * baseFontSize))));
  // Measured with the same font the painter gets below, so that the label widths match the drawn
  // text.
  const QFontMetricsF metrics(font);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font);
  struct HourMark {
    double x;
    QString label;
    double width;
  };
  std::vector<HourMark> marks;
  for (const ForecastHour& hour : w.hours) {
    if (hour.localTime.minute() != 0) continue;
    // Without a formatter the label is empty and the axis shows ticks alone.
    const QString label = timeFormatter ? QString::fromStdString(timeFormatter(hour.localTime)) : QString();
    marks.push_back({windowTimeX(w, hour.localTime, size.width()), label, metrics.horizontalAdvance(label)});
  }
  // Every hour is labelled when the labels fit; else every second, third ...
  // hour, so that long 12-hour labels on a narrow strip stay readable.
  std::size_t step = 1;
  if (marks.size() > 1) {
    double widest = 0;
    for (const HourMark& mark : marks) widest = std::max(widest, mark.width);
    // The first two marks stand for the spacing of them all. The floor of 1e-6 avoids dividing by
    // zero on a strip without width.
    const double spacing = std::max(marks[1].x - marks[0].x, 1e-6);
    // With a widest label of 40 px and hours 30 px apart, 44 / 30 is rounded up to 2, so every
    // second hour is labelled.
    step = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil((widest + kAxisLabelGap) / spacing)));
  }
  // Far left of the strip, so the first label passes the gap test.
  double lastRight = -1e9;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const HourMark& mark = marks[i];
    // The tick comes before the label tests, so an hour whose label is left out still has one.
    painter.setPen(QPen(withOpacity(dim, 0.45), 0.8));
    painter.drawLine(QPointF(mark.x, 0), QPointF(mark.x, 3));
    if (!timeFormatter || i % step != 0) continue;
    // A label wider than the strip starts at its left edge.
    const double left = std::max(0.0, std::min(mark.x - mark.width / 2, size.width() - mark.width));
    // The edge labels are held inside the strip and may reach their neighbour.
    if (left < lastRight + kAxisLabelGap) continue;
    // Moves on when a label is drawn, not when one is skipped, so the gap is measured from text
    // that is really there.
    lastRight = left + mark.width;
    painter.setPen(withOpacity(dim, 0.85));
    painter.drawText(QRectF(left, 4, mark.width, metrics.height()), Qt::AlignCenter | Qt::TextSingleLine, mark.label);
  }
  painter.restore();
}

bool WindowTimeAxisPainter::shouldRepaint(const WindowTimeAxisPainter& previous) const {
  return baseFontSize != previous.baseFontSize || window != previous.window;
}

}  // namespace orvane::weather
