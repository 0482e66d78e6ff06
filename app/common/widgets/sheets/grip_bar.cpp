/*
 * Paints a small rounded bar of fixed size in a half-transparent theme colour.
 */
#include "common/widgets/sheets/grip_bar.h"

#include <QPainter>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

GripBar::GripBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("gripBar"));
  setFixedSize(kWidth, kHeight);
  platform::ui::Theme::repaintOnChange(this);
}

void GripBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Looked up at each paint and not stored, so the repaint asked for on a theme change picks up
  // the new colour.
  QColor colour = platform::ui::Theme::of(this).colors().dimText;
  colour.setAlphaF(0.5);
  painter.setBrush(colour);
  painter.drawRoundedRect(QRectF(rect()), 2, 2);
}

}  // namespace orvane::common::widgets
