/*
 * Turns a verdict into a colour of the theme and paints it as a filled ellipse. The dot keeps the
 * verdict and not the colour, so each paint reads the theme anew.
 */
#include "weather/forecast/ui/verdict_color.h"

#include <QPainter>

namespace orvane::weather {

QColor verdictColor(const platform::ui::ThemeColors& colors, ForecastVerdict verdict) {
  switch (verdict) {
    case ForecastVerdict::good:
      return colors.statusGood;
    case ForecastVerdict::fair:
      return colors.statusCaution;
    case ForecastVerdict::poor:
      return colors.statusBad;
    case ForecastVerdict::none:
      // Leaves for the shared return below, which also answers a value outside the four cases.
      break;
  }
  return colors.dimText;
}

VerdictDot::VerdictDot(ForecastVerdict verdict, int size, QWidget* parent) : QWidget(parent), verdict_(verdict) {
  setFixedSize(size, size);
  platform::ui::Theme::repaintOnChange(this);
}

void VerdictDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(verdictColor(platform::ui::Theme::of(this).colors(), verdict_));
  painter.drawEllipse(QRectF(rect()));
}

}  // namespace orvane::weather
