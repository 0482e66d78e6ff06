#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace orvane::map {

// Asks a yes-or-no question of the service-provider page in a dialog: its
// object name, title, body and the yes button's label (beside Cancel); no yes
// label gives a dialog with one Close button. True for yes.
QCoro::Task<bool> askCredentialQuestion(const QWidget* context, const char* name, QString title,
                                        QString body, QString yes);

}  // namespace orvane::map
