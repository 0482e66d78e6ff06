#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace orvane::common::inline widgets {

// The meteor-shower and comet glyphs, drawn from a square design grid (its Y
// axis up) centred on a point and scaled so that the grid's side is `size`.
// Nothing is drawn for a size that is not above 0.

// The meteor-radiant glyph on a 30-unit grid: meteors streaking from near the
// radiant at the upper right toward the lower left, each a wedge ending in a
// round head, and the radiant as a four-point star. Level 1 draws two meteors,
// level 2 a third, level 3 two straight streaks besides; the level is clamped
// to 1..3. Every shape in `color`.
void paintMeteorRadiantIcon(QPainter& painter, QPointF centre, const QColor& color, int level, double size);

// The comet glyph on a 32-unit grid: a round head at the lower left with a
// crescent highlight in the colour blended 28 % toward #B36B00, and three
// tails fanning out to the upper right, each ending in a dot.
void paintCometIcon(QPainter& painter, QPointF centre, const QColor& color, double size);

// One glyph centred in its box and as large as the box's smaller side: the
// comet when `isComet`, else the meteor glyph at `level`.
struct MeteorCometIconPainter {
  QColor color;
  bool isComet = false;
  int level = 1;

  void paint(QPainter& painter, const QSizeF& size) const;
};

// Whether a glyph rebuilt with `next` must repaint what `previous` drew:
// false only for the same colour and the same variant (kind and level).
bool meteorGlyphNeedsRepaint(const MeteorCometIconPainter& next, const MeteorCometIconPainter& previous);

}  // namespace orvane::common::widgets
