#include "platform/ui/corner_radii.h"

#include <algorithm>

namespace orvane::platform::ui {

QPainterPath roundedRectPath(const QRectF& rect, const CornerRadii& radii) {
  QPainterPath path;
  const double limit = std::min(rect.width(), rect.height()) / 2.0;
  const double tl = std::clamp(radii.topLeft, 0.0, limit);
  const double tr = std::clamp(radii.topRight, 0.0, limit);
  const double br = std::clamp(radii.bottomRight, 0.0, limit);
  const double bl = std::clamp(radii.bottomLeft, 0.0, limit);
  path.moveTo(rect.left() + tl, rect.top());
  path.lineTo(rect.right() - tr, rect.top());
  if (tr > 0) path.arcTo(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr, 90, -90);
  path.lineTo(rect.right(), rect.bottom() - br);
  if (br > 0) path.arcTo(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br, 0, -90);
  path.lineTo(rect.left() + bl, rect.bottom());
  if (bl > 0) path.arcTo(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl, 270, -90);
  path.lineTo(rect.left(), rect.top() + tl);
  if (tl > 0) path.arcTo(rect.left(), rect.top(), 2 * tl, 2 * tl, 180, -90);
  path.closeSubpath();
  return path;
}

}  // namespace orvane::platform::ui
