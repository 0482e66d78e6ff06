/*
 * Draws one line of caption text inside a horizontal span, or returns false before touching the
 * painter.
 */
#include "weather/space_weather/ui/kp_forecast_caption.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/ui/theme.h"
#include "weather/cards/ui/card_chart_style.h"
#include "weather/space_weather/core/kp_forecast_chart_geometry.h"

namespace orvane::weather {

bool paintKpForecastCaption(QPainter& painter, const QString& text, double x0, double x1, double baseTextSize,
                            const QColor& labelColour, const QWidget* context) {
  if (x1 - x0 < 16) return false;
  const QFont font = cardChartFont(0.72 * baseTextSize, 600, context);
  const QFontMetricsF metrics(font);
  // The position depends on the measured text width, so the font must be chosen first.
  const auto left = kpForecastCaptionLeft(x0, x1, metrics.horizontalAdvance(text));
  if (!left) return false;
  painter.save();
  painter.setFont(font);
  // Scales the colour's own alpha instead of replacing it: 0.5 becomes 0.425.
  painter.setPen(platform::ui::withAlpha(labelColour, 0.85 * labelColour.alphaF()));
  painter.drawText(QPointF(*left, 1 + metrics.ascent()), text);
  painter.restore();
  return true;
}

}  // namespace orvane::weather
