#include "weather/cards/ui/kp_bar_chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "platform/ui/theme.h"
#include "weather/cards/core/kp_colour.h"
#include "weather/cards/ui/card_chart_style.h"

namespace orvane::weather {
namespace {

// A bar with its two top corners rounded by 1.5 and square bottom corners.
QPainterPath barPath(double left, double top, double right, double bottom) {
  const double radius = std::min({1.5, (right - left) / 2, (bottom - top) / 2});
  QPainterPath path;
  path.moveTo(left, bottom);
  path.lineTo(left, top + radius);
  path.arcTo(QRectF(left, top, 2 * radius, 2 * radius), 180, -90);
  path.lineTo(right - radius, top);
  path.arcTo(QRectF(right - 2 * radius, top, 2 * radius, 2 * radius), 90, -90);
  path.lineTo(right, bottom);
  path.closeSubpath();
  return path;
}

}  // namespace

QString kpBarLabel(double value) {
  const double tenths = std::round(value * 10) / 10;
  if (tenths == std::floor(tenths)) return QString::number(static_cast<long long>(tenths));
  return QString::fromStdString(base::fixedTextTiesAway(tenths, 1));
}

void KpBarChartPainter::paint(QPainter& painter, QSizeF size, const QWidget* context) const {
  const double width = size.width();
  const double height = size.height();
  const int slotCount = values.size() > 1 ? 8 : 1;
  const double slotWidth = width / slotCount;
  const double strip = labelSize ? 1.5 * *labelSize : 0;
  const double chart = height - strip;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (showGrid) {
    painter.setPen(QPen(cardGridColour(context), 1));
    painter.drawLine(QPointF(0, chart - 0.5), QPointF(width, chart - 0.5));
    painter.drawLine(QPointF(0, chart - 5 * chart / 9), QPointF(width, chart - 5 * chart / 9));
  }
  QFont labelFont;
  if (labelSize) labelFont = cardChartFont(*labelSize, 600, context);
  const QColor labelPen = labelColour.value_or(platform::ui::Theme::of(context).colors().dimText);
  for (int j = 0; j < slotCount; ++j) {
    if (static_cast<std::size_t>(j) >= values.size()) break;
    const auto& raw = values[static_cast<std::size_t>(j)];
    if (!raw || std::isnan(*raw) || *raw < 0) continue;
    const double v = std::clamp(*raw, 0.0, 9.0);
    const double bar = v * chart / 9;
    if (bar > 0) {
      const QColor colour = QColor::fromRgba(kpColour(v));
      const double left = j * slotWidth + 0.5;
      const double right = (j + 1) * slotWidth - 0.5;
      if (forecast && softForecast) {
        painter.fillPath(barPath(left, chart - bar, right, chart), platform::ui::withAlpha(colour, 0.45));
        painter.setPen(QPen(colour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(barPath(left + 0.5, chart - bar + 0.5, right - 0.5, chart));
      } else {
        painter.fillPath(barPath(left, chart - bar, right, chart), colour);
      }
    }
    if (labelSize) {
      const QString text = kpBarLabel(v);
      const QFontMetricsF metrics(labelFont);
      const double textWidth = metrics.horizontalAdvance(text);
      painter.setFont(labelFont);
      painter.setPen(labelPen);
      painter.drawText(QPointF(j * slotWidth + slotWidth / 2 - textWidth / 2, chart + (strip - metrics.height()) / 2 +
                                                                         metrics.ascent()),
                       text);
    }
  }
  painter.restore();
}

bool KpBarChartPainter::shouldRepaint(const KpBarChartPainter& old) const {
  return forecast != old.forecast || showGrid != old.showGrid || labelSize != old.labelSize ||
         labelColour != old.labelColour || softForecast != old.softForecast || values != old.values;
}

}  // namespace orvane::weather
