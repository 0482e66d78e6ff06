#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::map {

// The first-run question on the home map: can the Google map be seen? Not
// dismissible by a tap outside. True for "Switch to China Map", false for
// "Yes, Keep Google".
QCoro::Task<bool> askChinaMapFirstRun(QWidget* context);

// The dialog's page (for the dialog and for tests); its buttons answer the
// route that holds it.
QWidget* buildChinaMapPromptPage(const QWidget* context);

}  // namespace orvane::map
