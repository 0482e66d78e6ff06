#pragma once

#include "base/date_time.h"
#include "base/wall_clock.h"
#include "base/zoned_date_time.h"

namespace orvane::common::inline context {

// A planning date's day as the day computations count it: from the instant
// the display zone's clocks show 00:00 of the date, at the zone's UTC offset
// there for the whole day. Berlin's 2024-03-31 runs from 23:00 UTC at +1 even
// though its clocks read +2 from 01:00 UTC on. Its times are those the
// planning views hold: device-local date-times with the display zone's wall
// clock (displayClockAt).
class DisplayDay {
 public:
  // The day of the date's year, month and day, at the display zone's offset
  // at its midnight.
  explicit DisplayDay(const base::DateTime& date);
  // The same day counted at the offset (hours) a computation was asked for.
  DisplayDay(const base::DateTime& date, double utcOffsetHours);

  // The UTC offset the day is counted at, hours (whole minutes over 60).
  double utcOffsetHours() const;
  // The time a fraction of the day after its midnight. Throws
  // std::invalid_argument for a fraction that is not finite.
  base::DateTime at(double dayFraction) const;
  // The time of a wall-clock reading at the day's offset.
  base::DateTime at(const base::WallClock& reading) const;
  // The fraction of the day from its midnight to the instant a display wall
  // clock means (displayWallClockToEngine); negative before the midnight.
  double fractionOf(const base::DateTime& wallClock) const;

 private:
  base::ZonedDateTime midnight_;
};

}  // namespace orvane::common::context
