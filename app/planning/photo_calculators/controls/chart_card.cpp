/*
 * Draws a rounded card and lets a replaceable function paint its inside. The function runs on
 * every paint event with the card's full size, and an empty one leaves a blank card.
 */
#include "planning/photo_calculators/controls/chart_card.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

ChartCard::ChartCard(Painter painter, int height, QWidget* parent) : QWidget(parent), painter_(std::move(painter)) {
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
}

void ChartCard::setPainter(Painter painter, bool repaint) {
  // Stored even when no repaint is asked for, so the next paint event uses the new function either
  // way.
  painter_ = std::move(painter);
  if (repaint) update();
}

void ChartCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, kRadius, kRadius);
  painter.fillPath(shape, colors.surfaceAlt);
  painter.save();
  painter.setClipPath(shape);
  if (painter_) painter_(painter, QSizeF(size()));
  // Drops the clip and whatever state the picture left behind; the border comes last so that it
  // covers the picture's edge.
  painter.restore();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
}

ChartCard* chartCard(ChartCard::Painter painter, int height, QWidget* parent) {
  return new ChartCard(std::move(painter), height, parent);
}

}  // namespace orvane::planning
