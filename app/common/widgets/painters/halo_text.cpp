/*
 * Draws one line of text in two passes from a shared baseline: its glyph outlines blurred in the
 * halo colour, then the sharp text on top.
 */
#include "common/widgets/painters/halo_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "common/widgets/painters/canvas_painting.h"

namespace orvane::common::inline widgets {

namespace {
// A blur radius as the Gaussian's sigma (radius × 1/√3 + 0.5).
double sigmaOf(double blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }
}  // namespace

void paintTextWithHalo(QPainter& painter, QPointF topLeft, const QString& text, const QFont& font, const QColor& color,
                       const TextHalo& halo) {
  if (text.isEmpty()) return;
  // Text is placed by its baseline, so the top-left corner moves down by the font's ascent.
  const QPointF baseline = topLeft + QPointF(0, QFontMetricsF(font).ascent());
  // A fully transparent halo skips the blur pass.
  if (halo.color.alpha() > 0) {
    QPainterPath glyphs;
    glyphs.addText(baseline, font, text);
    paintBlurredPath(painter, glyphs, halo.color, sigmaOf(halo.blurRadius));
  }
  painter.save();
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(baseline, text);
  painter.restore();
}

}  // namespace orvane::common::widgets
