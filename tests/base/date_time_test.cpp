#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "base/date_time.h"
#include "support/scoped_time_zone.h"

namespace orvane::base {
namespace {

using testing::ScopedTimeZone;

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

struct Fields {
  std::int64_t year, month, day, hour, minute, second, millisecond, microsecond;
};

DateTime utcOf(const Fields& f) {
  return DateTime::utc(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond, f.microsecond);
}
DateTime localOf(const Fields& f) {
  return DateTime::local(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond, f.microsecond);
}

// Fields that carry over: each reads as the date-time on the right, in UTC and
// as a local reading (in a zone without clock changes, so that every reading
// exists once).
TEST(DateTime, OutOfRangeFieldsCarryOver) {
  struct Case {
    Fields fields;
    const char* expected;  // toString() without the zone suffix
  };
  const Case cases[] = {
      {{2023, 13, 1, 0, 0, 0, 0, 0}, "2024-01-01 00:00:00.000"},
      {{2024, 0, 1, 0, 0, 0, 0, 0}, "2023-12-01 00:00:00.000"},
      {{2024, -13, 1, 0, 0, 0, 0, 0}, "2022-11-01 00:00:00.000"},
      {{2024, 25, 1, 0, 0, 0, 0, 0}, "2026-01-01 00:00:00.000"},
      {{2024, 3, 0, 0, 0, 0, 0, 0}, "2024-02-29 00:00:00.000"},
      {{2023, 3, 0, 0, 0, 0, 0, 0}, "2023-02-28 00:00:00.000"},
      {{2000, 2, 29, 0, 0, 0, 0, 0}, "2000-02-29 00:00:00.000"},
      {{1900, 2, 29, 0, 0, 0, 0, 0}, "1900-03-01 00:00:00.000"},
      {{-1000, 2, 29, 0, 0, 0, 0, 0}, "-001000-03-01 00:00:00.000"},
      {{2024, 2, 29, 0, 0, 0, 0, 0}, "2024-02-29 00:00:00.000"},
      {{2012, 2, 30, 0, 0, 0, 0, 0}, "2012-03-01 00:00:00.000"},
      {{2024, 1, 366, 0, 0, 0, 0, 0}, "2024-12-31 00:00:00.000"},
      {{2024, 1, -30, 0, 0, 0, 0, 0}, "2023-12-01 00:00:00.000"},
      {{2024, 1, 1, 25, 0, 0, 0, 0}, "2024-01-02 01:00:00.000"},
      {{2024, 1, 1, -1, 0, 0, 0, 0}, "2023-12-31 23:00:00.000"},
      {{2024, 1, 1, 0, -1, 0, 0, 0}, "2023-12-31 23:59:00.000"},
      {{2024, 1, 1, 0, 0, 3600, 0, 0}, "2024-01-01 01:00:00.000"},
      {{2024, 1, 1, 0, 0, 0, 1500, 0}, "2024-01-01 00:00:01.500"},
      {{2024, 1, 1, 0, 0, 0, 0, -1}, "2023-12-31 23:59:59.999999"},
      {{2024, 1, 1, 0, 0, 0, 0, 1'000'001}, "2024-01-01 00:00:01.000001"},
      {{1970, 1, 1, 0, 0, 0, 1'700'000'000'000, 0}, "2023-11-14 22:13:20.000"},
      {{1970 - 5'000'000'000, 60'000'000'001, 1, 0, 0, 0, 0, 0}, "1970-01-01 00:00:00.000"},
      {{1970, 1, 1 - 5'000'000'000, 120'000'000'000, 0, 0, 0, 0}, "1970-01-01 00:00:00.000"},
  };
  ScopedTimeZone zone("Asia/Kolkata");
  for (const auto& c : cases) {
    EXPECT_EQ(utcOf(c.fields).toString(), std::string(c.expected) + "Z");
    EXPECT_EQ(localOf(c.fields).toString(), c.expected);
  }
}

TEST(DateTime, UtcFieldsOfFarDates) {
  struct Case {
    Fields fields;
    std::int64_t millisecondsSinceEpoch;
    int weekday;
  };
  const Case cases[] = {
      {{1970, 1, 1, 0, 0, 0, 0, 0}, 0, 4},
      {{1, 1, 1, 0, 0, 0, 0, 0}, -62'135'596'800'000, 1},
      {{0, 12, 31, 23, 59, 59, 999, 0}, -62'135'596'800'001, 7},
      {{-1000, 3, 1, 0, 0, 0, 0, 0}, -93'719'030'400'000, 6},
      {{-1200, 2, 29, 12, 0, 0, 0, 0}, -100'030'420'800'000, 2},  // leap: divisible by 400
      {{9999, 12, 31, 23, 59, 59, 999, 0}, 253'402'300'799'999, 5},
      {{275760, 9, 13, 0, 0, 0, 0, 0}, 8'640'000'000'000'000, 6},
      {{-271821, 4, 20, 0, 0, 0, 0, 0}, -8'640'000'000'000'000, 2},
  };
  for (const auto& c : cases) {
    const DateTime t = utcOf(c.fields);
    SCOPED_TRACE(t.toIso8601String());
    EXPECT_EQ(t.millisecondsSinceEpoch(), c.millisecondsSinceEpoch);
    EXPECT_EQ(t.year(), c.fields.year);
    EXPECT_EQ(t.month(), c.fields.month);
    EXPECT_EQ(t.day(), c.fields.day);
    EXPECT_EQ(t.hour(), c.fields.hour);
    EXPECT_EQ(t.minute(), c.fields.minute);
    EXPECT_EQ(t.second(), c.fields.second);
    EXPECT_EQ(t.millisecond(), c.fields.millisecond);
    EXPECT_EQ(t.weekday(), c.weekday);
    EXPECT_TRUE(t.isUtc());
    EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(c.millisecondsSinceEpoch, true), t);
  }
}

// The calendar arithmetic against the C library's gmtime_r, over a sweep of
// instants from about 13,800 BC to AD 17,800 at uneven steps.
TEST(DateTime, UtcFieldsAgreeWithTheCLibrary) {
  constexpr std::int64_t kSpan = 500'000'000'000;  // seconds each side of the epoch
  constexpr std::int64_t kStep = 9'876'547;        // about 114 days and a few hours
  for (std::int64_t seconds = -kSpan; seconds <= kSpan; seconds += kStep) {
    const std::time_t t = seconds;
    std::tm tm{};
    ASSERT_NE(::gmtime_r(&t, &tm), nullptr);
    const DateTime d = DateTime::fromMicrosecondsSinceEpoch(seconds * kMicrosPerSecond + 1, true);
    ASSERT_EQ(d.year(), tm.tm_year + 1900LL) << seconds;
    ASSERT_EQ(d.month(), tm.tm_mon + 1) << seconds;
    ASSERT_EQ(d.day(), tm.tm_mday) << seconds;
    ASSERT_EQ(d.hour(), tm.tm_hour) << seconds;
    ASSERT_EQ(d.minute(), tm.tm_min) << seconds;
    ASSERT_EQ(d.second(), tm.tm_sec) << seconds;
    ASSERT_EQ(d.weekday(), tm.tm_wday == 0 ? 7 : tm.tm_wday) << seconds;
    ASSERT_EQ(DateTime::utc(tm.tm_year + 1900LL, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0, 1),
              d)
        << seconds;
  }
}

TEST(DateTime, InstantsOutsideTheRangeThrow) {
  constexpr std::int64_t kMaxMs = 8'640'000'000'000'000;
  EXPECT_NO_THROW(DateTime::fromMillisecondsSinceEpoch(kMaxMs, true));
  EXPECT_NO_THROW(DateTime::fromMillisecondsSinceEpoch(-kMaxMs, true));
  EXPECT_THROW(DateTime::fromMillisecondsSinceEpoch(kMaxMs + 1, true), std::out_of_range);
  EXPECT_THROW(DateTime::fromMillisecondsSinceEpoch(-kMaxMs - 1), std::out_of_range);
  EXPECT_THROW(DateTime::fromMillisecondsSinceEpoch(INT64_MAX, true), std::out_of_range);
  EXPECT_THROW(DateTime::fromMicrosecondsSinceEpoch(kMaxMs * 1000 + 1, true), std::out_of_range);
  EXPECT_THROW(DateTime::utc(275760, 9, 13, 0, 0, 0, 0, 1), std::out_of_range);
  EXPECT_THROW(DateTime::utc(-271821, 4, 19, 23, 59, 59, 999, 999), std::out_of_range);
  EXPECT_THROW(DateTime::utc(INT64_MAX, INT64_MAX, INT64_MAX), std::out_of_range) << "no wrap-around";
  EXPECT_THROW(DateTime::local(INT64_MIN), std::out_of_range);
  {
    ScopedTimeZone zone("America/New_York");  // behind UTC: the last local midnight is past the limit
    EXPECT_THROW(DateTime::local(275760, 9, 13), std::out_of_range);
    EXPECT_NO_THROW(DateTime::local(275760, 9, 12, 19));
  }
  const DateTime last = DateTime::fromMillisecondsSinceEpoch(kMaxMs, true);
  EXPECT_THROW(last.add(Duration::microseconds(1)), std::out_of_range);
  EXPECT_THROW(last.subtract(Duration::days(-1)), std::out_of_range);
  EXPECT_EQ(last.subtract(Duration::microseconds(1)).microsecondsSinceEpoch(), kMaxMs * 1000 - 1);
}

TEST(DateTime, MillisecondsSinceEpochRoundTowardMinusInfinity) {
  struct Case {
    std::int64_t micros;
    std::int64_t millis;
    const char* iso;
  };
  const Case cases[] = {
      {999, 0, "1970-01-01T00:00:00.000999Z"},
      {1'000, 1, "1970-01-01T00:00:00.001Z"},
      {-1, -1, "1969-12-31T23:59:59.999999Z"},
      {-1'000, -1, "1969-12-31T23:59:59.999Z"},
      {-1'001, -2, "1969-12-31T23:59:59.998999Z"},
  };
  for (const auto& c : cases) {
    const DateTime t = DateTime::fromMicrosecondsSinceEpoch(c.micros, true);
    EXPECT_EQ(t.millisecondsSinceEpoch(), c.millis) << c.micros;
    EXPECT_EQ(t.toIso8601String(), c.iso);
  }
}

TEST(DateTime, Weekday) {
  struct Case {
    Fields fields;
    int weekday;
  };
  const Case cases[] = {
      {{2024, 4, 1, 0, 0, 0, 0, 0}, 1},   {{2024, 4, 2, 0, 0, 0, 0, 0}, 2},
      {{2024, 2, 29, 0, 0, 0, 0, 0}, 4},  {{2000, 1, 1, 0, 0, 0, 0, 0}, 6},
      {{2024, 3, 31, 23, 59, 59, 999, 999}, 7},
      {{-1, 12, 31, 0, 0, 0, 0, 0}, 5},
  };
  ScopedTimeZone zone("Pacific/Chatham");
  for (const auto& c : cases) {
    EXPECT_EQ(utcOf(c.fields).weekday(), c.weekday) << utcOf(c.fields).toString();
    EXPECT_EQ(localOf(c.fields).weekday(), c.weekday) << localOf(c.fields).toString();
  }
  // Noon on a Monday in UTC is already Tuesday in Chatham (+13:45 in April).
  EXPECT_EQ(DateTime::utc(2024, 4, 1, 12).toLocal().weekday(), 2);
}

// Wall-clock readings in zones with odd offsets and clock changes. A reading a
// change skips moves forward by the change; a repeated reading is its first pass.
TEST(DateTime, LocalReadingsInZones) {
  struct Case {
    const char* zone;
    int year, month, day, hour, minute;
    const char* utc;    // the instant
    const char* local;  // its reading in the zone
    int offsetMinutes;
    const char* name;
  };
  const Case cases[] = {
      {"Europe/Berlin", 2024, 1, 15, 12, 0, "2024-01-15T11:00:00.000Z", "2024-01-15T12:00:00.000", 60, "CET"},
      {"Europe/Berlin", 2024, 3, 31, 2, 30, "2024-03-31T01:30:00.000Z", "2024-03-31T03:30:00.000", 120, "CEST"},
      {"Europe/Berlin", 2024, 10, 27, 2, 30, "2024-10-27T00:30:00.000Z", "2024-10-27T02:30:00.000", 120, "CEST"},
      {"Europe/Berlin", 2024, 10, 27, 3, 0, "2024-10-27T02:00:00.000Z", "2024-10-27T03:00:00.000", 60, "CET"},
      {"America/New_York", 2024, 7, 4, 12, 0, "2024-07-04T16:00:00.000Z", "2024-07-04T12:00:00.000", -240, "EDT"},
      {"America/New_York", 2024, 3, 10, 2, 30, "2024-03-10T07:30:00.000Z", "2024-03-10T03:30:00.000", -240, "EDT"},
      {"America/New_York", 2024, 11, 3, 1, 30, "2024-11-03T05:30:00.000Z", "2024-11-03T01:30:00.000", -240, "EDT"},
      {"America/New_York", 2024, 11, 3, 2, 0, "2024-11-03T07:00:00.000Z", "2024-11-03T02:00:00.000", -300, "EST"},
      {"Asia/Kathmandu", 2024, 7, 1, 12, 0, "2024-07-01T06:15:00.000Z", "2024-07-01T12:00:00.000", 345, "+0545"},
      {"Asia/Kolkata", 2024, 7, 1, 12, 0, "2024-07-01T06:30:00.000Z", "2024-07-01T12:00:00.000", 330, "IST"},
      {"Australia/Adelaide", 2024, 1, 15, 12, 0, "2024-01-15T01:30:00.000Z", "2024-01-15T12:00:00.000", 630, "ACDT"},
      {"Australia/Adelaide", 2024, 7, 15, 12, 0, "2024-07-15T02:30:00.000Z", "2024-07-15T12:00:00.000", 570, "ACST"},
      {"Australia/Adelaide", 2024, 10, 6, 2, 30, "2024-10-05T17:00:00.000Z", "2024-10-06T03:30:00.000", 630, "ACDT"},
      {"Australia/Adelaide", 2024, 4, 7, 2, 30, "2024-04-06T16:00:00.000Z", "2024-04-07T02:30:00.000", 630, "ACDT"},
      {"Pacific/Chatham", 2024, 1, 15, 12, 0, "2024-01-14T22:15:00.000Z", "2024-01-15T12:00:00.000", 825, "+1345"},
      {"Pacific/Chatham", 2024, 7, 15, 12, 0, "2024-07-14T23:15:00.000Z", "2024-07-15T12:00:00.000", 765, "+1245"},
      {"Pacific/Chatham", 2024, 9, 29, 3, 0, "2024-09-28T14:15:00.000Z", "2024-09-29T04:00:00.000", 825, "+1345"},
      {"Pacific/Chatham", 2024, 4, 7, 3, 15, "2024-04-06T13:30:00.000Z", "2024-04-07T03:15:00.000", 825, "+1345"},
      {"America/St_Johns", 2024, 1, 15, 12, 0, "2024-01-15T15:30:00.000Z", "2024-01-15T12:00:00.000", -210, "NST"},
      {"America/St_Johns", 2024, 7, 15, 12, 0, "2024-07-15T14:30:00.000Z", "2024-07-15T12:00:00.000", -150, "NDT"},
      {"Australia/Lord_Howe", 2024, 1, 15, 12, 0, "2024-01-15T01:00:00.000Z", "2024-01-15T12:00:00.000", 660, "+11"},
      {"Australia/Lord_Howe", 2024, 7, 15, 12, 0, "2024-07-15T01:30:00.000Z", "2024-07-15T12:00:00.000", 630, "+1030"},
      {"Australia/Lord_Howe", 2024, 10, 6, 2, 15, "2024-10-05T15:45:00.000Z", "2024-10-06T02:45:00.000", 660, "+11"},
      {"Australia/Lord_Howe", 2024, 4, 7, 1, 45, "2024-04-06T14:45:00.000Z", "2024-04-07T01:45:00.000", 660, "+11"},
  };
  for (const auto& c : cases) {
    ScopedTimeZone zone(c.zone);
    const DateTime t = DateTime::local(c.year, c.month, c.day, c.hour, c.minute);
    SCOPED_TRACE(std::string(c.zone) + " " + c.local);
    EXPECT_FALSE(t.isUtc());
    EXPECT_EQ(t.toUtc().toIso8601String(), c.utc);
    EXPECT_EQ(t.toIso8601String(), c.local);
    EXPECT_EQ(t.timeZoneOffset(), Duration::minutes(c.offsetMinutes));
    EXPECT_EQ(t.timeZoneName(), c.name);
    const DateTime fromInstant = DateTime::fromMicrosecondsSinceEpoch(t.microsecondsSinceEpoch());
    EXPECT_EQ(fromInstant, t);
    EXPECT_EQ(fromInstant.toIso8601String(), c.local);
    EXPECT_EQ(fromInstant.timeZoneOffset(), t.timeZoneOffset());
  }
}

// glibc's mktime resolves a repeated hour by the offset of its previous call;
// a local reading must not depend on what was converted before it.
TEST(DateTime, ARepeatedReadingResolvesTheSameWhateverCameBefore) {
  ScopedTimeZone zone("Europe/Berlin");
  DateTime::local(2024, 7, 1, 12);
  const DateTime afterSummer = DateTime::local(2024, 10, 27, 2, 30);
  DateTime::local(2024, 1, 1, 12);
  const DateTime afterWinter = DateTime::local(2024, 10, 27, 2, 30);
  EXPECT_EQ(afterSummer, afterWinter);
}

// The calendar spans twice the reach of a duration: spans near both ends
// either come out exactly or throw, never wrap to the other sign.
TEST(DateTime, DifferenceBeyondADurationThrows) {
  const DateTime first = DateTime::fromMicrosecondsSinceEpoch(DateTime::kMinMicrosecondsSinceEpoch, true);
  const DateTime last = DateTime::fromMicrosecondsSinceEpoch(DateTime::kMaxMicrosecondsSinceEpoch, true);
  const DateTime epoch = DateTime::fromMicrosecondsSinceEpoch(0, true);
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    DateTime a, b;
    std::optional<std::int64_t> micros;  // none: out of range
  };
  const Case cases[] = {
      {last, first, std::nullopt},
      {first, last, std::nullopt},
      {last, epoch, DateTime::kMaxMicrosecondsSinceEpoch},
      {epoch, last, -DateTime::kMaxMicrosecondsSinceEpoch},
      {DateTime::fromMicrosecondsSinceEpoch(kMax / 2 + 1, true),
       DateTime::fromMicrosecondsSinceEpoch(-(kMax / 2), true), kMax},
      {DateTime::fromMicrosecondsSinceEpoch(kMax / 2 + 1, true),
       DateTime::fromMicrosecondsSinceEpoch(-(kMax / 2) - 1, true), std::nullopt},
      {DateTime::utc(150000), DateTime::utc(-150000), std::nullopt},  // about 300,000 years
      {DateTime::utc(140000), DateTime::utc(-140000),
       DateTime::utc(140000).microsecondsSinceEpoch() - DateTime::utc(-140000).microsecondsSinceEpoch()},
  };
  for (const Case& c : cases) {
    const std::string span = c.a.toIso8601String() + " - " + c.b.toIso8601String();
    if (c.micros) {
      EXPECT_EQ(c.a.difference(c.b).inMicroseconds(), *c.micros) << span;
    } else {
      EXPECT_THROW(c.a.difference(c.b), std::out_of_range) << span;
    }
  }
}

TEST(DateTime, AFieldOverflowAcrossAClockChangeCountsWallClockTime) {
  ScopedTimeZone zone("Europe/Berlin");
  // 01:00 plus 90 minutes of reading is 02:30, skipped in spring: 03:30 CEST.
  EXPECT_EQ(DateTime::local(2024, 3, 31, 1, 90).toIso8601String(), "2024-03-31T03:30:00.000");
  EXPECT_EQ(DateTime::local(2024, 3, 31, 1, 90), DateTime::local(2024, 3, 31, 2, 30));
}

TEST(DateTime, InstantArithmeticIgnoresTheWallClock) {
  ScopedTimeZone zone("Europe/Berlin");
  const DateTime saturdayNoon = DateTime::local(2024, 3, 30, 12);
  const DateTime later = saturdayNoon.add(Duration::hours(24));
  EXPECT_EQ(later.toIso8601String(), "2024-03-31T13:00:00.000") << "the day of the spring change has 23 hours";
  EXPECT_FALSE(later.isUtc());
  EXPECT_EQ(DateTime::local(2024, 3, 31, 12).difference(saturdayNoon), Duration::hours(23));
  EXPECT_EQ(later - Duration::hours(24), saturdayNoon);
  EXPECT_EQ(saturdayNoon + Duration::hours(24), later);
  EXPECT_EQ(later.subtract(Duration::hours(24)), saturdayNoon);

  const DateTime utc = DateTime::utc(2024, 3, 30, 12);
  EXPECT_TRUE(utc.add(Duration::days(1)).isUtc());
  EXPECT_EQ(utc.add(Duration::days(1)).toIso8601String(), "2024-03-31T12:00:00.000Z");
}

TEST(DateTime, UtcAndLocalAreTwoReadingsOfOneInstant) {
  ScopedTimeZone zone("Asia/Kathmandu");
  const DateTime utc = DateTime::utc(2024, 7, 1, 6, 15, 0, 1, 2);
  const DateTime local = utc.toLocal();
  EXPECT_FALSE(local.isUtc());
  EXPECT_EQ(local.toIso8601String(), "2024-07-01T12:00:00.001002");
  EXPECT_EQ(local.microsecondsSinceEpoch(), utc.microsecondsSinceEpoch());
  EXPECT_EQ(local.toUtc(), utc);
  EXPECT_EQ(utc.toUtc(), utc);
  EXPECT_EQ(local.toLocal(), local);
  EXPECT_EQ(utc.timeZoneOffset(), Duration());
  EXPECT_EQ(utc.timeZoneName(), "UTC");

  EXPECT_NE(local, utc) << "equality includes the zone flag";
  EXPECT_TRUE(local.isAtSameMomentAs(utc));
  EXPECT_EQ(local.compareTo(utc), 0);
  EXPECT_TRUE(local <= utc && local >= utc);

  const DateTime later = utc.add(Duration::microseconds(1));
  EXPECT_TRUE(utc.isBefore(later));
  EXPECT_TRUE(later.isAfter(local));
  EXPECT_FALSE(utc.isAfter(utc));
  EXPECT_EQ(utc.compareTo(later), -1);
  EXPECT_EQ(later.compareTo(local), 1);
  EXPECT_LT(local, later);

  const std::unordered_set<DateTime> set{utc, local, DateTime::fromMicrosecondsSinceEpoch(utc.microsecondsSinceEpoch(), true)};
  EXPECT_EQ(set.size(), 2u);
}

TEST(DateTime, FieldsFollowTheZoneInForceWhenMade) {
  const std::int64_t micros = DateTime::utc(2024, 7, 1, 12).microsecondsSinceEpoch();
  {
    ScopedTimeZone zone("Europe/Berlin");
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(micros).hour(), 14);
  }
  {
    ScopedTimeZone zone("Asia/Kathmandu");
    const DateTime t = DateTime::fromMicrosecondsSinceEpoch(micros);
    EXPECT_EQ(t.hour(), 17);
    EXPECT_EQ(t.minute(), 45);
  }
}

TEST(DateTime, DefaultIsTheEpochInUtc) {
  const DateTime epoch;
  EXPECT_EQ(epoch, DateTime::fromMicrosecondsSinceEpoch(0, true));
  EXPECT_EQ(epoch.toIso8601String(), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(epoch.weekday(), 4);
}

TEST(DateTime, NowIsLocalAndCurrent) {
  ScopedTimeZone zone("Asia/Kolkata");
  const auto before = std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
  const DateTime now = DateTime::now();
  const auto after = std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
  EXPECT_FALSE(now.isUtc());
  EXPECT_GE(now.microsecondsSinceEpoch(), before.count());
  EXPECT_LE(now.microsecondsSinceEpoch(), after.count());
  EXPECT_EQ(now.timeZoneOffset(), Duration::minutes(330));
}

TEST(DateTime, Iso8601Text) {
  struct Case {
    DateTime value;
    const char* iso;
    const char* text;  // toString()
  };
  ScopedTimeZone zone("Europe/Berlin");
  const Case cases[] = {
      {DateTime::utc(2024, 1, 2, 3, 4, 5, 6), "2024-01-02T03:04:05.006Z", "2024-01-02 03:04:05.006Z"},
      {DateTime::utc(2024, 1, 2, 3, 4, 5, 6, 7), "2024-01-02T03:04:05.006007Z", "2024-01-02 03:04:05.006007Z"},
      {DateTime::utc(2024, 1, 2, 3, 4, 5, 0, 7), "2024-01-02T03:04:05.000007Z", "2024-01-02 03:04:05.000007Z"},
      {DateTime::local(2024, 12, 31, 23, 59, 59, 999), "2024-12-31T23:59:59.999", "2024-12-31 23:59:59.999"},
      {DateTime::local(2024, 6, 1, 0, 0, 0, 0, 1), "2024-06-01T00:00:00.000001", "2024-06-01 00:00:00.000001"},
      {DateTime::utc(0, 1, 1), "0000-01-01T00:00:00.000Z", "0000-01-01 00:00:00.000Z"},
      {DateTime::utc(9999, 12, 31), "9999-12-31T00:00:00.000Z", "9999-12-31 00:00:00.000Z"},
      {DateTime::utc(-1, 1, 1), "-000001-01-01T00:00:00.000Z", "-000001-01-01 00:00:00.000Z"},
      {DateTime::utc(10000, 1, 1), "+010000-01-01T00:00:00.000Z", "+010000-01-01 00:00:00.000Z"},
      {DateTime::utc(275760, 9, 13), "+275760-09-13T00:00:00.000Z", "+275760-09-13 00:00:00.000Z"},
      {DateTime::utc(-271821, 4, 20), "-271821-04-20T00:00:00.000Z", "-271821-04-20 00:00:00.000Z"},
      {DateTime::local(-12345, 6, 7, 8, 9, 10), "-012345-06-07T08:09:10.000", "-012345-06-07 08:09:10.000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.toIso8601String(), c.iso);
    EXPECT_EQ(c.value.toString(), c.text);
  }
}

TEST(DateTime, ParseAcceptedForms) {
  struct Case {
    const char* text;
    const char* expected;  // toIso8601String() of the result: "Z" for UTC, else local
  };
  const Case cases[] = {
      {"2012-02-27", "2012-02-27T00:00:00.000"},
      {"2012-02-27 13:27:00", "2012-02-27T13:27:00.000"},
      {"2012-02-27T13:27:00", "2012-02-27T13:27:00.000"},
      {"2012-02-27 13:27:00.123456789z", "2012-02-27T13:27:00.123457Z"},
      {"2012-02-27 13:27:00,123456789z", "2012-02-27T13:27:00.123457Z"},
      {"2012-02-27 13:27:00.1234564Z", "2012-02-27T13:27:00.123456Z"},
      {"2012-02-27 13:27:00.5Z", "2012-02-27T13:27:00.500Z"},
      {"2012-02-27 23:59:59.9999995Z", "2012-02-28T00:00:00.000Z"},
      {"20120227 13:27:00", "2012-02-27T13:27:00.000"},
      {"20120227T132700", "2012-02-27T13:27:00.000"},
      {"20120227", "2012-02-27T00:00:00.000"},
      {"+20120227", "2012-02-27T00:00:00.000"},
      {"2012-0227", "2012-02-27T00:00:00.000"},
      {"2012-02-27T14Z", "2012-02-27T14:00:00.000Z"},
      {"2012-02-27T1427", "2012-02-27T14:27:00.000"},
      {"2012-02-27T14+00:00", "2012-02-27T14:00:00.000Z"},
      {"2012-02-27T14:27 -01", "2012-02-27T15:27:00.000Z"},
      {"-123450101 00:00:00 Z", "-012345-01-01T00:00:00.000Z"},
      {"+0123450101", "+012345-01-01T00:00:00.000"},
      {"002012-02-27", "2012-02-27T00:00:00.000"},
      {"2002-02-27T14:00:00-0500", "2002-02-27T19:00:00.000Z"},
      {"2002-02-27T14:00:00-05:00", "2002-02-27T19:00:00.000Z"},
      {"2002-02-27T19:00:00Z", "2002-02-27T19:00:00.000Z"},
      {"2024-07-01T12:00:00+05:45", "2024-07-01T06:15:00.000Z"},
      {"2012-02-30", "2012-03-01T00:00:00.000"},
      {"2012-13-45 25:61:61", "2013-02-15T02:02:01.000"},
      {"+275760-09-13T00:00:00Z", "+275760-09-13T00:00:00.000Z"},
  };
  ScopedTimeZone zone("Europe/Berlin");
  for (const auto& c : cases) {
    const std::optional<DateTime> parsed = DateTime::tryParse(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->toIso8601String(), c.expected) << c.text;
    EXPECT_EQ(DateTime::parse(c.text), *parsed);
  }
  // Local text is read in the device zone: noon in Berlin's summer is 10:00 UTC.
  EXPECT_EQ(DateTime::parse("2024-07-01 12:00").toUtc().toIso8601String(), "2024-07-01T10:00:00.000Z");
}

TEST(DateTime, ParseRejectedText) {
  const char* const cases[] = {
      "",
      "2012",
      "2012-02",
      "12-02-27",
      "2012-2-27",
      "2012/02/27",
      "+1234567-01-01",
      "2012-02-27T",
      "2012-02-27T1",
      "2012-02-27t13:27",
      "2012-02-27  13:27",
      "2012-02-27T13:",
      "2012-02-27T13:27:",
      "2012-02-27T13:27:00.",
      "2012-02-27T13:27.5",
      "2012-02-27T13:27:00 ",
      "2012-02-27T13:27:00Zx",
      "2012-02-27T13:27:00+5",
      "2012-02-27T13:27:00+05:3",
      "2012-02-27T13:27:00+05:300",
      "2012-02-27T13:27:00  Z",
      "2012-02-27 Z",
      "2012-02-27x",
      " 2012-02-27",
      "2012-02-27T13:27:00UTC",
      "abcd-ef-gh",
      "+999999-01-01",
      "-999999-01-01T00:00:00Z",
  };
  for (const char* text : cases) {
    EXPECT_EQ(DateTime::tryParse(text), std::nullopt) << '"' << text << '"';
    try {
      DateTime::parse(text);
      ADD_FAILURE() << "parsed \"" << text << '"';
    } catch (const DateTimeFormatError& error) {
      EXPECT_NE(std::string(error.what()).find('"' + std::string(text) + '"'), std::string::npos) << error.what();
    }
  }
}

TEST(DateTime, ParseReadsBackIso8601Text) {
  ScopedTimeZone zone("America/St_Johns");
  const DateTime values[] = {
      DateTime::utc(2024, 2, 29, 23, 59, 59, 999, 999),
      DateTime::utc(1969, 12, 31, 23, 59, 59, 0, 1),
      DateTime::utc(-1000, 1, 1),
      DateTime::utc(275760, 9, 13),
      DateTime::utc(-271821, 4, 20),
      DateTime::local(2024, 7, 15, 12, 0, 0, 5),
      DateTime::local(1, 1, 1, 0, 0, 0, 0, 1),
      DateTime::local(12345, 6, 7),
  };
  for (const DateTime& value : values) {
    EXPECT_EQ(DateTime::parse(value.toIso8601String()), value) << value.toIso8601String();
    EXPECT_EQ(DateTime::parse(value.toString()), value) << value.toString();
  }
}

}  // namespace
}  // namespace orvane::base
