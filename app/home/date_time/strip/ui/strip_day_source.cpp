/*
 * Looks up altitudes in the timeline of t's own day and interpolates between its samples. Sun and
 * Moon share the day samples and differ only in the third argument, 0 or 2, while the core has
 * samples of its own. The lookup itself may start the day's computation, so an empty answer can be
 * filled on a later call.
 */
#include "home/date_time/strip/ui/strip_day_source.h"

#include "common/context/sun_event_timeline.h"
#include "home/date_time/strip/core/strip_window.h"

namespace orvane::home {

std::optional<double> sampledSunAltitude(const StripDaySource& days, const base::DateTime& t) {
  const common::SunEventTimeline* timeline = days.timelineOf(t);
  if (!timeline) return std::nullopt;
  return interpolateDaySamples(timeline->daySamples(), 4, 0, 8, t);
}

std::optional<double> sampledMoonAltitude(const StripDaySource& days, const base::DateTime& t) {
  const common::SunEventTimeline* timeline = days.timelineOf(t);
  if (!timeline) return std::nullopt;
  return interpolateDaySamples(timeline->daySamples(), 4, 2, 8, t);
}

std::optional<double> sampledCoreAltitude(const StripDaySource& days, const base::DateTime& t) {
  const common::SunEventTimeline* timeline = days.timelineOf(t);
  if (!timeline) return std::nullopt;
  return interpolateDaySamples(timeline->coreSamples(), 2, 0, 2, t);
}

}  // namespace orvane::home
