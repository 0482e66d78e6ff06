/*
 * Paints one frame of a water-height chart from the painter's own fields and tells whether a newer
 * set of fields needs a new frame. A single TideChartScale, built from the canvas size, the span
 * and the samples, turns times and heights into pixels for every layer. The layers go down back to
 * front: guide lines and labels, filled curve, high and low waters, the now and cursor lines, then
 * the day-night strip. Nothing is cached between frames.
 */
#include "weather/tides/ui/height_profile_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "base/number_text.h"
#include "common/widgets/painters/canvas_painting.h"
#include "weather/tides/core/tide_chart_scale.h"
#include "weather/tides/core/tide_search_engine.h"

namespace orvane::weather {
namespace {

// Multiplies the colour's own alpha instead of replacing it: a colour already at 0.5, asked for
// 0.4, ends at 0.2.
QColor withAlpha(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
  return colour;
}

QPen dashedPen(const QColor& colour) {
  QPen pen(colour, 1);
  pen.setDashPattern({4, 3});
  return pen;
}

}  // namespace

std::string heightProfileScaleText(double metres, bool usUnits) {
  // Converts before rounding, so 1.5 m becomes 4.92126 and reads 4.9 in feet.
  return base::fixedTextTiesAway(usUnits ? metres * 3.28084 : metres, 1);
}

void HeightProfilePainter::paintHeightProfile(QPainter& painter, QSizeF size) const {
  // samples must not be null; its default is an empty list, which ends at the size check below.
  const std::vector<TidePoint>& series = *samples;
  if (series.size() < 2) return;
  const TideChartScale scale(size.width(), size.height(), TideChartWindow{start, end}, series);
  if (scale.empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  // The cast drops the fraction, 14 × 0.6 = 8.4 giving 8 px, and the floor of 1 is there because
  // Qt takes only pixel sizes above zero.
  font.setPixelSize(std::max(1, static_cast<int>(fontBase * 0.6)));
  painter.setFont(font);
  const QFontMetricsF metrics(font);

  painter.setPen(QPen(withAlpha(borderColour, 0.5), 1));
  painter.drawLine(QPointF(scale.left(), scale.top()), QPointF(scale.right(), scale.top()));
  const double zeroY = scale.y(0);
  painter.setPen(QPen(borderColour, 1));
  painter.drawLine(QPointF(scale.left(), zeroY), QPointF(scale.right(), zeroY));

  for (const TideDatumLine& line : datums) {
    // Both bounds are strict, so a datum right at the top or bottom of the range is left out; in a
    // range of -1 to 3, 2.9 is drawn and 3 is not.
    if (!(line.value > scale.low() && line.value < scale.high())) continue;
    const double y = scale.y(line.value);
    painter.setPen(dashedPen(withAlpha(dimColour, 0.4)));
    painter.drawLine(QPointF(scale.left(), y), QPointF(scale.right(), y));
    painter.setPen(withAlpha(dimColour, 0.7));
    const QString label = QString::fromStdString(line.label);
    // Right edge 1 px inside the plot, bottom 1 px above the line.
    painter.drawText(QPointF(scale.right() - 1 - metrics.horizontalAdvance(label), y - 1 - metrics.descent()), label);
  }

  painter.setPen(dimColour);
  for (const double value : {scale.high(), 0.0, scale.low()}) {
    const QString label = QString::fromStdString(heightProfileScaleText(value, usUnits));
    const double y = value == 0.0 ? zeroY : scale.y(value);
    painter.drawText(QRectF(0, y - metrics.height() / 2, scale.left() - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, label);
  }

  QPainterPath curve;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const QPointF p(scale.x(series[i].time), scale.y(series[i].height));
    if (i == 0) {
      curve.moveTo(p);
    } else {
      curve.lineTo(p);
    }
  }
  // A copy, so that closing the area leaves the stroked curve open, without edges down the sides
  // and along the bottom.
  QPainterPath area = curve;
  area.lineTo(scale.x(series.back().time), scale.bottom());
  area.lineTo(scale.x(series.front().time), scale.bottom());
  area.closeSubpath();
  QLinearGradient fill(0, scale.top(), 0, scale.bottom());
  fill.setColorAt(0, withAlpha(accentColour, 0.32));
  fill.setColorAt(1, withAlpha(accentColour, 0.04));
  painter.fillPath(area, fill);
  QPen curvePen(accentColour, 2);
  curvePen.setJoinStyle(Qt::RoundJoin);
  painter.strokePath(curve, curvePen);

  // No span check here: an event outside the span has to be left out by whoever fills events, as
  // placeChart does.
  for (const TideExtreme& extreme : events) {
    const QPointF dot(scale.x(extreme.time), scale.y(extreme.height));
    painter.setPen(Qt::NoPen);
    painter.setBrush(extreme.isHigh ? accentColour : dimColour);
    painter.drawEllipse(dot, 3, 3);
    if (!timeFormatter) continue;
    const QString label = QString::fromStdString(timeFormatter(extreme.time));
    const double width = metrics.horizontalAdvance(label);
    const double height = metrics.height();
    // A label wider or taller than the plot keeps to its left or top edge.
    const double x = std::clamp(dot.x() - width / 2, scale.left(), std::max(scale.left(), scale.right() - width));
    // The text box starts 5 px from the dot's centre, above a high water and below a low one, so
    // it clears the 3 px radius.
    const double top = extreme.isHigh ? dot.y() - 5 - height : dot.y() + 5;
    const double y = std::clamp(top, scale.top(), std::max(scale.top(), scale.bottom() - height));
    painter.setPen(dimColour);
    painter.drawText(QPointF(x, y + metrics.ascent()), label);
  }

  const TideChartWindow window{start, end};
  if (isInShownWindow(window, now)) {
    const double x = scale.x(now);
    painter.setPen(dashedPen(withAlpha(dimColour, 0.6)));
    painter.drawLine(QPointF(x, scale.top()), QPointF(x, scale.bottom()));
  }
  if (isInShownWindow(window, cursor)) {
    const double x = scale.x(cursor);
    painter.setPen(QPen(withAlpha(textColour, 0.85), 1.5));
    painter.drawLine(QPointF(x, scale.top()), QPointF(x, scale.bottom()));
    if (const std::optional<double> height = tideHeightAt(series, cursor)) {
      painter.setPen(QPen(accentColour, 2));
      painter.setBrush(textColour);
      painter.drawEllipse(QPointF(x, scale.y(*height)), 4, 4);
    }
  }

  const double stripLeft = scale.x(series.front().time);
  const double stripRight = scale.x(series.back().time);
  if (stripRight > stripLeft) {
    common::paintDaylightGradient(painter, QRectF(stripLeft, scale.bottom() - 1, stripRight - stripLeft, 5),
                                  series.back().time, series.front().time, latitude, longitude, false);
  }
  painter.restore();
}

bool HeightProfilePainter::shouldRepaint(const HeightProfilePainter& previous) const {
  // samples compares by pointer, so an equal list in a new allocation still counts as a change;
  // placeChart keeps its list while the window stays the same to avoid that.
  return fontBase != previous.fontBase || samples != previous.samples || !(cursor == previous.cursor) ||
         !(start == previous.start) || !(end == previous.end) || latitude != previous.latitude ||
         longitude != previous.longitude || usUnits != previous.usUnits;
}

}  // namespace orvane::weather
