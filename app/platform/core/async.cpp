#include "platform/core/async.h"

#include <qcoro/qcorotimer.h>

namespace orvane::platform {

TimeoutError::TimeoutError(std::chrono::milliseconds limit)
    : std::runtime_error("Timed out after " + std::to_string(limit.count()) + " ms"), limit_(limit) {}

QCoro::Task<> delay(std::chrono::milliseconds duration) { co_await QCoro::sleepFor(duration); }

}  // namespace orvane::platform
