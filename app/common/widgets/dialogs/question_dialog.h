#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace orvane::common {

// Asks a yes-or-no question in a dialog: its object name, title, body and the
// yes button's label (beside Cancel); no yes label gives a dialog with one
// Close button. True for yes; false when cancelled or dismissed.
QCoro::Task<bool> askQuestion(const QWidget* context, const char* name, QString title, QString body, QString yes);
// The same with the no button's own label in place of Cancel.
QCoro::Task<bool> askQuestion(const QWidget* context, const char* name, QString title, QString body, QString yes,
                              QString no);

}  // namespace orvane::common
