#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace orvane::equipment {

// The time focuser sessions run on: their pauses and time-outs, and the
// clock they measure gaps with. Tests give a clock they move.
struct FocuserClock {
  std::function<QCoro::Task<>(std::chrono::milliseconds)> wait;
  std::function<std::chrono::steady_clock::time_point()> now;
};

// The UI loop's timers and the steady clock.
FocuserClock loopFocuserClock();

}  // namespace orvane::equipment
