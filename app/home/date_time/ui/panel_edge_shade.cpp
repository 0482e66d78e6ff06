/*
 * Paints a shadow that fades downwards and, over it, a glowing hairline, with all measures taken
 * from panelEdgeShadeLook for the stored fraction. Changing the fraction only asks for a repaint;
 * it does not resize the widget, so the code that places it has to read shadeHeight again.
 */
#include "home/date_time/ui/panel_edge_shade.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "home/date_time/core/panel_edge_shade_look.h"
#include "platform/ui/theme.h"

namespace orvane::home {

PanelEdgeShade::PanelEdgeShade(QWidget* parent) : QWidget(parent) {}

void PanelEdgeShade::setFraction(double fraction) {
  if (fraction == fraction_) return;
  fraction_ = fraction;
  update();
}

int PanelEdgeShade::shadeHeight() const {
  // Rounded to whole pixels: a look height of 3.6 gives 4, and anything below 0.5 gives 0.
  return static_cast<int>(std::lround(panelEdgeShadeLook(fraction_, true).height));
}

void PanelEdgeShade::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const PanelEdgeShadeLook look = panelEdgeShadeLook(fraction_, colors.brightness == platform::ui::Brightness::dark);
  if (!look.visible) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // This multiplies every alpha used below: an opacity of 0.5 turns a line opacity of 0.6 into
  // 0.3.
  painter.setOpacity(look.opacity);
  const double w = width();

  // The clamp keeps the width from going negative in a narrow widget: 20 px with an inset of 12
  // would give -4.
  const QRectF shadow(look.shadowInset, 0, std::max(0.0, w - 2 * look.shadowInset), look.shadowHeight);
  QLinearGradient fall(0, shadow.top(), 0, shadow.bottom());
  fall.setColorAt(0, platform::ui::withAlpha(Qt::black, look.shadowTopOpacity));
  fall.setColorAt(1, Qt::transparent);
  painter.fillRect(shadow, fall);

  const QRectF line(look.lineInset, look.lineTop, std::max(0.0, w - 2 * look.lineInset), look.lineHeight);
  // The glow: rings of the border colour spreading out, fainter outwards.
  const int rings = static_cast<int>(std::ceil(look.glowBlur / 2));
  // A blur of 6 gives three rings, each with a third of the glow's opacity. They are painted
  // before the hairline so that it stays on top.
  for (int ring = rings; ring >= 1; --ring) {
    const double grow = look.glowSpread + ring;
    QPainterPath halo;
    halo.addRoundedRect(line.adjusted(-grow, -grow, grow, grow), look.lineRadius + grow, look.lineRadius + grow);
    painter.fillPath(halo, platform::ui::withAlpha(colors.border, look.glowOpacity / rings));
  }
  QLinearGradient across(line.left(), 0, line.right(), 0);
  const QColor held = platform::ui::withAlpha(colors.border, look.lineOpacity);
  across.setColorAt(0, Qt::transparent);
  across.setColorAt(look.lineHoldFrom, held);
  across.setColorAt(look.lineHoldTo, held);
  across.setColorAt(1, Qt::transparent);
  QPainterPath hairline;
  hairline.addRoundedRect(line, look.lineRadius, look.lineRadius);
  painter.fillPath(hairline, across);
}

}  // namespace orvane::home
