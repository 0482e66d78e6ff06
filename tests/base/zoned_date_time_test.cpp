#include "base/zoned_date_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "base/date_time.h"
#include "support/scoped_time_zone.h"

namespace orvane::base {
namespace {

TEST(ZonedDateTime, ReadsTheInstantAtItsOffset) {
  struct Case {
    const char* instant;
    std::int32_t offsetSeconds;
    const char* text;
    int weekday;
  };
  const Case cases[] = {
      {"2024-03-31T01:00:00Z", 7200, "2024-03-31T03:00:00.000+02:00", 7},
      {"2024-06-01T06:15:00.000001Z", 20700, "2024-06-01T12:00:00.000001+05:45", 6},
      {"2024-01-01T02:00:00Z", -12600, "2023-12-31T22:30:00.000-03:30", 7},
      {"2023-12-31T10:00:00Z", 50400, "2024-01-01T00:00:00.000+14:00", 1},
      {"1890-01-01T00:00:00Z", 3208, "1890-01-01T00:53:28.000+00:53:28", 3},
      {"2024-01-01T00:00:00Z", 0, "2024-01-01T00:00:00.000+00:00", 1},
  };
  for (const Case& c : cases) {
    const DateTime instant = DateTime::parse(c.instant);
    const ZonedDateTime z(instant.microsecondsSinceEpoch(), c.offsetSeconds);
    EXPECT_EQ(z.toIso8601String(), c.text);
    EXPECT_EQ(z.weekday(), c.weekday) << c.text;
    EXPECT_EQ(z.microsecondsSinceEpoch(), instant.microsecondsSinceEpoch());
    EXPECT_EQ(z.timeZoneOffset(), Duration::seconds(c.offsetSeconds));
    EXPECT_EQ(z.toUtc(), instant);
  }
  const ZonedDateTime kathmandu(DateTime::parse("2024-06-01T06:15:00.000001Z").microsecondsSinceEpoch(), 20700);
  EXPECT_EQ(kathmandu.year(), 2024);
  EXPECT_EQ(kathmandu.month(), 6);
  EXPECT_EQ(kathmandu.day(), 1);
  EXPECT_EQ(kathmandu.hour(), 12);
  EXPECT_EQ(kathmandu.minute(), 0);
  EXPECT_EQ(kathmandu.microsecond(), 1);
  EXPECT_EQ(kathmandu.wallClock(), (WallClock{2024, 6, 1, 12, 0, 0, 0, 1}));
  EXPECT_EQ(kathmandu.millisecondsSinceEpoch(), DateTime::utc(2024, 6, 1, 6, 15).millisecondsSinceEpoch());
}

TEST(ZonedDateTime, KeepsADateTimesOwnReading) {
  testing::ScopedTimeZone zone("America/New_York");
  const DateTime local = DateTime::local(2024, 7, 4, 9, 30);
  const ZonedDateTime fromLocal(local);
  EXPECT_EQ(fromLocal.toIso8601String(), "2024-07-04T09:30:00.000-04:00");
  EXPECT_EQ(fromLocal.toLocal(), local);
  EXPECT_EQ(ZonedDateTime(local.toUtc()).toIso8601String(), "2024-07-04T13:30:00.000+00:00");
  EXPECT_EQ(fromLocal, ZonedDateTime(local.microsecondsSinceEpoch(), -14400));
  EXPECT_FALSE(fromLocal == ZonedDateTime(local.toUtc())) << "same instant, another reading";
}

TEST(ZonedDateTime, MakersCarryFieldsOverAndReadInTheirZone) {
  EXPECT_EQ(ZonedDateTime::utc(2023, 13, 1), ZonedDateTime::utc(2024, 1, 1));
  EXPECT_EQ(ZonedDateTime::utc(2024, 3, 0), ZonedDateTime::utc(2024, 2, 29));
  EXPECT_EQ(ZonedDateTime::utc(2024, 1, 1, 24, 61), ZonedDateTime::utc(2024, 1, 2, 1, 1));
  EXPECT_EQ(ZonedDateTime::utc(1969, 12, 31, 23, 59, 59, 999).year(), 1969);

  const ZonedDateTime tokyoEve = ZonedDateTime::fromWallClock({2024, 6, 30, 23, 45, 10, 250, 7}, -9 * 3600);
  EXPECT_EQ(tokyoEve.wallClock(), (WallClock{2024, 6, 30, 23, 45, 10, 250, 7}));
  EXPECT_EQ(tokyoEve.toUtc(), DateTime::utc(2024, 7, 1, 8, 45, 10, 250, 7));
  EXPECT_EQ(tokyoEve.offsetSeconds(), -32400);
  EXPECT_EQ(ZonedDateTime::fromWallClock({2024, 6, 31}, 3600).wallClock(), (WallClock{2024, 7, 1}));

  EXPECT_EQ(ZonedDateTime::fromMillisecondsSinceEpoch(1500, 3600), ZonedDateTime(1'500'000, 3600));
  EXPECT_EQ(ZonedDateTime(-1, 0).millisecondsSinceEpoch(), -1) << "rounded toward minus infinity";
}

TEST(ZonedDateTime, ReadingsPastTheRangeThrow) {
  EXPECT_THROW(ZonedDateTime(DateTime::kMaxMicrosecondsSinceEpoch, 3600), std::out_of_range);
  EXPECT_THROW(ZonedDateTime(DateTime::kMinMicrosecondsSinceEpoch, -3600), std::out_of_range);
  EXPECT_THROW(ZonedDateTime(DateTime::kMaxMicrosecondsSinceEpoch + 1, -3600), std::out_of_range);
  EXPECT_NO_THROW(ZonedDateTime(DateTime::kMaxMicrosecondsSinceEpoch, -3600));
  // Past the range in milliseconds, and a product that would wrap back into it.
  constexpr std::int64_t kLastMillisecond = DateTime::kMaxMicrosecondsSinceEpoch / 1000;
  EXPECT_NO_THROW(ZonedDateTime::fromMillisecondsSinceEpoch(kLastMillisecond));
  EXPECT_THROW(ZonedDateTime::fromMillisecondsSinceEpoch(kLastMillisecond + 1), std::out_of_range);
  EXPECT_THROW(ZonedDateTime::fromMillisecondsSinceEpoch(std::numeric_limits<std::int64_t>::max()), std::out_of_range);
  // The last reading of the range, shown by a clock behind UTC, is an instant past it.
  const WallClock last =
      WallClock::of(DateTime::fromMicrosecondsSinceEpoch(DateTime::kMaxMicrosecondsSinceEpoch, true));
  EXPECT_NO_THROW(ZonedDateTime::fromWallClock(last, 3600));
  EXPECT_THROW(ZonedDateTime::fromWallClock(last, -3600), std::out_of_range);
}

}  // namespace
}  // namespace orvane::base
