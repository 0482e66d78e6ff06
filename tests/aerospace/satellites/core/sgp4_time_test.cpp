/*
 * Checks the conversion of an element set's epoch, a two-digit year and day of year in one number,
 * to a Julian date, from there to a UTC instant, and the minutes between that epoch and a given
 * instant. The fixtures are values whose calendar dates are known independently, so a shift of one
 * day or a wrong century shows at once.
 */
#include "aerospace/satellites/core/sgp4_time.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

using base::DateTime;

TEST(Sgp4Time, EpochYearsAndInstants) {
  struct Case {
    double epoch;
    DateTime instant;
  };
  // Years 57 to 99 belong to the 1900s and 00 to 56 to the 2000s, so 57001 and 56001 lie 99 years
  // apart. Day 1 is 1 January, not day 0. The fractions are quarters of a day, which binary
  // doubles hold exactly, so the microsecond counts can be compared for equality.
  const Case cases[] = {
      {24001.5, DateTime::utc(2024, 1, 1, 12)},
      {57001.0, DateTime::utc(1957, 1, 1)},
      {56001.0, DateTime::utc(2056, 1, 1)},
      {99365.75, DateTime::utc(1999, 12, 31, 18)},
      {0001.0, DateTime::utc(2000, 1, 1)},
      {24060.25, DateTime::utc(2024, 2, 29, 6)},  // leap day
      {23365.0, DateTime::utc(2023, 12, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.epoch);
    EXPECT_EQ(julianDateToDateTime(tleEpochToJulianDate(c.epoch)).microsecondsSinceEpoch(),
              c.instant.microsecondsSinceEpoch());
    EXPECT_TRUE(julianDateToDateTime(tleEpochToJulianDate(c.epoch)).isUtc());
  }
  EXPECT_EQ(tleEpochYear(56365.0), 2056);
  EXPECT_EQ(tleEpochYear(57001.0), 1957);
  EXPECT_DOUBLE_EQ(julianDateOfYearDay(2000, 1.5).days, 2451545.0);
  EXPECT_DOUBLE_EQ(julianDateOfYearDay(1900, 1.0).days, 2415020.5);
  // 2100 is no leap year, so day 60 is 1 March, 59 days after 1 January.
  EXPECT_DOUBLE_EQ(julianDateOfYearDay(2100, 60.0).days, 2488069.5 + 59);
}

TEST(Sgp4Time, JulianDatesToTheMicrosecond) {
  // Day 123.45678901 of 2024 is 2024-05-02 10:57:46.570464 UTC; a Julian
  // date near 2.46 million days holds that to about 40 microseconds.
  const DateTime t = julianDateToDateTime(tleEpochToJulianDate(24123.45678901));
  EXPECT_NEAR(static_cast<double>(t.microsecondsSinceEpoch() -
                                  DateTime::utc(2024, 5, 2, 10, 57, 46, 570, 464).microsecondsSinceEpoch()),
              0.0, 40.0);
  // Dates far from the epoch keep their year.
  EXPECT_EQ(julianDateToDateTime({2299160.5}).year(), 1582);
  EXPECT_EQ(julianDateToDateTime({2488069.5}).toIso8601String(), "2100-01-01T00:00:00.000Z");
}

TEST(Sgp4Time, MinutesSinceEpoch) {
  TleElements e;
  e.epoch = 24001.5;
  EXPECT_EQ(minutesSinceEpoch(e, DateTime::utc(2024, 1, 1, 12)), 0.0);
  EXPECT_EQ(minutesSinceEpoch(e, DateTime::utc(2024, 1, 2, 12)), 1440.0);
  EXPECT_EQ(minutesSinceEpoch(e, DateTime::utc(2024, 1, 1, 11, 59, 30)), -0.5);
  // The zone of the instant does not matter, only the instant.
  EXPECT_EQ(minutesSinceEpoch(e, DateTime::utc(2024, 1, 1, 13).toLocal()), 60.0);
  // Six microseconds are 6e-6 / 60 = 1e-7 minutes. The exact match demands finer resolution than
  // the roughly 40 microseconds a Julian date in one double would leave.
  EXPECT_EQ(minutesSinceEpoch(e, DateTime::utc(2024, 1, 1, 12, 0, 0, 0, 6)), 1e-7);
}

}  // namespace
}  // namespace orvane::aerospace
