#include "support/devices/simulator_clock.h"

#include <algorithm>

namespace orvane::testing::devices {

void SimulatorClock::advance(std::chrono::milliseconds step) {
  const std::chrono::milliseconds target = now_ + step;
  // The time stops at each end on the way, so that a resumed sleeper that
  // sleeps again counts from its own end, as it would in real time.
  while (!sleepers_.empty() && sleepers_.begin()->first <= target) {
    now_ = std::max(now_, sleepers_.begin()->first);
    const std::coroutine_handle<> next = sleepers_.begin()->second;
    sleepers_.erase(sleepers_.begin());
    next.resume();
  }
  now_ = target;
}

QCoro::Task<> SimulatorClock::sleep(std::chrono::milliseconds pause) { co_await Sleep{*this, now_ + pause}; }

}  // namespace orvane::testing::devices
