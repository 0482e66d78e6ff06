#pragma once

#include <functional>
#include <optional>

#include "base/date_time.h"

namespace orvane::common::inline context {
class SunEventTimeline;
}

namespace orvane::home {

// What the strip and chart painters read of the panel's per-day cache: the
// computed timeline of a date's calendar day (none while it is computing; the
// request starts the work), the Moon's phase angle at noon of the day, and
// whether a principal phase falls on it. Unset members answer none / false.
struct StripDaySource {
  std::function<const common::SunEventTimeline*(const base::DateTime& date)> dayTimeline;
  std::function<std::optional<double>(const base::DateTime& date)> moonPhaseAngleForDay;
  std::function<bool(const base::DateTime& date)> hasPrincipalPhaseOnDay;

  const common::SunEventTimeline* timelineOf(const base::DateTime& date) const {
    return dayTimeline ? dayTimeline(date) : nullptr;
  }
};

// Degrees at a wall-clock time t, interpolated in the 10-minute samples of
// t's day (apparent altitudes as the timeline stores them), or none while
// that day is not ready.
std::optional<double> sampledSunAltitude(const StripDaySource& days, const base::DateTime& t);
std::optional<double> sampledMoonAltitude(const StripDaySource& days, const base::DateTime& t);
std::optional<double> sampledCoreAltitude(const StripDaySource& days, const base::DateTime& t);

}  // namespace orvane::home
