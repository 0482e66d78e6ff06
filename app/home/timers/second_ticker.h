#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/value_notifier.h"

namespace orvane::common::inline context {
class PlanningContext;
}  // namespace orvane::common::context

namespace orvane::home {

// Bumped by every tick that runs (none while a planning time is pinned): the
// application's second counter, common::liveClockTick.
platform::ValueNotifier<std::int64_t>& clockTickCount();

// What one tick did.
struct SecondTick {
  bool ran = false;                 // false while a planning time is pinned
  bool selectedDayChanged = false;  // the display-zone day of now changed
  bool minuteChanged = false;       // a new minute in the same day
};

// One tick of the application-wide second timer: while the planning time
// follows the clock, moves the sky positions' time to now; a new display-zone
// day recomputes the sun events, refreshes the sky positions and notifies the
// location service; a new minute refreshes the sky positions and
// `refreshClockFollowers` (when given); otherwise nothing more.
SecondTick onSecondTick(common::PlanningContext& context, const std::function<void()>& refreshClockFollowers);

// Starts the process's one-second timer, whose ticks run onSecondTick on the
// process's planning context. Does nothing while a planning time is pinned or
// when the timer runs already.
void startSecondTicker();

}  // namespace orvane::home
