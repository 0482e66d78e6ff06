#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/wall_clock.h"
#include "planning/sky_events/core/day_row.h"
#include "planning/sky_events/core/ephemeris_zone_override.h"
#include "planning/sky_events/core/sky_event_day_rows.h"
#include "planning/sky_events/core/sky_event_record.h"

namespace orvane::planning {

// The display zone as it is selected now, to hand to a worker.
EphemerisZoneOverride currentEphemerisZone();

// The record's instant as the selected display zone's wall clock, to the millisecond.
base::WallClock selectedZoneWallClockMs(const SkyEventRecord& record);

// The worker's side of a month job: the calendar events of the request's
// range, read in the request's zone copy rather than the UI's current one.
std::vector<SkyEventRecord> runSkyEventRequest(const SkyEventRequest& request);

// The sky events of one place, day by day, for the calendar's events view
// and the date-time panel. Rows are computed off the UI loop; the calendar
// events of each month are computed once per builder (and display zone) and
// kept for the builder's life. Copies share the cache. Used on the UI loop.
class SkyEventBuilder {
 public:
  SkyEventBuilder(double latitude, double longitude, bool includeCalendarEvents = true);

  double latitude() const;
  double longitude() const;
  bool includeCalendarEvents() const;

  // The rows of the date (display-zone calendar), sorted and limited to the
  // date; with calendar events included, the month's events of that day too.
  QCoro::Task<std::vector<DayRow>> dayRows(DayRowDate date) const;

  // The calendar events of the month window of the date (monthEventWindow):
  // computed in a background worker with the current display zone, shared
  // by every caller that asks while it runs, then kept. A failure reaches
  // every waiting caller and is not kept, so a later call tries again.
  QCoro::Task<std::vector<SkyEventRecord>> monthEvents(DayRowDate date) const;

  // How many month jobs have been started (cache misses).
  int monthJobsStarted() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// The window of the date's month in the current display zone.
std::pair<std::int64_t, std::int64_t> monthEventWindow(const SkyEventBuilder& builder, DayRowDate date);

// The calendar events of the date's month window (the builder's cache).
QCoro::Task<std::vector<SkyEventRecord>> computeMonthEvents(const SkyEventBuilder& builder, DayRowDate date);

// The rows of a date (the builder's dayRows).
QCoro::Task<std::vector<DayRow>> skyEventBuilderDayRows(const SkyEventBuilder& builder, DayRowDate date);

}  // namespace orvane::planning
