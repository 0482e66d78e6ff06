#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace orvane::aerospace {

// A wrapping label of the corridor pages in a font and a colour.
QLabel* corridorTextLine(const QString& text, const QFont& font, const QColor& colour, QWidget* parent);

}  // namespace orvane::aerospace
