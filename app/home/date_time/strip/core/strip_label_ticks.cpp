/*
 * Lists the label times of a strip window and picks the text pattern they are shown with. The
 * plan's step drives everything: the window's start is rounded down to the step, moved on once if
 * that falls before the window, then advanced until it passes the end. A tick exactly on either
 * end is included.
 */
#include "home/date_time/strip/core/strip_label_ticks.h"

namespace orvane::home {

// Fields finer than the step are left out of the constructor call, and the step's own field loses
// its remainder: 14:37:05 gives 14:36 for even minutes, and 730 ms gives 600 ms for fifths.
base::DateTime StripTickPlan::firstTick(const base::DateTime& t) const {
  switch (step) {
    case StripLabelStep::hour:
      return base::DateTime::local(t.year(), t.month(), t.day(), t.hour());
    case StripLabelStep::evenMinutes:
      return base::DateTime::local(t.year(), t.month(), t.day(), t.hour(), t.minute() - t.minute() % 2);
    case StripLabelStep::evenSeconds:
      return base::DateTime::local(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second() - t.second() % 2);
    case StripLabelStep::fifthsOfSecond:
      return base::DateTime::local(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second(),
                                   t.millisecond() - t.millisecond() % 200);
  }
  return t;
}

// Adds a fixed duration without rounding again. Two divides 60 and 200 divides 1000, so the
// minute, second and millisecond steps stay aligned.
base::DateTime StripTickPlan::next(const base::DateTime& tick) const {
  switch (step) {
    case StripLabelStep::hour:
      return tick.add(base::Duration::hours(1));
    case StripLabelStep::evenMinutes:
      return tick.add(base::Duration::minutes(2));
    case StripLabelStep::evenSeconds:
      return tick.add(base::Duration::seconds(2));
    case StripLabelStep::fifthsOfSecond:
      return tick.add(base::Duration::milliseconds(200));
  }
  // Reached only for a step outside the enumerators; the tick then stands still, and the cap in
  // stripLabelTicks ends the loop.
  return tick;
}

std::string StripTickPlan::pattern(bool uses24HourClock) const {
  switch (step) {
    case StripLabelStep::hour:
      return uses24HourClock ? "HH" : "h";
    case StripLabelStep::evenMinutes:
      return uses24HourClock ? "HH:mm" : "h:mm";
    // From here down the patterns carry no hour, so the clock setting has no effect.
    case StripLabelStep::evenSeconds:
      return "mm:ss";
    case StripLabelStep::fifthsOfSecond:
      return "ss.S";
  }
  return "HH";
}

std::vector<base::DateTime> stripLabelTicks(const StripTickPlan& plan, const StripWindow& window) {
  std::vector<base::DateTime> ticks;
  base::DateTime t = plan.firstTick(window.start);
  if (t.isBefore(window.start)) t = plan.next(t);
  // A 12-hour window at 200 ms spacing is never asked for; the bound only
  // keeps a mismatched plan from running away.
  for (int guard = 0; !t.isAfter(window.end) && guard < 10'000; ++guard) {
    ticks.push_back(t);
    t = plan.next(t);
  }
  return ticks;
}

}  // namespace orvane::home
