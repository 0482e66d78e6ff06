#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace orvane::common {

// The detail of one tapped request row: a dialog headed `title` with the
// row's text in the primary text colour, scrolling when long, at most 520
// wide, closed by its "Done" button. Completes when it closes.
QCoro::Task<> showRequestDetail(const QWidget* context, QString title, QString rowText);

}  // namespace orvane::common
