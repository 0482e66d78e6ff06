#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::camera {

// Awaits a camera action the user started from a gesture; a failure is only
// logged ("ridizu: action failed …"), never shown.
QCoro::Task<> runQuietCameraAction(QCoro::Task<> action);

}  // namespace orvane::camera
