/*
 * Builds the clock used outside tests: pauses wait on platform::delay, and times come from the
 * monotonic steady clock.
 */
#include "equipment/focusers/focuser_clock.h"

#include "platform/core/async.h"

namespace orvane::equipment {

FocuserClock loopFocuserClock() {
  return {[](std::chrono::milliseconds pause) { return platform::delay(pause); },
          [] { return std::chrono::steady_clock::now(); }};
}

}  // namespace orvane::equipment
