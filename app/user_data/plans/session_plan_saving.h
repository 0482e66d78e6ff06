#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::user_data {

// Stores the current planning state into the active plan, or, with no plan
// active, as a new plan titled "Last session" that becomes the active one.
// Without the plan records it logs that and stores nothing.
QCoro::Task<> saveSessionPlan();

}  // namespace orvane::user_data
