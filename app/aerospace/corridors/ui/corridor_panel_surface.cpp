/*
 * Supplies the look of a corridor panel: the painted background with rounded top corners, and a
 * frameless scroll area that scrolls vertically.
 */
#include "aerospace/corridors/ui/corridor_panel_surface.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QWidget>

#include "platform/ui/theme.h"

namespace orvane::aerospace {

void paintCorridorPanelSurface(QWidget& panel) {
  constexpr double kCornerRadius = 20;
  const auto& colours = platform::ui::Theme::of(&panel).colors();
  QPainter painter(&panel);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The bottom corners lie below the panel: only the top ones show.
  path.addRoundedRect(QRectF(panel.rect()).adjusted(0.5, 0.5, -0.5, kCornerRadius), kCornerRadius, kCornerRadius);
  QColor fill = colours.surface;
  fill.setAlphaF(0.97);
  // The path is inset by half a pixel so that the one-pixel border fills whole pixels. In a panel
  // 400 tall it reaches down to 420, so the bottom curves begin right at the panel's edge.
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(fill);
  painter.drawPath(path);
}

QScrollArea* corridorPanelScrollArea(QWidget* content, QWidget* panel) {
  auto* scroll = new QScrollArea(panel);
  // The content follows the viewport's width, so its labels wrap instead of running off sideways.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  scroll->setWidget(content);
  return scroll;
}

}  // namespace orvane::aerospace
