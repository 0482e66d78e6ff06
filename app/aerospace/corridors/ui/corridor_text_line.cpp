/*
 * Builds a word-wrapping label whose text colour is set through the palette's WindowText role, not
 * a style sheet; a given parent owns it.
 */
#include "aerospace/corridors/ui/corridor_text_line.h"

#include <QLabel>

namespace orvane::aerospace {

QLabel* corridorTextLine(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace orvane::aerospace
