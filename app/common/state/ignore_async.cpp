#include "common/state/ignore_async.h"

namespace orvane::common {

QCoro::Task<> ignoreAsync() { co_return; }

}  // namespace orvane::common
