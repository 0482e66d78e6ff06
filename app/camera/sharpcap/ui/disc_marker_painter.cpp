/*
 * Draws a ring round the located disc by scaling frame pixels to the painter's size. It draws
 * nothing without a location or a usable frame size, and the painter's state is restored
 * afterwards.
 */
#include "camera/sharpcap/ui/disc_marker_painter.h"

#include <QPainter>
#include <algorithm>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::camera {

namespace {

constexpr double kSmallestRadius = 10;
constexpr double kShadowAlpha = 221.0 / 255.0;

}  // namespace

void DiscMarkerPainter::paint(QPainter& painter, QSizeF size) const {
  if (!location) return;
  const double width = location->width >= 1 ? location->width : frameWidth;
  const double height = location->height >= 1 ? location->height : frameHeight;
  if (width < 1 || height < 1) return;
  const double sx = size.width() / width;
  const double sy = size.height() / height;
  const QPointF centre(location->x * sx, location->y * sy);
  // Only the horizontal scale is applied, so the ring stays a circle even if the two scales
  // differ. The minimum is in painter units, after scaling.
  const double radius = std::max(location->radius * sx, kSmallestRadius);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  QColor shadow(Qt::black);
  shadow.setAlphaF(static_cast<float>(kShadowAlpha));
  painter.setPen(QPen(shadow, 6));
  // Drawn first and 6 wide, so 1.5 shows on either side of the 3-wide ring that covers it.
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(QPen(common::toQColor(common::currentPalette().statusBad), 3));
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

}  // namespace orvane::camera
