/*
 * Paints the star in layers under a rounded clip, so the black fill and the glyph are both cut at
 * the corners.
 */
#include "planning/deep_sky/ui/star_thumbnail.h"

#include <QPainter>
#include <QPainterPath>

#include "common/widgets/painters/star_glyph_painter.h"

namespace orvane::planning {

StarThumbnail::StarThumbnail(QColor colour, double magnitude, QWidget* parent)
    : QWidget(parent), colour_(colour), magnitude_(magnitude) {
  setObjectName("starThumbnail");
  setFixedSize(kSize, kSize);
}

void StarThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), 8, 8);
  // Set before the fill: pixels outside the path keep what lies behind the widget.
  painter.setClipPath(clip);
  painter.fillRect(rect(), Qt::black);
  common::StarGlyphPainter{.colour = colour_, .magnitude = magnitude_}.paint(painter, size());
}

}  // namespace orvane::planning
