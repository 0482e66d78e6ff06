#include "common/widgets/painters/sun_glyph_painter.h"

#include <QPainter>
#include <algorithm>

#include "common/widgets/painters/canvas_painting.h"

namespace orvane::common::inline widgets {

void SunGlyphPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  paintGlow(painter, QPointF(size.width() / 2, size.height() / 2),
            radiusFraction * std::min(size.width(), size.height()), inner, outer);
  painter.restore();
}

}  // namespace orvane::common::widgets
