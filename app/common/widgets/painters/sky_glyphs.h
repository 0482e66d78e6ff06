#pragma once

#include <QColor>
#include <QPen>
#include <QPointF>

class QPainter;

namespace orvane::common::inline widgets {

// The three sky glyphs of event rows (the rise/set glyph draws them for
// sunrise, moonset, an object rising). `size` is the glyph's radius in
// logical pixels; each is drawn anti-aliased around `centre`.

// A five-pointed star (ten corners, outer radius 0.98 × size, inner 0.45 of
// that), its first point straight up from the centre, filled with `fill`.
void drawStarGlyph(QPainter& painter, QPointF centre, const QColor& fill, double size);

// A crescent: the disc of radius r = 0.88 × size less the disc of radius
// 0.86 × r shifted by (0.62 × r, −0.22 × r), filled with `fill`.
void drawMoonGlyph(QPainter& painter, QPointF centre, const QColor& fill, double size);

// A disc of radius 0.48 × size in `fill` and eight rays from 0.72 × size to
// size in the fill colour, 0.85 × the stroke's width, with round caps.
void drawSunGlyph(QPainter& painter, QPointF centre, const QColor& fill, const QPen& stroke, double size);

}  // namespace orvane::common::widgets
