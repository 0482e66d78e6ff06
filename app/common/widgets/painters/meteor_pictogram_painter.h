#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace orvane::common::inline widgets {

// The two meteor-shower pictograms, drawn from a 30 × 30 design (its Y axis
// up) centred on a point and scaled so that the design's side is `size`, every
// shape filled in one colour. Nothing is drawn for a size that is not above 0.

// Meteors streaking down to the left: one at level 1, a second at level 2,
// and at level 3 two straight streaks besides; a sparkle at the upper right.
// The level is clamped to 1..3.
void drawMeteorPictogram(QPainter& painter, QPointF centre, const QColor& color, double size, int level);

// Three streaks fanning out from a radiant near the lower left, each with its
// head, over a glow at the radiant in the colour blended 28 % towards a deep
// amber.
void drawRadiantPictogram(QPainter& painter, QPointF centre, const QColor& color, double size);

// One pictogram in a cell: the radiant pictogram when `radiant` is set, else
// the meteor pictogram at `level`, centred in the cell and as large as its
// smaller side.
struct MeteorPictogramPainter {
  QColor color;
  bool radiant = false;
  int level = 1;

  void paint(QPainter& painter, const QSizeF& size) const;
};

// Whether a glyph rebuilt with `next` must repaint what `previous` drew:
// false only for the same colour and the same variant (kind and level).
bool meteorGlyphNeedsRepaint(const MeteorPictogramPainter& next, const MeteorPictogramPainter& previous);

}  // namespace orvane::common::widgets
