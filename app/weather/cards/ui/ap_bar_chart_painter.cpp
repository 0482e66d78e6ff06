/*
 * Draws a day's ap values as a bar chart with numbers below. paint first finds the largest value,
 * derives one scale from it, and uses that scale for both the grid line and the bars.
 * shouldRepaint compares the same fields that paint reads, so a new field that affects the drawing
 * belongs in both.
 */
#include "weather/cards/ui/ap_bar_chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "weather/cards/core/kp_colour.h"
#include "weather/cards/ui/card_chart_style.h"

namespace orvane::weather {

void ApBarChartPainter::paint(QPainter& painter, QSizeF size, const QWidget* context) const {
  const double width = size.width();
  const double strip = 1.5 * labelSize;
  const double chart = size.height() - strip;
  int largest = 0;
  for (const auto& value : values) {
    if (value) largest = std::max(largest, *value);
  }
  const double top = largest >= 48 ? largest : 48;
  // At height 118 and label size 12 the strip takes 18 and the chart 100. With a largest value of
  // 20 the top is 48, so a unit is 100 / 52.8 = 1.89 px and the ap 48 line lies about 9 px below
  // the upper edge.
  const double perUnit = chart / (top * 1.1);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(cardGridColour(context), 1));
  painter.drawLine(QPointF(0, chart - 0.5), QPointF(width, chart - 0.5));
  if (chart - 48 * perUnit >= 0) painter.drawLine(QPointF(0, chart - 48 * perUnit), QPointF(width, chart - 48 * perUnit));
  const double slotWidth = width / 8;
  const QFont font = cardChartFont(labelSize, 600, context);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  for (int j = 0; j < 8; ++j) {
    // A shorter list leaves the remaining slots blank; entries after the eighth are not drawn.
    if (static_cast<std::size_t>(j) >= values.size()) break;
    const auto& value = values[static_cast<std::size_t>(j)];
    // A missing or negative value gets neither bar nor number, while 0 passes and gets its number
    // without a bar.
    if (!value || *value < 0) continue;
    const double bar = *value * perUnit;
    if (bar > 0) {
      // Half a pixel off each side leaves a 1 px gap between neighbouring bars.
      painter.fillRect(QRectF(QPointF(j * slotWidth + 0.5, chart - bar), QPointF((j + 1) * slotWidth - 0.5, chart)),
                       QColor::fromRgba(kpColour(apToKp(*value))));
    }
    const QString text = QString::number(*value);
    painter.setPen(labelColour);
    // drawText takes the baseline, so the ascent is added to the top of the vertically centred
    // text.
    painter.drawText(QPointF(j * slotWidth + slotWidth / 2 - metrics.horizontalAdvance(text) / 2,
                             chart + (strip - metrics.height()) / 2 + metrics.ascent()),
                     text);
  }
  painter.restore();
}

bool ApBarChartPainter::shouldRepaint(const ApBarChartPainter& old) const {
  return labelSize != old.labelSize || labelColour != old.labelColour || values != old.values;
}

}  // namespace orvane::weather
