/*
 * Draws a text button whose chevron turns with the expanded state. A click only calls onPressed;
 * the state changes when the owner calls setExpanded, which runs the turn_ animation forward or
 * back. Each step of turn_ asks for a repaint, and paintEvent takes the angle from chevronTurns.
 */
#include "map/pins/ui/details_toggle_button.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {
constexpr int kChevronSize = 18;
constexpr int kPadding = 8;
}  // namespace

DetailsToggleButton::DetailsToggleButton(QString label, bool expanded, std::function<void()> onPressed,
                                         QWidget* parent)
    : QAbstractButton(parent), expanded_(expanded), turn_(platform::ui::Motion{kTurnDuration}) {
  setText(std::move(label));
  setCursor(Qt::PointingHandCursor);
  // Starting at the end value shows an initially expanded button already turned, with no
  // animation.
  turn_.setValue(expanded ? 1.0 : 0.0);
  turnListener_ = turn_.addListener([this] { update(); });
  if (onPressed) connect(this, &QAbstractButton::clicked, this, [onPressed] { onPressed(); });
  platform::ui::Theme::repaintOnChange(this);
}

void DetailsToggleButton::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  expanded ? turn_.forward() : turn_.reverse();
}

double DetailsToggleButton::chevronTurns() const {
  // The chevron starts pointing to the start side and turns towards "down".
  const double direction = layoutDirection() == Qt::RightToLeft ? 0.25 : -0.25;
  // Halfway through, left-to-right text gives -0.125 turns, which is 45 degrees anticlockwise; the
  // right-to-left glyph points the other way and so turns clockwise to reach down.
  return direction * turn_.value();
}

QSize DetailsToggleButton::sizeHint() const {
  const QFontMetricsF metrics(font());
  return {static_cast<int>(metrics.horizontalAdvance(text())) + 2 + kChevronSize + 2 * kPadding,
          std::max(32, static_cast<int>(metrics.height()) + 12)};
}

void DetailsToggleButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  if (underMouse() || isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accentSoft);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
  }
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const QFontMetricsF metrics(font());
  const double textWidth = metrics.horizontalAdvance(text());
  // At 86 wide with text of 50, the text starts at 8 and the chevron at 60; in right-to-left text
  // they start at 28 and 8.
  const double textX = rtl ? width() - kPadding - textWidth : kPadding;
  painter.setPen(colors.accent);
  painter.drawText(QRectF(textX, 0, textWidth, height()), Qt::AlignVCenter, text());
  const double chevronX = rtl ? textX - 2 - kChevronSize : textX + textWidth + 2;
  const QPointF centre(chevronX + kChevronSize / 2.0, height() / 2.0);
  // The origin moves to the chevron's centre first, so the rotation keeps it in place and the
  // pixmap is drawn from minus half its size.
  painter.translate(centre);
  // The glyph points to the start side: left in left-to-right text.
  painter.rotate(chevronTurns() * 360.0);
  const char* glyph = rtl ? "chevron_right" : "chevron_left";
  painter.drawPixmap(QPointF(-kChevronSize / 2.0, -kChevronSize / 2.0),
                     platform::ui::materialIconPixmap(glyph, colors.accent, kChevronSize, devicePixelRatioF()));
}

}  // namespace orvane::map
