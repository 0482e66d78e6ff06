#pragma once

#include <string>

#include <qcoro/qcorotask.h>

namespace orvane::user_data {

// Opens the stored plan (or shot) with that sid into the working session and
// makes it (or the shot's plan) the active plan. Unless it is a shot of the
// active plan, the working session is saved first. A sid without a live plan item changes nothing and is
// logged. Answers whether a plan was opened.
QCoro::Task<bool> openPlanBySid(std::string sid);

}  // namespace orvane::user_data
