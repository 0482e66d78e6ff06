#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QString>

class QMenu;
class QWidget;

namespace orvane::common::inline widgets {

// Opens a menu of choices below `anchor`, after taking the keyboard focus
// from whatever holds it: the current choice carries a check mark in
// `checkColour`, the others a blank of its width (24). Choosing an entry calls
// `onSelected` with its index. The menu deletes itself when it closes.
QMenu* openCheckedChoiceMenu(QWidget* anchor, const char* name, const std::vector<QString>& labels,
                             std::optional<int> current, const QColor& checkColour,
                             std::function<void(int index)> onSelected);

}  // namespace orvane::common::widgets
