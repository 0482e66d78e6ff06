#include <erfa.h>
#include <gtest/gtest.h>

#include "astronomy/engine/julian_day.h"
#include "astronomy/engine/low_precision_sun.h"
#include "base/angle_math.h"
#include "base/zoned_date_time.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

TEST(JulianDateOfCalendar, MatchesErfaAcrossMonthAndCenturyBoundaries) {
  struct Case {
    int year, month, day;
  };
  // January and February are counted as months 13 and 14 of the year before;
  // 1900 is no leap year, 2000 is.
  const Case cases[] = {{2000, 1, 1},   {1999, 12, 31}, {2000, 2, 29}, {2000, 3, 1},  {1900, 2, 28},
                        {1900, 3, 1},   {1582, 10, 15}, {1, 1, 1},     {2100, 2, 28}, {2100, 3, 1},
                        {2024, 12, 31}, {-1000, 7, 4}};
  for (const Case& c : cases) {
    double mjd0 = 0, mjd = 0;
    ASSERT_EQ(eraCal2jd(c.year, c.month, c.day, &mjd0, &mjd), 0) << c.year;
    EXPECT_EQ(julianDayOfCalendarDate(c.year, c.month, c.day), mjd0 + mjd) << c.year << "-" << c.month << "-" << c.day;
  }
  EXPECT_EQ(julianDayOfCalendarDate(2000, 1, 1.5), 2451545.0);
  EXPECT_EQ(julianDayOfCalendarDate(1999, 12, 31), 2451545.0 - 1.5);
}

TEST(JulianDateOf, ReadsTheUtcFieldsWithMillisecondsButNotMicroseconds) {
  EXPECT_EQ(julianDateOf(ZonedDateTime::utc(2000, 1, 1, 12)), 2451545.0);
  // 14:00 at UTC+02:00 is noon UTC.
  EXPECT_EQ(julianDateOf(ZonedDateTime::fromWallClock({2000, 1, 1, 14}, 7200)), 2451545.0);
  EXPECT_NEAR(julianDateOf(ZonedDateTime::utc(2000, 1, 1, 12, 0, 0, 500)), 2451545.0 + 0.5 / 86400.0, 1e-10);
  EXPECT_EQ(julianDateOf(ZonedDateTime::utc(2000, 1, 1, 12, 0, 0, 500, 999)),
            julianDateOf(ZonedDateTime::utc(2000, 1, 1, 12, 0, 0, 500)));
}

TEST(LocalSiderealTime, IsTheMeanSiderealTimeOfErfa) {
  EXPECT_NEAR(localSiderealDegrees(ZonedDateTime::utc(2000, 1, 1, 12), 0.0), 280.46061837, 1e-9);
  const ZonedDateTime times[] = {ZonedDateTime::utc(1987, 4, 10, 19, 21), ZonedDateTime::utc(2024, 6, 21, 3, 5, 17),
                                 ZonedDateTime::utc(2049, 12, 31, 23, 59, 59)};
  for (const ZonedDateTime& t : times) {
    const double jd = julianDateOf(t);
    const double gmst = base::toDegrees(eraGmst82(jd, 0.0));
    // East longitudes add; the result is reduced into [0, 360), a negative one too.
    for (const double longitude : {0.0, 8.54, -122.42, 179.9}) {
      const double expected = base::normalizeDegrees(gmst + longitude);
      const double lst = localSiderealDegrees(t, longitude);
      EXPECT_GE(lst, 0.0);
      EXPECT_LT(lst, 360.0);
      EXPECT_NEAR(base::angleDiffDeg(lst, expected), 0.0, 1e-6) << t.toIso8601String() << " " << longitude;
    }
  }
}

// The almanac formula against ERFA's Earth ephemeris (EPV00), turned into the
// mean ecliptic of date and shifted by the annual aberration the formula includes.
TEST(AlmanacSun, AgreesWithErfaToTheAlmanacPrecision) {
  for (double jd = 2433282.5; jd < 2469807.5; jd += 397.3) {  // 1950 to 2050
    double pvh[2][3], pvb[2][3];
    eraEpv00(jd, 0.0, pvh, pvb);
    double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    double rotation[3][3];
    eraEcm06(jd, 0.0, rotation);
    double ecliptic[3];
    eraRxp(rotation, sun, ecliptic);
    const double distance = eraPm(ecliptic);
    const double longitude = base::toDegrees(std::atan2(ecliptic[1], ecliptic[0])) - 20.496 / 3600.0 / distance;

    const AlmanacSunPosition almanac = lowPrecisionSun(jd);
    EXPECT_GE(almanac.longitude, 0.0);
    EXPECT_LT(almanac.longitude, 360.0);
    EXPECT_NEAR(base::angleDiffDeg(almanac.longitude, longitude), 0.0, 0.01) << jd;
    EXPECT_NEAR(almanac.distance, distance, 2e-4) << jd;
  }
}

}  // namespace
}  // namespace orvane::astro
