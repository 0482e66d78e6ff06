/*
 * Paints two small fixed-size marks directly with QPainter. Both read their colour at each paint,
 * so the repaint requested on a theme change is enough to recolour them.
 */
#include "map/selection/ui/location/map_centre_mark.h"

#include <QPainter>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

MapCentreMark::MapCentreMark(QWidget* parent) : QWidget(parent) {
  setFixedSize(18, 18);
  // Repainted only when the colours change.
  platform::ui::Theme::repaintOnChange(this);
}

void MapCentreMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor accent = platform::ui::Theme::of(this).colors().accent;
  painter.setPen(QPen(accent, 1.6));
  painter.setBrush(Qt::NoBrush);
  // Ring of radius 5.5 around the centre (9, 9), so it runs from 3.5 to 14.5 on both axes.
  painter.drawEllipse(QPointF(9, 9), 5.5, 5.5);
  // Each tick crosses the ring's line. The pen's default square cap adds half its width, 0.8, at
  // both ends, so this one reaches from 0 to 5.3 and the bottom one ends at 17.2 + 0.8 = 18, just
  // inside the widget.
  painter.drawLine(QPointF(9, 0.8), QPointF(9, 4.5));
  painter.drawLine(QPointF(9, 13.5), QPointF(9, 17.2));
  painter.drawLine(QPointF(0.8, 9), QPointF(4.5, 9));
  painter.drawLine(QPointF(13.5, 9), QPointF(17.2, 9));
  painter.setPen(Qt::NoPen);
  painter.setBrush(accent);
  painter.drawEllipse(QPointF(9, 9), 1.6, 1.6);
}

AircraftHeadingIcon::AircraftHeadingIcon(double headingDeg, QWidget* parent) : QWidget(parent), heading_(headingDeg) {
  setFixedSize(17, 17);
  platform::ui::Theme::repaintOnChange(this);
}

void AircraftHeadingIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QColor colour = common::toQColor(common::currentPalette().airplane);
  // The origin moves to the centre before rotating, so the icon turns about its middle; drawing at
  // -8.5, half of 17, centres it there.
  painter.translate(width() / 2.0, height() / 2.0);
  painter.rotate(heading_);
  painter.drawPixmap(QPointF(-8.5, -8.5), platform::ui::materialIconPixmap("flight", colour, 17, devicePixelRatioF()));
}

}  // namespace orvane::map
