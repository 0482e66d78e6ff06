/*
 * Pins search ranges to local midnights in a fixed Berlin zone, where the short spring day tells
 * calendar days apart from blocks of 24 hours.
 */
#include "aerospace/station_transits/core/search_day_range.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"

namespace orvane::aerospace {
namespace {

TEST(SearchDayRangeTest, TheRangeRunsFromLocalMidnightBeforeTheDayAndKeepsDaylightSavingDays) {
  const orvane::testing::ScopedTimeZone zone("Europe/Berlin");
  // 2024-03-31 is 23 hours long in Berlin.
  const base::DateTime afternoon = base::DateTime::local(2024, 3, 30, 15, 20);
  const SearchDayRange range = searchDayRangeFrom(afternoon, 2);
  EXPECT_EQ(range.start, base::DateTime::local(2024, 3, 29));
  EXPECT_EQ(range.end, base::DateTime::local(2024, 4, 1));
  // Three calendar days less the hour skipped on 31 March: 72 - 1 = 71.
  EXPECT_EQ(range.end.difference(range.start), base::Duration::hours(71));
  EXPECT_EQ(searchRangeDays(range), 3) << "71 hours round up to 3 days";
  // 23:30 UTC is 00:30 on 31 March in Berlin, still at UTC+1 then.
  EXPECT_EQ(localMidnightPlusDays(base::DateTime::utc(2024, 3, 30, 23, 30), 0), base::DateTime::local(2024, 3, 31))
      << "the instant's local date counts";
  // The count is elapsed hours over 24, rounded up, so a single hour past 72 adds a day.
  EXPECT_EQ(searchRangeDays({range.start, range.start.add(base::Duration::hours(72))}), 3);
  EXPECT_EQ(searchRangeDays({range.start, range.start.add(base::Duration::hours(73))}), 4);
}

}  // namespace
}  // namespace orvane::aerospace
