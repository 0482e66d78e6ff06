/*
 * Draws a polar-scope clock face in which every position comes from clockPoint, a conversion from
 * clock hours and distance to box coordinates. The circle and cross come first, then the centre
 * dot, the hand and its ringed end dot, and last the hour labels. The hand's hour is worked out by
 * polarClockHandHours from the clock position, mirror setting and rotation.
 */
#include "planning/exposure/painters/polar_clock_face_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/settings/argb_color_qt.h"
#include "planning/exposure/painters/painter_text.h"
#include "planning/photo_calculators/polar/core/polar_clock_hand.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

double PolarClockFacePainter::radius(QSizeF size) { return 0.42 * std::min(size.width(), size.height()); }

QPointF PolarClockFacePainter::clockPoint(QSizeF size, double hours, double distance) {
  // Twelve hours make one full turn. Screen y grows downwards, hence the minus before the cosine:
  // hour 3 gives a quarter turn and a point straight to the right of the centre.
  const double theta = hours / 12 * 2 * std::numbers::pi;
  return {size.width() / 2 + distance * std::sin(theta), size.height() / 2 - distance * std::cos(theta)};
}

QPointF PolarClockFacePainter::handEnd(QSizeF size) const {
  // The hand stops inside the circle: in a box of 200 by 300 the radius is 84 and the hand about
  // 62 long.
  return clockPoint(size, polarClockHandHours(mirrored, rotationDegrees, clock), 0.74 * radius(size));
}

void PolarClockFacePainter::paint(QPainter& painter, QSizeF size, const common::ThemePalette& palette) const {
  const QPointF centre(size.width() / 2, size.height() / 2);
  const double r = radius(size);
  const QPen reticlePen(common::toQColor(palette.border), 1.4);
  const QPen crossPen(platform::ui::withAlpha(common::toQColor(palette.dimText), 0.42), 1);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(reticlePen);
  painter.drawEllipse(centre, r, r);
  painter.setPen(crossPen);
  painter.drawLine(clockPoint(size, 0, r), clockPoint(size, 6, r));
  painter.drawLine(clockPoint(size, 9, r), clockPoint(size, 3, r));

  painter.setPen(Qt::NoPen);
  painter.setBrush(common::toQColor(palette.text));
  painter.drawEllipse(centre, 3.5, 3.5);

  const QPointF end = handEnd(size);
  painter.setPen(crossPen);
  painter.drawLine(centre, end);
  painter.setPen(Qt::NoPen);
  // The dot is painted after the hand so that it covers the line's end.
  painter.setBrush(common::toQColor(palette.accent));
  painter.drawEllipse(end, 6, 6);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(reticlePen);
  painter.drawEllipse(end, 9, 9);

  // The font has to be set before the metrics are taken below, since they are read from the
  // painter's font.
  painter.setFont(painterFont(painter, 0.72 * textSize, QFont::DemiBold));
  painter.setLayoutDirection(Qt::LeftToRight);
  painter.setPen(common::toQColor(palette.dimText));
  const QFontMetricsF metrics(painter.font(), painter.device());
  for (const int hour : {0, 3, 6, 9}) {
    const QString label = QString::number(hour == 0 ? 12 : hour);
    // The shift of 6 px up applies to all four labels: the top of 12 lies 24 px above the circle,
    // that of 6 lies 12 px below it.
    const QPointF anchor = clockPoint(size, hour, r + 18) - QPointF(0, 6);
    // Top edge at the anchor, horizontally centred on it.
    painter.drawText(QPointF(anchor.x() - metrics.horizontalAdvance(label) / 2, anchor.y() + metrics.ascent()), label);
  }
  painter.restore();
}

// The palette is an argument of paint and not a field, so a change of theme does not show up in
// this comparison.
bool PolarClockFacePainter::shouldRepaint(const PolarClockFacePainter& old) const {
  return clock != old.clock || mirrored != old.mirrored || rotationDegrees != old.rotationDegrees ||
         textSize != old.textSize;
}

}  // namespace orvane::planning
