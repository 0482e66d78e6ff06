#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::home {

// The push service's start, once the stored account is back. Push exists
// only on HarmonyOS; elsewhere this returns at once.
QCoro::Task<> startFeedbackPushAfterRestore();

}  // namespace orvane::home
