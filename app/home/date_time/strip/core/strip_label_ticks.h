#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"
#include "home/date_time/strip/core/strip_window.h"

namespace orvane::home {

// The spacing of the time labels of the time-of-day strip.
enum class StripLabelStep {
  hour,               // every hour, from the start of the hour
  evenMinutes,        // every 2 minutes, from an even minute
  evenSeconds,        // every 2 seconds, from an even second
  fifthsOfSecond,     // every 200 ms, from a multiple of 200 ms
};

// The label plan of a step: the first tick at or before a time, the step, and
// the date pattern of the labels (ICU syntax).
struct StripTickPlan {
  StripLabelStep step = StripLabelStep::hour;

  base::DateTime firstTick(const base::DateTime& t) const;
  base::DateTime next(const base::DateTime& tick) const;
  // "h" / "HH", "h:mm" / "HH:mm", "mm:ss", "ss.S".
  std::string pattern(bool uses24HourClock) const;
};

// The label times of a window: from the first tick of its start (one step on
// when that lies before the start) while not after its end.
std::vector<base::DateTime> stripLabelTicks(const StripTickPlan& plan, const StripWindow& window);

}  // namespace orvane::home
