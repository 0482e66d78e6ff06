#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/erfa_reference.h"
#include "astronomy/engine/moon_phase_search.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/season_search.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

double minutesBetween(const AstroTime& time, const ZonedDateTime& published) {
  return (time.ut() - toAstroTime(published).ut()) * 1440.0;
}

// Ecliptic longitude of date (mean ecliptic, degrees) of a GCRS vector.
double erfaEclipticLongitude(const testing::Vec3& v, double tt) {
  double rm[3][3];
  eraEcm06(2451545.0, tt, rm);
  double p[3] = {v[0], v[1], v[2]};
  double e[3];
  eraRxp(rm, p, e);
  return std::atan2(e[1], e[0]) * ERFA_DR2D;
}

TEST(MoonPhaseSearch, PublishedPhasesOf2024) {
  struct Case {
    double phase;
    ZonedDateTime published;  // to the minute
  };
  const Case cases[] = {
      {0, ZonedDateTime::utc(2024, 1, 11, 11, 57)},  {180, ZonedDateTime::utc(2024, 1, 25, 17, 54)},
      {0, ZonedDateTime::utc(2024, 3, 10, 9, 0)},    {0, ZonedDateTime::utc(2024, 4, 8, 18, 21)},
      {90, ZonedDateTime::utc(2024, 1, 18, 3, 53)},  {270, ZonedDateTime::utc(2024, 1, 4, 3, 30)},
  };
  for (const Case& c : cases) {
    const AstroTime start = addDays(toAstroTime(c.published), -10.0);
    const std::optional<AstroTime> found = searchMoonPhase(start, c.phase, 20.0);
    ASSERT_TRUE(found) << c.phase;
    EXPECT_NEAR(minutesBetween(*found, c.published), 0.0, 2.0) << c.phase;
  }
}

TEST(MoonPhaseSearch, QuartersFollowEachOtherAndAgreeWithErfa) {
  MoonQuarterInfo quarter = searchMoonQuarter(toAstroTime(ZonedDateTime::utc(1995, 1, 1)));
  double worstDegrees = 0.0;
  for (int i = 0; i < 140; ++i) {  // ten years
    const double tt = quarter.time.tt();
    const double moon = erfaEclipticLongitude(testing::erfaGeometricMoon(tt), tt);
    double pvh[2][3], pvb[2][3];
    eraEpv00(2451545.0, tt, pvh, pvb);
    const double sun = erfaEclipticLongitude({-pvh[0][0], -pvh[0][1], -pvh[0][2]}, tt);
    worstDegrees = std::max(worstDegrees, std::fabs(base::normalizeDegreesSigned(moon - sun - 90.0 * quarter.quarter)));
    const MoonQuarterInfo next = nextMoonQuarter(quarter);
    EXPECT_EQ(next.quarter, (quarter.quarter + 1) % 4);
    const double gap = next.time.ut() - quarter.time.ut();
    EXPECT_GT(gap, 5.8);
    EXPECT_LT(gap, 8.5);
    quarter = next;
  }
  RecordProperty("worst_quarter_phase_degrees_vs_erfa", std::to_string(worstDegrees));
  EXPECT_LT(worstDegrees, 0.01) << "about a minute of the Moon's motion";
}

TEST(MoonPhaseSearch, WindowsAndLimits) {
  const AstroTime newMoon = *searchMoonPhase(toAstroTime(ZonedDateTime::utc(2024, 1, 1)), 0.0, 40.0);
  const AstroTime justAfter = addDays(newMoon, 0.1);
  const std::optional<AstroTime> next = searchMoonPhase(justAfter, 0.0, 40.0);
  ASSERT_TRUE(next);
  EXPECT_NEAR(next->ut() - newMoon.ut(), 29.5, 0.6);
  EXPECT_FALSE(searchMoonPhase(justAfter, 0.0, 20.0)) << "the window starts after the limit";

  // A target about half a day ahead with a limit of 0: the window ends at the start.
  const AstroTime beforeFull = addDays(*searchMoonPhase(newMoon, 180.0, 40.0), -0.5);
  EXPECT_FALSE(searchMoonPhase(beforeFull, 180.0, 0.0));
  EXPECT_TRUE(searchMoonPhase(beforeFull, 180.0, 1.0));

  // Backward: the new moon before, within its limit only.
  const std::optional<AstroTime> previous = searchMoonPhase(addDays(newMoon, 3.0), 0.0, -10.0);
  ASSERT_TRUE(previous);
  EXPECT_NEAR(previous->ut(), newMoon.ut(), 1e-5);
  EXPECT_FALSE(searchMoonPhase(addDays(newMoon, 3.0), 0.0, -2.0));
}

TEST(MoonQuarters, TheNextQuarterAfterAPhase) {
  const AstroTime firstQuarter = *searchMoonPhase(toAstroTime(ZonedDateTime::utc(2024, 1, 12)), 90.0, 10.0);
  // Just after a quarter phase the next one is wanted: full moon.
  const MoonQuarterInfo info = searchMoonQuarter(addDays(firstQuarter, 0.01));
  EXPECT_EQ(info.quarter, 2);
  EXPECT_NEAR(info.time.ut() - firstQuarter.ut(), 7.4, 0.8);
  EXPECT_EQ(nextMoonQuarter(info).quarter, 3);
  EXPECT_EQ(nextMoonQuarter(nextMoonQuarter(info)).quarter, 0);
}

TEST(Seasons, PublishedEquinoxesAndSolsticesOf2024) {
  struct Case {
    double longitude;
    int month;
    ZonedDateTime published;
  };
  const Case cases[] = {{0, 3, ZonedDateTime::utc(2024, 3, 20, 3, 6)},
                        {90, 6, ZonedDateTime::utc(2024, 6, 20, 20, 51)},
                        {180, 9, ZonedDateTime::utc(2024, 9, 22, 12, 44)},
                        {270, 12, ZonedDateTime::utc(2024, 12, 21, 9, 20)}};
  for (const Case& c : cases) {
    const std::optional<AstroTime> found = searchSunLongitude(seasonSearchStart(2024, c.month), c.longitude, 20.0);
    ASSERT_TRUE(found) << c.longitude;
    EXPECT_NEAR(minutesBetween(*found, c.published), 0.0, 2.0) << c.longitude;
  }
  const ZonedDateTime march = sunLongitudeDate(2024, 0.0);
  EXPECT_NEAR(static_cast<double>(march.millisecondsSinceEpoch() - ZonedDateTime::utc(2024, 3, 20, 3, 6).millisecondsSinceEpoch()) / 60000.0, 0.0, 2.0);
  const ZonedDateTime december = sunLongitudeDate(2024, 270.0);
  EXPECT_EQ(december.month(), 12);
  EXPECT_EQ(december.day(), 21);
  // No crossing found: January 1 itself.
  EXPECT_EQ(sunLongitudeDate(2024, std::nan("")), ZonedDateTime::utc(2024, 1, 1));
}

TEST(Seasons, SunLongitudeAgreesWithErfaOverTwoCenturies) {
  double worstArcsec = 0.0;
  for (int year = 1905; year <= 2095; year += 19) {
    for (int k = 0; k < 4; ++k) {
      const std::optional<AstroTime> found = searchSunLongitude(seasonSearchStart(year, 3 + 3 * k), 90.0 * k, 20.0);
      ASSERT_TRUE(found) << year;
      const double tt = found->tt();
      double dpsi, deps;
      eraNut06a(2451545.0, tt, &dpsi, &deps);
      const double apparent = erfaEclipticLongitude(testing::erfaApparentGeocentric(Body::Sun, tt), tt) + dpsi * ERFA_DR2D;
      worstArcsec = std::max(worstArcsec, std::fabs(base::normalizeDegreesSigned(apparent - 90.0 * k)) * 3600.0);
    }
  }
  RecordProperty("worst_season_longitude_arcsec_vs_erfa", std::to_string(worstArcsec));
  EXPECT_LT(worstArcsec, 3.0) << "about a minute of the Sun's motion";
}

TEST(Seasons, SearchStartIsTheTenthOfTheMonth) {
  EXPECT_EQ(seasonSearchStart(2000, 1).ut(), 8.5);
  EXPECT_EQ(seasonSearchStart(2023, 12).ut(), 8743.5);
  EXPECT_EQ(seasonSearchStart(2024, 3).ut(), 8834.5);
  EXPECT_EQ(astroTimeToDateTime(seasonSearchStart(1899, 2)), ZonedDateTime::utc(1899, 2, 10));
}

TEST(SunEclipticPosition, DateOfTheVectorAndRange) {
  const AstroTime time(1000.0);
  const EclipticCoordinates sun = sunEclipticPosition(time);
  EXPECT_GE(sun.longitude, 0.0);
  EXPECT_LT(sun.longitude, 360.0);
  EXPECT_LT(std::fabs(sun.latitude), 0.001);
  EXPECT_NEAR(sun.vector.t.ut(), time.ut() - 0.005775518331089121, 1e-12) << "light time of one AU";
}

}  // namespace
}  // namespace orvane::astro
