#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace orvane::common::inline widgets {

// An icon glyph: a code point of a font family, optionally from a font
// package (the family is then "packages/<package>/<family>").
struct PathIconGlyph {
  char32_t codePoint = 0;
  QString fontFamily;
  std::optional<QString> fontPackage;
};

// A group of screen polylines (logical pixels, in drawing order) drawn in
// one colour and tagged with one glyph.
struct LabelledPathGroup {
  QColor colour;
  PathIconGlyph glyph;
  std::vector<std::vector<QPointF>> polylines;
};

// Draws groups of projected lines as coloured lines over a dark halo, each
// group's glyph just beyond the end of its longest visible run. Painted by a
// view of its own, or from inside another overlay painter on its canvas.
struct LabelledPathOverlayPainter {
  std::shared_ptr<const std::vector<LabelledPathGroup>> groups;  // compared by identity
  Qt::LayoutDirection textDirection = Qt::LeftToRight;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const LabelledPathOverlayPainter& old) const {
    return groups != old.groups || textDirection != old.textDirection;
  }
};

// The family name a glyph is drawn with.
QString pathGlyphFamily(const PathIconGlyph& glyph);

}  // namespace orvane::common::widgets
