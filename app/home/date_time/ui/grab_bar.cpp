/*
 * Paints a thin rounded bar centred in its widget, either as a flat fill in the constructor's
 * colour or as rings of the theme's accent under a gradient that fades at both ends. The setters
 * store a flag and ask for a repaint. Painting passes both flags and the theme's brightness to
 * grabBarLook, which picks the variant and its strengths.
 */
#include "home/date_time/ui/grab_bar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "home/date_time/core/grab_bar_look.h"
#include "platform/ui/theme.h"

namespace orvane::home {

GrabBar::GrabBar(QColor color, int width, double fade, QWidget* parent)
    : QWidget(parent), color_(color), width_(width), fade_(fade) {
  // Presses on the bar go to whatever lies beneath it, so the gestures have to be attached to
  // another widget.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(width_ > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GrabBar::setFolded(bool folded) {
  if (folded_ == folded) return;
  folded_ = folded;
  update();
}

void GrabBar::setPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  update();
}

QSize GrabBar::sizeHint() const { return {width_ > 0 ? width_ : 0, kHeight}; }

void GrabBar::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const bool dark = theme.colors().brightness == platform::ui::Brightness::dark;
  const GrabBarLook look = grabBarLook(folded_, pressed_, dark);
  // A widget narrower than the fixed width shrinks the bar: 60 in a 40 px widget paints 40 px.
  const double barWidth = width_ > 0 ? std::min<double>(width_, width()) : width();
  const QRectF bar((width() - barWidth) / 2, (height() - kHeight) / 2.0, barWidth, kHeight);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(bar, 1.5, 1.5);
  if (look.filled) {
    painter.fillPath(shape, color_);
    return;
  }
  const QColor accent = theme.colors().accent;
  // The glow: rings of accent spreading out from the bar, fainter outwards.
  const int rings = static_cast<int>(std::ceil(look.glowBlur));
  // The rings are nested, so their alphas add up towards the bar. A blur of 4 with a spread of 1
  // gives rings 3, 2.5, 2 and 1.5 px out, a quarter of the opacity each.
  for (int ring = rings; ring >= 1; --ring) {
    const double grow = look.glowSpread + ring * 0.5;
    QPainterPath halo;
    halo.addRoundedRect(bar.adjusted(-grow, -grow, grow, grow), 1.5 + grow, 1.5 + grow);
    painter.fillPath(halo, platform::ui::withAlpha(accent, look.glowOpacity / rings));
  }
  QLinearGradient gradient(bar.left(), 0, bar.right(), 0);
  const QColor strong = platform::ui::withAlpha(accent, look.accentOpacity);
  gradient.setColorAt(0, Qt::transparent);
  // A fade of 0.18 on a 60 px bar holds full strength from 10.8 to 49.2 px.
  gradient.setColorAt(fade_, strong);
  gradient.setColorAt(1 - fade_, strong);
  gradient.setColorAt(1, Qt::transparent);
  painter.fillPath(shape, gradient);
}

}  // namespace orvane::home
