#pragma once

#include <QScrollArea>
#include <QWidget>
#include <vector>

namespace orvane::common::inline widgets {

// A vertical list of option rows in a frameless scroll area that shows the
// sheet behind it: no horizontal scrolling, the height the rows need and at
// least `minimumHeight` (less when the rows need less), so a sheet's height
// limit makes it scroll.
QScrollArea* makeRowList(QWidget* parent, const std::vector<QWidget*>& rows, int minimumHeight);

}  // namespace orvane::common::widgets
