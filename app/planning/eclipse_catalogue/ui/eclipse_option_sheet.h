#pragma once

#include <QWidget>
#include <functional>

#include <qcoro/qcorotask.h>

namespace orvane::planning {

// Builds the rows of an option sheet into its column.
using EclipseOptionRows = std::function<void(QWidget* column)>;

// Opens the catalogue's option sheet over `context`: the title, then the
// rows, in a box of fixed height (capped at 85 % of the screen) that scrolls,
// also by mouse drag, with the corner close button. Completes when it closes;
// a row acts through its own tap.
QCoro::Task<> showEclipseOptionSheet(const QWidget* context, QString title, int rowCount, EclipseOptionRows rows);

}  // namespace orvane::planning
