#pragma once

#include <QColor>
#include <QString>
#include <string_view>

class QLabel;
class QWidget;

namespace orvane::planning {

// The guide's texts are UTF-8 literals.
QString portraitText(std::string_view text);

// A label of the guide: `size` px text of `weight` in `colour`.
QLabel* portraitLabel(const QString& text, const QColor& colour, double size, int weight, QWidget* parent);

}  // namespace orvane::planning
