/*
 * Converts the guide's UTF-8 texts for Qt and builds its coloured labels.
 */
#include "planning/portrait/ui/portrait_label.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

namespace orvane::planning {

QString portraitText(std::string_view text) {
  // The length is passed along because a string_view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* portraitLabel(const QString& text, const QColor& colour, double size, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  // Rounds a positive size to the nearest whole pixel: 12.5 becomes 13.
  font.setPixelSize(static_cast<int>(size + 0.5));
  font.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace orvane::planning
