#include "astronomy/engine/astro_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astronomy/engine/julian_day.h"
#include "astronomy/engine/zone_offset_hours.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

// ut days since J2000 at the start of a decimal year, as the Delta-T model counts it.
double utOfDecimalYear(double year) { return (year - 2000.0) * 365.24217 + 14.0; }

TEST(DeltaT, FollowsTheModelAtItsSegmentBoundariesAndBeyond) {
  struct Case {
    double year;
    double seconds;
  };
  const Case cases[] = {
      {0, 10583.6},   {1900, -2.79},   {1950, 29.07},      {2000, 63.86},   {2005, 64.69},
      {2010, 66.07},  {2010.5, 66.195}, {2027, 69.15},     {2050, 76.05},   {2100, 91.05000000000001},
      {2150, 239.915}, {2200, 442.08},  {2500, 1459.68},   {-1000, 25427.68},
  };
  for (const Case& c : cases) EXPECT_NEAR(deltaT(utOfDecimalYear(c.year)), c.seconds, 1e-6) << c.year;
  // The 2005 table and the 1986-2005 polynomial do not meet exactly.
  EXPECT_NEAR(deltaT(utOfDecimalYear(2004.999999)), 64.7206, 1e-3);
  // Just below 2027 the table still interpolates between 69.1 and 69.15.
  const double below2027 = deltaT(utOfDecimalYear(2026.9));
  EXPECT_GT(below2027, 69.1);
  EXPECT_LT(below2027, 69.15);
}

TEST(DeltaT, AtJ2000AndForNaN) {
  EXPECT_NEAR(deltaT(0.0), 63.8471, 1e-4);
  EXPECT_NEAR(j2000Time().tt(), 0.000739, 1e-6);
  EXPECT_EQ(j2000Time().ut(), 0.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(deltaT(nan)));
  EXPECT_TRUE(std::isnan(AstroTime(nan).tt()));
}

TEST(AstroTime, ConvertsDateTimesAndEpochMilliseconds) {
  EXPECT_EQ(toAstroTime(ZonedDateTime::utc(2000, 1, 1, 12)).ut(), 0.0);
  // Any zone: the instant counts, not the civil fields.
  const ZonedDateTime zoned = ZonedDateTime(946728000000000, 5 * 3600);
  EXPECT_EQ(toAstroTime(zoned).ut(), 0.0);
  EXPECT_EQ(astroTimeFromDateTime(zoned).ut(), 0.0);
  EXPECT_EQ(astroTimeToEpochMillis(AstroTime(0.0)), 946728000000);
  EXPECT_EQ(astroTimeToEpochMillis(AstroTime(-10957.5)), 0);
  // Halves round away from zero, before 1970 too.
  // 1/2048 day is exactly 42187.5 ms.
  EXPECT_EQ(astroTimeToEpochMillis(AstroTime(-10957.5 + 1.0 / 2048)), 42188);
  EXPECT_EQ(astroTimeToEpochMillis(AstroTime(-10957.5 - 1.0 / 2048)), -42188);
  // Sub-millisecond parts of a date-time are dropped toward minus infinity.
  const ZonedDateTime beforeEpoch = ZonedDateTime(-1, 0);
  EXPECT_EQ(toAstroTime(beforeEpoch).ut(), (-1.0 - 946728000000.0) / 86400000.0);
  EXPECT_EQ(astroTimeToDateTime(AstroTime(0.25)), ZonedDateTime::utc(2000, 1, 1, 18));
}

TEST(AstroTime, AddDaysMakesAFreshRecord) {
  const AstroTime time(123.25);
  time.storeSiderealTime(5.0);
  const AstroTime same = addDays(time, 0.0);
  EXPECT_EQ(same.ut(), time.ut());
  EXPECT_EQ(same.tt(), time.tt());
  EXPECT_FALSE(same.sameRecord(time));
  EXPECT_TRUE(std::isnan(same.cachedSiderealTime()));
  EXPECT_TRUE(std::isnan(same.cachedNutationLongitude()));
  EXPECT_EQ(addDays(time, -1.5).ut(), 121.75);
  // A cache holding a number never changes, and copies share it.
  time.storeSiderealTime(7.0);
  const AstroTime copy = time;
  EXPECT_EQ(copy.cachedSiderealTime(), 5.0);
}

TEST(JulianDay, DropsMillisecondsAndFollowsTheGregorianCalendar) {
  EXPECT_EQ(julianDay(ZonedDateTime::utc(2000, 1, 1, 12, 0, 0, 999)), 2451545.0);
  EXPECT_EQ(julianDayForDateTime(2000, 1, 1, 12), 2451545.0);
  EXPECT_EQ(julianDayForDateTime(1987, 4, 10), 2446895.5);
  EXPECT_EQ(julianDayAtDate(1987, 1, 27), 2446822.5);  // January counts as month 13 of 1986
  EXPECT_EQ(julianDayOfCalendarDate(1957, 10, 4.81), 2436116.31);
  EXPECT_DOUBLE_EQ(julianDayAtLocalTime(2000, 1, 1, 12, 30, -30, 0.0), 2451545.0);
}

TEST(SiderealShortcuts, MeanSiderealTimeOfTheCalendarFormulas) {
  // 1987-04-10 0h UT: GMST 13h10m46.3668s (a classic worked example).
  EXPECT_NEAR(greenwichSiderealHoursAt0h(1987, 4, 10), 13.0 + 10.0 / 60 + 46.3668 / 3600, 1e-6);
  EXPECT_NEAR(localSiderealDegrees(ZonedDateTime::utc(1987, 4, 10), 0.0), (13.0 + 10.0 / 60 + 46.3668 / 3600) * 15,
              2e-5);
  EXPECT_NEAR(localSiderealDegrees(ZonedDateTime::utc(1987, 4, 10), -90.0),
              (13.0 + 10.0 / 60 + 46.3668 / 3600) * 15 - 90.0, 2e-5);
  const double lst = localSiderealHours(1987, 4, 10, 19, 21, 0, 77.0, 0.0);
  EXPECT_NEAR(lst, std::fmod(13.0 + 10.0 / 60 + 46.3668 / 3600 + (19 + 21.0 / 60) * 1.00273790935 - 77.0 / 15, 24),
              1e-8);
}

TEST(ZoneOffsetHours, LocalFieldsToUtcAndOffsets) {
  // 12:00 local with zone +1.5 h and daylight +1 h is 09:30 UTC; the seconds' fraction is kept.
  EXPECT_EQ(utcFromLocalFields(2024, 5, 1, 12, 0, 1, 30.25, 1.5), ZonedDateTime::utc(2024, 5, 1, 9, 30, 30, 250));
  EXPECT_EQ(utcFromLocalFields(2024, 1, 1, 0, 0, 0, 0.0, -3.5), ZonedDateTime::utc(2024, 1, 1, 3, 30));
  EXPECT_EQ(utcFromLocalFields(2024, 1, 1, 0, 0, 0, 59.9999996, 0.0).microsecondsSinceEpoch(),
            ZonedDateTime::utc(2024, 1, 1, 0, 1).microsecondsSinceEpoch());
  EXPECT_EQ(timeZoneOffsetHours(ZonedDateTime(0, 19800)), 5.5);
  // Seconds of an offset are dropped: only whole minutes count.
  EXPECT_EQ(timeZoneOffsetHours(ZonedDateTime(0, -(3600 + 59))), -1.0);
}

}  // namespace
}  // namespace orvane::astro
