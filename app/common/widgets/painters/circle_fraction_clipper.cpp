#include "common/widgets/painters/circle_fraction_clipper.h"

namespace orvane::common::inline widgets {

QPainterPath CircleFractionClipper::clip(QSizeF size) const {
  const double radius = radiusFactor * size.width();
  QPainterPath path;
  path.addEllipse(QPointF(size.width() / 2, size.height() / 2), radius, radius);
  return path;
}

}  // namespace orvane::common::widgets
