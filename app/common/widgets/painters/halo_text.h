#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace orvane::common::inline widgets {

// A shadow under text that keeps it legible on any background: its colour
// and its blur radius (no offset).
struct TextHalo {
  QColor color;
  double blurRadius = 0;
};

// Draws `text` on one line with its top-left at `topLeft`, over its halo.
void paintTextWithHalo(QPainter& painter, QPointF topLeft, const QString& text, const QFont& font, const QColor& color,
                       const TextHalo& halo);

}  // namespace orvane::common::widgets
