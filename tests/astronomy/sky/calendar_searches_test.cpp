#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/season_search.h"
#include "astronomy/sky/body_separation.h"
#include "astronomy/sky/crescent_dates.h"
#include "astronomy/sky/planet_transit_search.h"
#include "astronomy/sky/season_instants.h"
#include "astronomy/sky/yallop_crescent_visibility.h"
#include "base/date_time.h"

namespace orvane::astro::sky {
namespace {

std::int64_t utcMs(int y, int mo, int d, int h = 0, int mi = 0) {
  return base::DateTime::utc(y, mo, d, h, mi).millisecondsSinceEpoch();
}
AstroTime utcTime(int y, int mo, int d, int h = 0, int mi = 0) { return astroTimeFromEpochMillis(utcMs(y, mo, d, h, mi)); }
double minutesBetween(const AstroTime& t, std::int64_t ms) {
  return std::fabs(static_cast<double>(astroTimeToEpochMillis(t) - ms)) / 60'000.0;
}

TEST(SeasonInstants, FourInstantsInOrderEachWithinItsSearchSpan) {
  // Published instants of 2025 (UT): 20 Mar 09:01, 21 Jun 02:42, 22 Sep 18:19, 21 Dec 15:03.
  const SeasonInstants seasons = seasonInstants(2025);
  const AstroTime instants[] = {seasons.marchEquinox, seasons.juneSolstice, seasons.septemberEquinox,
                                seasons.decemberSolstice};
  const std::int64_t published[] = {utcMs(2025, 3, 20, 9, 1), utcMs(2025, 6, 21, 2, 42), utcMs(2025, 9, 22, 18, 19),
                                    utcMs(2025, 12, 21, 15, 3)};
  for (int i = 0; i < 4; ++i) {
    const int month = 3 + 3 * i;
    EXPECT_GE(instants[i].ut(), seasonSearchStart(2025, month).ut());
    EXPECT_LE(instants[i].ut(), seasonSearchStart(2025, month).ut() + 20);
    EXPECT_LT(minutesBetween(instants[i], published[i]), 2) << "season " << i;
    if (i > 0) {
      EXPECT_LT(instants[i - 1].ut(), instants[i].ut());
    }
  }
}

TEST(SeasonInstants, ALongitudeTheSunDoesNotReachInTheSpanFailsWithItsMessage) {
  // In March the Sun stands near longitude 0, never at 180.
  try {
    sunLongitudeInstant(2025, 3, 180);
    FAIL() << "expected a failure";
  } catch (const AstroEngineError& error) {
    EXPECT_EQ(error.message(), "Cannot find solution for Sun longitude 180.0 for year 2025");
  }
}

TEST(PlanetTransits, MercuryAndVenusTransitsMatchTheirPublishedTimes) {
  const struct {
    Body planet;
    AstroTime start;
    std::int64_t peak;
    double separationArcmin;  // published minimum separation
  } cases[] = {
      // 11 November 2019: greatest transit 15:20 UT, 76 arc seconds.
      {Body::Mercury, utcTime(2019, 6, 1), utcMs(2019, 11, 11, 15, 20), 76.0 / 60},
      // 6 June 2012: greatest transit 01:29 UT, 554 arc seconds.
      {Body::Venus, utcTime(2012, 1, 1), utcMs(2012, 6, 6, 1, 29), 554.0 / 60},
  };
  for (const auto& c : cases) {
    const PlanetTransit transit = searchPlanetTransit(c.planet, c.start);
    EXPECT_LT(minutesBetween(transit.peak, c.peak), 3);
    EXPECT_NEAR(transit.separation, c.separationArcmin, 0.2);
    EXPECT_LT(transit.start.ut(), transit.peak.ut());
    EXPECT_GT(transit.finish.ut(), transit.peak.ut());
    EXPECT_LT(transit.finish.ut() - transit.start.ut(), 0.35);  // under 8.4 hours
  }
}

TEST(PlanetTransits, OnlyMercuryAndVenusCanTransit) {
  for (const Body body : {Body::Mars, Body::Moon, Body::Sun}) {
    EXPECT_THROW(searchPlanetTransit(body, utcTime(2025, 1, 1)), InvalidBodyError);
  }
  try {
    searchPlanetTransit(Body::Jupiter, utcTime(2025, 1, 1));
  } catch (const InvalidBodyError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Invalid body: ", 0), 0u);
  }
  EXPECT_THROW(sunPlanetSeparation(Body::Zuzur, utcTime(2025, 1, 1)), VivizAsBodyError);
}

TEST(BodySeparation, ABodyIsNoDistanceFromItselfAndTheGreatConjunctionWasCloseEnough) {
  const AstroTime t = utcTime(2020, 12, 21, 18);
  for (const Body body : {Body::Moon, Body::Sun, Body::Venus, Body::Jupiter}) {
    EXPECT_EQ(bodySeparation(t, body, body), 0);
  }
  // Jupiter and Saturn stood 6 arc minutes apart on 21 December 2020.
  EXPECT_NEAR(bodySeparation(t, Body::Jupiter, Body::Saturn), 0.1, 0.02);
  EXPECT_NEAR(bodySeparation(t, Body::Saturn, Body::Jupiter), bodySeparation(t, Body::Jupiter, Body::Saturn), 1e-12);
}

TEST(BodySeparation, DeclinationsAreTopocentricOfDate) {
  // At the June solstice the Sun's declination is the obliquity.
  const AstroTime solstice = utcTime(2025, 6, 21, 2, 42);
  EXPECT_NEAR(bodyDeclinationOfDate(Body::Sun, solstice, {0, 0, 0}), 23.436, 0.01);
  // The Moon's parallax moves its declination by up to a degree between places.
  const double north = bodyDeclinationOfDate(Body::Moon, solstice, {60, 0, 0});
  const double south = bodyDeclinationOfDate(Body::Moon, solstice, {-60, 0, 0});
  EXPECT_GT(std::fabs(north - south), 0.3);
  const double difference = moonSunDeclinationDifference(utcMs(2025, 6, 21, 2, 42), 60, 0);
  EXPECT_NEAR(difference, north - bodyDeclinationOfDate(Body::Sun, solstice, {60, 0, 0}), 1e-9);
}

TEST(YallopVisibility, ZonesFollowTheQLimits) {
  const struct {
    double q;
    YallopZone zone;
  } cases[] = {{0.5, YallopZone::a},   {0.216, YallopZone::b},  {0.0, YallopZone::b},  {-0.014, YallopZone::c},
               {-0.2, YallopZone::d},  {-0.232, YallopZone::e}, {-0.29, YallopZone::e}, {-0.293, YallopZone::f},
               {-1.0, YallopZone::f}};
  for (const auto& c : cases) EXPECT_EQ(yallopZoneOfQ(c.q), c.zone) << c.q;
}

TEST(YallopVisibility, AYoungCrescentIsAnEveningCrescentAndAFullMoonIsNone) {
  // Mecca, 1 March 2025 (local midnight at UTC+3): the Moon 1.6 days old.
  const auto young = yallopCrescentVisibility(utcMs(2025, 2, 28, 21), 21.4225, 39.8262, 0.25);
  ASSERT_TRUE(young);
  EXPECT_TRUE(young->evening);
  EXPECT_EQ(young->zone, YallopZone::a);
  // The best time lies after sunset (about 15:30 UT).
  EXPECT_GT(young->bestTimeMilliseconds, utcMs(2025, 3, 1, 15, 30));
  EXPECT_LT(young->bestTimeMilliseconds, utcMs(2025, 3, 1, 17, 30));
  // The full moon of 14 March is far too lit.
  EXPECT_FALSE(yallopCrescentVisibility(utcMs(2025, 3, 13, 21), 21.4225, 39.8262, 0.25));
}

TEST(CrescentDates, UmmAlQuraMonthsStartTheDayAfterTheFirstQualifyingEvening) {
  const struct {
    std::int64_t newMoon;
    base::WallClock firstDay;
  } cases[] = {
      // Ramadan 1446: conjunction 28 February 00:45 UT, month from 1 March.
      {utcMs(2025, 2, 28, 0, 45), {2025, 3, 1}},
      // Shawwal 1446: conjunction 29 March 10:58 UT, month from 30 March.
      {utcMs(2025, 3, 29, 10, 58), {2025, 3, 30}},
      // Dhu al-Qadah 1446: conjunction 27 April 19:31 UT, after sunset at
      // Mecca, so that evening does not count: month from 29 April.
      {utcMs(2025, 4, 27, 19, 31), {2025, 4, 29}},
  };
  for (const auto& c : cases) {
    const auto start = ummAlQuraMonthStart(c.newMoon);
    ASSERT_TRUE(start);
    EXPECT_EQ(*start, c.firstDay) << c.firstDay.month << "/" << c.firstDay.day;
  }
}

TEST(CrescentDates, TheFirstHilalIsTheFirstEveningOfAnEasilyVisibleCrescent) {
  constexpr std::int32_t kUtcPlus3 = 3 * 3600;
  const LocalClock mecca{
      [](std::int64_t ms) {
        const base::DateTime t = base::DateTime::fromMillisecondsSinceEpoch(ms + kUtcPlus3 * 1000LL, true);
        return base::WallClock::of(t);
      },
      [](const base::WallClock& reading) { return reading.asUtcMicroseconds() / 1000 - kUtcPlus3 * 1000LL; }};
  const auto hilal = firstHilalDate(utcMs(2025, 2, 28, 0, 45), 21.4225, 39.8262, mecca);
  ASSERT_TRUE(hilal);
  // On 28 February the Moon is 15 hours old at sunset: not yet.
  EXPECT_EQ(hilal->date, (base::WallClock{2025, 3, 1}));
  EXPECT_TRUE(hilal->visibility.zone == YallopZone::a || hilal->visibility.zone == YallopZone::b);
  EXPECT_TRUE(hilal->visibility.evening);
}

}  // namespace
}  // namespace orvane::astro::sky
