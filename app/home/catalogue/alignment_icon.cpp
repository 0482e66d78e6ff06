/*
 * Offers the shared landscape glyph under the same parameter order as the aurora picture's
 * painter.
 */
#include "home/catalogue/alignment_icon.h"

#include "common/widgets/painters/tool_glyphs.h"

namespace orvane::home {

void paintAlignmentIcon(QPainter& painter, const QColor& colour, double edge) {
  common::paintLandscapeGlyph(painter, edge, colour);
}

}  // namespace orvane::home
