#include "planning/sky_events/sky_event_builder.h"

#include <exception>
#include <map>
#include <string>
#include <utility>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/settings/ephemeris_settings.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/core/qt_zone_rules.h"
#include "planning/sky_events/core/sky_event_calendar_builder.h"

namespace orvane::planning {

namespace {

using Records = std::vector<SkyEventRecord>;

// One month job: waiting callers while it runs, then its records.
struct MonthEntry {
  std::optional<Records> records;
  std::vector<platform::Completer<Records>> waiters;
};

std::string monthKey(const EphemerisZoneOverride& zone, DayRowDate date) {
  // The zone is part of the key: a month read in another zone has other days.
  std::string key = std::to_string(date.year) + "-" + std::to_string(date.month) + "|";
  if (zone.fixedOffsetMinutes) {
    key += "offset:" + std::to_string(*zone.fixedOffsetMinutes);
  } else if (const auto name = zone.zoneName()) {
    key += *name;
  } else {
    key += "device";
  }
  return key;
}

}  // namespace

EphemerisZoneOverride currentEphemerisZone() {
  const platform::SelectedTimeZone& selection = platform::SelectedTimeZone::instance();
  EphemerisZoneOverride zone;
  if (const auto offset = selection.displayZoneFixedOffset()) {
    zone.fixedOffsetMinutes = static_cast<int>(offset->inMinutes());
  } else if (const auto name = selection.displayZoneName()) {
    // A zone object of its own: the copy goes to a worker thread, and the
    // selection's zone stays in use on the UI thread.
    try {
      zone.zone = platform::systemZoneRules()->findZone(*name);
    } catch (const base::ZoneRulesError& error) {
      platform::logLine(std::string("AstroCalendar: ") + error.what() + "; using the selected zone object");
      zone.zone = selection.displayZone();
    }
  }
  return zone;
}

base::WallClock selectedZoneWallClockMs(const SkyEventRecord& record) {
  base::WallClock wall = currentEphemerisZone().wallClockAt(record.timeMicroseconds);
  wall.microsecond = 0;
  return wall;
}

std::vector<SkyEventRecord> runSkyEventRequest(const SkyEventRequest& request) {
  // The request carries its own zone copy, which the computation reads
  // instead of the UI's selection, so the worker needs no shared zone state.
  std::vector<std::string> failures;
  std::vector<SkyEventRecord> records = computeSkyEventRecords(request, &failures);
  for (const std::string& failure : failures) platform::logLine("AstroCalendar: " + failure);
  return records;
}

struct SkyEventBuilder::State {
  double latitude;
  double longitude;
  bool includeCalendarEvents;
  std::map<std::string, MonthEntry> monthCache;
  int monthJobsStarted = 0;
};

SkyEventBuilder::SkyEventBuilder(double latitude, double longitude, bool includeCalendarEvents)
    : state_(std::make_shared<State>(State{latitude, longitude, includeCalendarEvents, {}, 0})) {}

double SkyEventBuilder::latitude() const { return state_->latitude; }
double SkyEventBuilder::longitude() const { return state_->longitude; }
bool SkyEventBuilder::includeCalendarEvents() const { return state_->includeCalendarEvents; }
int SkyEventBuilder::monthJobsStarted() const { return state_->monthJobsStarted; }

QCoro::Task<std::vector<SkyEventRecord>> SkyEventBuilder::monthEvents(DayRowDate date) const {
  const std::shared_ptr<State> state = state_;
  SkyEventRequest request;
  request.zone = currentEphemerisZone();
  const std::string key = monthKey(request.zone, date);
  auto found = state->monthCache.find(key);
  if (found != state->monthCache.end()) {
    if (found->second.records) co_return std::as_const(*found->second.records);
    platform::Completer<Records> waiter;
    found->second.waiters.push_back(waiter);
    co_return co_await waiter;
  }
  // Before the entry exists: a date past the date-time range throws here and
  // must not leave a pending entry that no job will ever finish.
  const auto [start, end] = monthEventWindow(request.zone, date.year, date.month);
  state->monthCache.emplace(key, MonthEntry{});
  ++state->monthJobsStarted;
  request.rangeStartMicroseconds = start;
  request.rangeEndMicroseconds = end;
  request.latitude = state->latitude;
  request.longitude = state->longitude;
  request.galaxyEyeMinApex = common::ephemerisSetting("galaxyEyeMinApex");
  request.galaxyEyeMaxApex = common::ephemerisSetting("galaxyEyeMaxApex");
  request.nightSunAltitude = common::ephemerisSetting("nightSunAltitude");

  Records records;
  std::exception_ptr failure;
  try {
    auto job = platform::runInBackground([request] { return runSkyEventRequest(request); });
    records = co_await std::move(job);
  } catch (...) {
    failure = std::current_exception();
  }
  // The entry is looked up again: the map may have grown meanwhile.
  MonthEntry& entry = state->monthCache[key];
  std::vector<platform::Completer<Records>> waiters = std::move(entry.waiters);
  if (failure) {
    // Not kept: a later call runs the job again.
    state->monthCache.erase(key);
    for (const auto& waiter : waiters) waiter.completeError(failure);
    std::rethrow_exception(failure);
  }
  entry.records = records;
  for (const auto& waiter : waiters) waiter.complete(records);
  co_return records;
}

QCoro::Task<std::vector<DayRow>> SkyEventBuilder::dayRows(DayRowDate date) const {
  const std::shared_ptr<State> state = state_;
  Records records;
  if (state->includeCalendarEvents) {
    // The day may read records of the neighbouring month's window, but the
    // window of its own month covers it whole.
    auto month = monthEvents(date);
    records = co_await std::move(month);
  }
  const DayRowPlace place{state->latitude, state->longitude, currentEphemerisZone()};
  // The blue and golden hours the user has set, as the sun-event timeline takes them.
  const DayRowBands bands{common::ephemerisSetting("blueLow"), common::ephemerisSetting("blueHigh"),
                          common::ephemerisSetting("goldenLow"), common::ephemerisSetting("goldenHigh")};
  // A named task: GCC 12 destroys some temporaries of a co_await expression twice.
  auto rows = platform::runInBackground(
      [place, date, records, bands] { return computeDayRows(place, date, records, bands); });
  co_return co_await std::move(rows);
}

std::pair<std::int64_t, std::int64_t> monthEventWindow(const SkyEventBuilder&, DayRowDate date) {
  return monthEventWindow(currentEphemerisZone(), date.year, date.month);
}

QCoro::Task<std::vector<SkyEventRecord>> computeMonthEvents(const SkyEventBuilder& builder, DayRowDate date) {
  return builder.monthEvents(date);
}

QCoro::Task<std::vector<DayRow>> skyEventBuilderDayRows(const SkyEventBuilder& builder, DayRowDate date) {
  return builder.dayRows(date);
}

}  // namespace orvane::planning
