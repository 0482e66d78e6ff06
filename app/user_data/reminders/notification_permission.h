#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::user_data {

// Whether the application may show notifications. A service that asks the
// user first is asked for alerts, badges and sounds (a missing answer counts
// as refused; its exceptions reach the caller); a service that never asks
// may always show them.
QCoro::Task<bool> ensureReminderPermission();

}  // namespace orvane::user_data
