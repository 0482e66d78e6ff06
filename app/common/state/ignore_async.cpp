/*
 * The lone co_return makes this a coroutine that finishes without waiting.
 */
#include "common/state/ignore_async.h"

namespace orvane::common::inline state {

QCoro::Task<> ignoreAsync() { co_return; }

}  // namespace orvane::common::state
