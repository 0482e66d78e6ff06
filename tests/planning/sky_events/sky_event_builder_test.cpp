/*
 * Runs the event builder's asynchronous month and day jobs to completion and checks their results,
 * caching and dependence on the selected display zone. That zone is process-wide state, so each
 * test selects it through a scoped DisplayZone. The number of month jobs started serves as the
 * measure of what the cache saved.
 */
#include "planning/sky_events/sky_event_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using orvane::testing::runTask;

// Selects a display zone for one test and gives the device's zone back after it.
class DisplayZone {
 public:
  explicit DisplayZone(base::Duration offset) { platform::SelectedTimeZone::instance().applyFixedOffsetZone(offset); }
  explicit DisplayZone(std::string_view name) {
    platform::SelectedTimeZone::instance().applyDisplayZone(name, platform::EphemerisTimezoneStatus::mapperConfirmed);
  }
  // Goes back to the device's zone, not to the zone selected before, so once an inner DisplayZone
  // ends, an outer one no longer has effect.
  ~DisplayZone() { platform::SelectedTimeZone::instance().resetDisplayZoneToDevice(); }
};

TEST(EphemerisZoneCopy, CopiesTheFixedOffsetOrTheZoneOrNeither) {
  EXPECT_TRUE(currentEphemerisZone().isDeviceZone());
  {
    // Minus 210 minutes is UTC-3:30, a negative offset that is not a whole number of hours.
    DisplayZone zone(base::Duration::minutes(-210));
    const EphemerisZoneOverride copy = currentEphemerisZone();
    EXPECT_EQ(copy.fixedOffsetMinutes, -210);
    EXPECT_FALSE(copy.zone);
  }
  {
    DisplayZone zone("Asia/Tokyo");
    const EphemerisZoneOverride copy = currentEphemerisZone();
    EXPECT_FALSE(copy.fixedOffsetMinutes);
    EXPECT_EQ(copy.zoneName(), "Asia/Tokyo");
    SkyEventRecord record;
    record.timeMicroseconds = base::DateTime::utc(2025, 2, 28, 20, 30, 15, 250, 999).microsecondsSinceEpoch();
    // 20:30 UTC is 05:30 the next day in Tokyo. The 250 milliseconds stay and the 999 microseconds
    // are cut off, not rounded up.
    EXPECT_EQ(selectedZoneWallClockMs(record), (base::WallClock{2025, 3, 1, 5, 30, 15, 250, 0}));
  }
  EXPECT_TRUE(currentEphemerisZone().isDeviceZone());
}

TEST(SkyEventBuilderMonths, OneJobServesEveryCallerOfAMonthAndZone) {
  DisplayZone zone(base::Duration::minutes(60));
  const SkyEventBuilder builder(48.14, 11.58);
  // Both tasks are requested before either is run, and the two dates share a month, so they must
  // end up on one job.
  auto first = builder.monthEvents({2025, 3, 10});
  auto second = builder.monthEvents({2025, 3, 28});
  const auto records = runTask(std::move(first), std::chrono::seconds(60));
  const auto again = runTask(std::move(second), std::chrono::seconds(60));
  EXPECT_EQ(builder.monthJobsStarted(), 1);
  EXPECT_EQ(records, again);
  ASSERT_FALSE(records.empty());

  // Everything lies in the window, in time order, and March 2025 has its
  // equinox and the total lunar eclipse of the 14th.
  const auto [start, end] = monthEventWindow(builder, {2025, 3, 1});
  EXPECT_TRUE(std::is_sorted(records.begin(), records.end(), [](const auto& a, const auto& b) {
    return a.timeMicroseconds < b.timeMicroseconds;
  }));
  for (const auto& record : records) EXPECT_TRUE(isInRange(start, end, record.timeMicroseconds));
  const auto has = [&](SkyEventKind kind) {
    return std::any_of(records.begin(), records.end(), [kind](const auto& r) { return r.kind == kind; });
  };
  EXPECT_TRUE(has(SkyEventKind::equinoxSolstice));
  EXPECT_TRUE(has(SkyEventKind::lunarEclipse));
  EXPECT_TRUE(has(SkyEventKind::fullMoon));

  // A copy shares the cache; another zone is another job.
  const SkyEventBuilder copy = builder;
  runTask(copy.monthEvents({2025, 3, 1}), std::chrono::seconds(60));
  EXPECT_EQ(builder.monthJobsStarted(), 1);
  // The first DisplayZone is still alive; this selection replaces it, and the same month now needs
  // a second job.
  DisplayZone other(base::Duration::minutes(-300));
  runTask(copy.monthEvents({2025, 3, 1}), std::chrono::seconds(60));
  // The job was started through the copy but is counted on the original, so the two share the
  // counter as well as the cache.
  EXPECT_EQ(builder.monthJobsStarted(), 2);
}

TEST(SkyEventBuilderDays, CalendarRowsComeOnlyWithTheFlag) {
  DisplayZone zone(base::Duration::minutes(0));
  const DayRowDate eclipseDay{2025, 3, 14};
  const auto countCalendarRows = [](const std::vector<DayRow>& rows) {
    return std::count_if(rows.begin(), rows.end(),
                         [](const DayRow& row) { return std::holds_alternative<CalendarEventRow>(row); });
  };
  const SkyEventBuilder withEvents(51.48, 0.0);
  const SkyEventBuilder withoutEvents(51.48, 0.0, false);
  const auto rows = runTask(withEvents.dayRows(eclipseDay), std::chrono::seconds(60));
  const auto plain = runTask(withoutEvents.dayRows(eclipseDay), std::chrono::seconds(60));
  EXPECT_GE(countCalendarRows(rows), 2);  // the full moon and the eclipse
  EXPECT_EQ(countCalendarRows(plain), 0);
  // Without calendar events, building the day must not start a month job at all.
  EXPECT_EQ(withoutEvents.monthJobsStarted(), 0);
  // The flag only adds rows: take the calendar rows away and both lists have the same length.
  EXPECT_EQ(rows.size() - static_cast<std::size_t>(countCalendarRows(rows)), plain.size());
  for (const DayRow& row : rows) EXPECT_TRUE(isRowOnDay(row, 2025, 3, 14));
}

}  // namespace
}  // namespace orvane::planning
