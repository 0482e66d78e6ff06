#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace orvane::weather {

enum class FocusGlyph { mountain, flower };

// Draws the far (mountain, outlined) or near (flower, filled) focus glyph
// centred on `at` in `colour`.
void paintFocusGlyph(QPainter& painter, QPointF at, FocusGlyph glyph, const QColor& colour);

// The manual-focus jog strip of the camera remote: fading ticks that move
// with the drag, the near and far glyphs at the ends and the texts in the middle.
struct FocusJogPainter {
  double offset = 0;  // drag offset in pixels
  int direction = 0;  // below 0 near, 0 none, 1 or more far
  std::optional<QString> title;
  std::optional<QString> subtitle;
  QColor accent;      // the palette's "accent"
  QColor alertColour; // the palette's "statusBad"
  bool alert = false;

  void paint(QPainter& painter, const QSizeF& size) const;
  bool shouldRepaint(const FocusJogPainter& old) const;
};

}  // namespace orvane::weather
