#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::common {

// An asynchronous step that does nothing and completes at once: the default
// of optional asynchronous callbacks.
QCoro::Task<> ignoreAsync();

}  // namespace orvane::common
