#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::common::inline state {

// An asynchronous step that does nothing and completes at once: the default
// of optional asynchronous callbacks.
QCoro::Task<> ignoreAsync();

}  // namespace orvane::common::state
