/*
 * Holds one process-wide sun-event day computer, empty until one is set, for callers to swap and
 * read.
 */
#include "common/context/sun_event_day.h"

#include <utility>

namespace orvane::common::inline context {

namespace {

SunEventDayComputer& installedComputer() {
  static SunEventDayComputer computer;
  return computer;
}

}  // namespace

// Returns the replaced computer, so a caller can restore it.
SunEventDayComputer setSunEventDayComputer(SunEventDayComputer computer) {
  return std::exchange(installedComputer(), std::move(computer));
}

SunEventDayComputer sunEventDayComputer() { return installedComputer(); }

}  // namespace orvane::common::context
