/*
 * Draws a tide chart in one call from one input value and keeps nothing between calls. It leaves
 * early when no curve can be drawn; otherwise it sets up the font and a TideChartScale, and every
 * layer takes its pixel positions from that scale. Later layers cover earlier ones, so the order
 * of the blocks matters: the curve lies over the guide lines, the dots over the curve, and the
 * reference time's line over the one for now.
 */
#include "weather/tides/ui/tide_chart_painter.h"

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

QColor withAlpha(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
  return colour;
}

QPen dashedPen(const QColor& colour) {
  QPen pen(colour, 1);
  pen.setDashPattern({4, 3});
  return pen;
}

// Feet are worked out before rounding: 2 m becomes 6.56168 and reads 6.6.
QString heightLabel(double metres, bool usUnits) {
  return QString::fromStdString(base::fixedTextTiesAway(usUnits ? metres * 3.28084 : metres, 1));
}

}  // namespace

void paintTideChart(QPainter& painter, QSizeF size, const TideChartPaintInput& input) {
  if (input.series.size() < 2) return;
  const TideChartScale scale(size.width(), size.height(), input.window, input.series);
  // Both early returns come before save(), so they need no restore().
  if (scale.empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(std::max(1, static_cast<int>(input.baseFontSize * 0.6)));
  painter.setFont(font);
  const QFontMetricsF metrics(font);

  painter.setPen(QPen(withAlpha(input.border, 0.5), 1));
  painter.drawLine(QPointF(scale.left(), scale.top()), QPointF(scale.right(), scale.top()));
  const double zeroY = scale.y(0);
  painter.setPen(QPen(input.border, 1));
  painter.drawLine(QPointF(scale.left(), zeroY), QPointF(scale.right(), zeroY));

  for (const TideDatumLine& line : input.datumLines) {
    if (!(line.value > scale.low() && line.value < scale.high())) continue;
    const double y = scale.y(line.value);
    painter.setPen(dashedPen(withAlpha(input.dimText, 0.4)));
    painter.drawLine(QPointF(scale.left(), y), QPointF(scale.right(), y));
    painter.setPen(withAlpha(input.dimText, 0.7));
    const QString label = QString::fromStdString(line.label);
    // drawText at a point takes the baseline, so the text rests 2 px above its line and ends at
    // the plot's right edge.
    painter.drawText(QPointF(scale.right() - metrics.horizontalAdvance(label), y - 2), label);
  }

  painter.setPen(input.dimText);
  for (const double value : {scale.high(), 0.0, scale.low()}) {
    const QString label = heightLabel(value, input.usUnits);
    const double y = value == 0.0 ? zeroY : scale.y(value);
    painter.drawText(QRectF(0, y - metrics.height() / 2, scale.left() - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, label);
  }

  QPainterPath curve;
  for (std::size_t i = 0; i < input.series.size(); ++i) {
    const QPointF p(scale.x(input.series[i].time), scale.y(input.series[i].height));
    if (i == 0) {
      curve.moveTo(p);
    } else {
      curve.lineTo(p);
    }
  }
  QPainterPath area = curve;
  area.lineTo(scale.x(input.series.back().time), scale.bottom());
  area.lineTo(scale.x(input.series.front().time), scale.bottom());
  area.closeSubpath();
  // The gradient spans the plot, not the curve, so a given pixel row gets the same tint whatever
  // shape the curve has.
  QLinearGradient fill(0, scale.top(), 0, scale.bottom());
  fill.setColorAt(0, withAlpha(input.accent, 0.32));
  fill.setColorAt(1, withAlpha(input.accent, 0.04));
  painter.fillPath(area, fill);
  QPen curvePen(input.accent, 2);
  curvePen.setJoinStyle(Qt::RoundJoin);
  painter.strokePath(curve, curvePen);

  for (const TideExtreme& extreme : input.extremes) {
    const QPointF dot(scale.x(extreme.time), scale.y(extreme.height));
    painter.setPen(Qt::NoPen);
    painter.setBrush(extreme.isHigh ? input.accent : input.dimText);
    painter.drawEllipse(dot, 3, 3);
    if (!input.timeLabel) continue;
    // The time is made local here, so timeLabel only has to format it.
    const QString label = QString::fromStdString(input.timeLabel(extreme.time.toLocal()));
    const double width = metrics.horizontalAdvance(label);
    // std::clamp needs its upper bound at or above the lower one. For a plot from 30 to 292 and a
    // 300 px label, right - width is -8, and the max turns it into 30, so the label starts at the
    // left edge.
    const double x = std::clamp(dot.x() - width / 2, scale.left(), std::max(scale.left(), scale.right() - width));
    const double y = extreme.isHigh ? dot.y() - 5 - metrics.descent() : dot.y() + 5 + metrics.ascent();
    painter.setPen(input.dimText);
    // y is a baseline, so the bound at the top adds the ascent: with a top of 8 and an ascent of
    // 8, a label wanted at 3 moves down to 16 and is not cut off.
    painter.drawText(QPointF(x, std::clamp(y, scale.top() + metrics.ascent(), scale.bottom())), label);
  }

  if (isInShownWindow(input.window, input.now)) {
    const double x = scale.x(input.now);
    QPen pen(withAlpha(input.dimText, 0.6), 1);
    pen.setDashPattern({4, 3});
    painter.setPen(pen);
    painter.drawLine(QPointF(x, scale.top()), QPointF(x, scale.bottom()));
  }
  if (isInShownWindow(input.window, input.referenceTime)) {
    const double x = scale.x(input.referenceTime);
    painter.setPen(QPen(withAlpha(input.text, 0.85), 1.5));
    painter.drawLine(QPointF(x, scale.top()), QPointF(x, scale.bottom()));
    if (const std::optional<double> height = tideHeightAt(input.series, input.referenceTime)) {
      painter.setPen(QPen(input.accent, 2));
      painter.setBrush(input.text);
      painter.drawEllipse(QPointF(x, scale.y(*height)), 4, 4);
    }
  }

  const double stripLeft = scale.x(input.series.front().time);
  const double stripRight = scale.x(input.series.back().time);
  // The strip covers the samples rather than the window; when the first and last share one x there
  // is no width to paint.
  if (stripRight > stripLeft) {
    common::paintDaylightGradient(painter, QRectF(stripLeft, scale.bottom() - 1, stripRight - stripLeft, 5),
                                  input.series.back().time, input.series.front().time, input.latitude,
                                  input.longitude, false);
  }
  painter.restore();
}

}  // namespace orvane::weather
