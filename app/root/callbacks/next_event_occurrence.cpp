#include "root/callbacks/next_event_occurrence.h"

#include <optional>
#include <string>
#include <vector>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/location_service.h"
#include "common/context/planning_dates.h"
#include "common/context/sun_event_timeline.h"

namespace orvane::root {
namespace {

// The earliest event of `kind` after `after` on a freshly computed timeline
// of `day` (nobody is notified).
QCoro::Task<std::optional<base::DateTime>> firstEventAfter(base::DateTime day, astro::sky::EventType kind,
                                                           base::DateTime after) {
  const common::LocationService& location = common::LocationService::instance();
  common::SunEventTimeline timeline(day, location.deviceLatitude, location.deviceLongitude);
  co_await common::recomputeSunEventTimeline(timeline, false);
  std::optional<base::DateTime> first;
  const auto consider = [&](const common::DayEvent& event) {
    if (event.type != kind || !(after < event.time)) return;
    if (!first || event.time < *first) first = event.time;
  };
  for (const auto& event : timeline.dayEvents()) consider(event);
  for (const auto& event : timeline.riseSetEvents()) consider(event);
  for (const auto& event : timeline.twilightSlots()) consider(event);
  for (const auto* list : {&timeline.morningMilkyWayEvents(), &timeline.eveningMilkyWayEvents(),
                           &timeline.nightEvents()}) {
    for (const auto& event : *list) consider(event);
  }
  co_return first;
}

}  // namespace

QCoro::Task<base::DateTime> nextEventOccurrence(astro::sky::EventType kind) {
  // Timelines carry the planning zone's wall clock as device-local fields.
  const base::DateTime now = common::planningWallClock(base::DateTime::now());
  const base::DateTime today = base::DateTime::local(now.year(), now.month(), now.day());
  for (const base::DateTime& day : {today, base::DateTime::local(now.year(), now.month(), now.day() + 1)}) {
    const std::optional<base::DateTime> found = co_await firstEventAfter(day, kind, now);
    if (found) co_return platform::toSelectedTimeZoneWallClock(*found);
  }
  throw NoEventOccurrence("No such event today or tomorrow.");
}

}  // namespace orvane::root
