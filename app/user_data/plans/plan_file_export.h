#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::user_data {

// Exports the current working state as a shared plan document on the
// desktop: asks for the file's name (offering activePlanTitle), builds the
// document of a new plan record of that name and offers it as a file named
// safeFileName of the name followed by ".ruv". A cancelled dialog does
// nothing. Throws PlanExportUnavailable when the plan records, the dialog or
// the file sharing are not there.
QCoro::Task<> exportPlanFileOnDesktop(const QWidget* context);

}  // namespace orvane::user_data
