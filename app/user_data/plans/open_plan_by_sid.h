#pragma once

#include <string>

#include <qcoro/qcorotask.h>

namespace orvane::user_data {

// Opens the stored plan (or shot) with that sid into the working session and
// makes it the active plan. When another plan is active, the session is
// first saved into it. A sid without a live plan item changes nothing and is
// logged. Answers whether a plan was opened.
QCoro::Task<bool> openPlanBySid(std::string sid);

}  // namespace orvane::user_data
