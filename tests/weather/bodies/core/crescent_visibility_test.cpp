#include "weather/bodies/core/crescent_visibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/erfa_reference.h"
#include "astronomy/engine/moon_phase_search.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/rise_set_search.h"
#include "astronomy/sky/crescent_visibility_cache.h"
#include "base/date_time.h"
#include "support/scoped_time_zone.h"

namespace orvane::weather {
namespace {

using astro::sky::YallopZone;

TEST(YallopZone, EachLimitBelongsToTheZoneBelowIt) {
  struct Case {
    double q;
    YallopZone zone;
  };
  const Case cases[] = {
      {0.2161, YallopZone::a},  {0.216, YallopZone::b},  {-0.0139, YallopZone::b}, {-0.014, YallopZone::c},
      {-0.1599, YallopZone::c}, {-0.16, YallopZone::d},  {-0.2319, YallopZone::d}, {-0.232, YallopZone::e},
      {-0.2929, YallopZone::e}, {-0.293, YallopZone::f}, {-5, YallopZone::f},
      {std::numeric_limits<double>::quiet_NaN(), YallopZone::f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.q);
    EXPECT_EQ(astro::sky::yallopZoneOfQ(c.q), c.zone);
  }
}

TEST(CrescentVisibilityKey, LimitsThatPrintAlikeShareAKey) {
  const base::CalendarDate date{2025, 3, 1};
  const CrescentZoneKey zone{"Asia/Riyadh", std::nullopt};
  EXPECT_EQ(crescentVisibilityKey(date, 21.4225, 39.8262, zone, 0.1), "2025-3-1|21.42|39.83|Asia/Riyadh|null|0.10");
  EXPECT_EQ(crescentVisibilityKey(date, 21.42, 39.83, zone, 0.25), crescentVisibilityKey(date, 21.42, 39.83, zone, 0.249));
  EXPECT_NE(crescentVisibilityKey(date, 21.42, 39.83, zone, 0.2), crescentVisibilityKey(date, 21.42, 39.83, zone, 0.25));
  EXPECT_NE(crescentVisibilityKey(date, 21.42, 39.83, zone, 0.1),
            crescentVisibilityKey(date, 21.42, 39.83, CrescentZoneKey{"UTC", 0}, 0.1));
}

// Yallop's q at an instant from ERFA's topocentric Sun and Moon (airless):
// ARCL their separation, DAZ the azimuth difference, ARCV from cos ARCL =
// cos ARCV cos DAZ, W' the topocentric crescent width in arcminutes (NAO
// Technical Note 69, sections 2 and 4).
double erfaQ(std::int64_t ms, const astro::Observer& observer) {
  const double ut = (ms - 946728000000.0) / 86400000.0;
  const auto sun = astro::testing::erfaHorizon(astro::Body::Sun, ut, observer);
  const auto moon = astro::testing::erfaHorizon(astro::Body::Moon, ut, observer);
  const double rad = M_PI / 180;
  const double daz = std::remainder(sun.azimuth - moon.azimuth, 360.0);
  const double arcl = std::acos(std::sin(sun.altitude * rad) * std::sin(moon.altitude * rad) +
                                std::cos(sun.altitude * rad) * std::cos(moon.altitude * rad) * std::cos(daz * rad)) /
                      rad;
  const double arcv = std::acos(std::cos(arcl * rad) / std::cos(daz * rad)) / rad;
  const double semiDiameterArcmin = std::asin(1737.4 / (moon.distance * 149597870.7)) / rad * 60;
  const double w = semiDiameterArcmin * (1 - std::cos(arcl * rad));
  return (arcv - (11.8371 - 6.3226 * w + 0.7319 * w * w - 0.1018 * w * w * w)) / 10;
}

struct Sighting {
  const char* where;
  double latitude;
  double longitude;
  const char* zone;
  int daysAfterNewMoon;  // evening crescents; negative: morning crescents before it
};

TEST(YallopCrescentVisibility, QAgreesWithAnIndependentComputationAtTheBestTime) {
  // New moon 2024-03-10 09:00 UTC: the evenings after it and the mornings before it.
  const Sighting sightings[] = {
      {"Mecca, 1 day after", 21.4225, 39.8262, "Asia/Riyadh", 1},
      {"Cape Town, 2 days after", -33.92, 18.42, "Africa/Johannesburg", 2},
      {"London, 1 day after", 51.5, -0.12, "Europe/London", 1},
      {"Los Angeles, morning before", 34.05, -118.24, "America/Los_Angeles", -2},
  };
  for (const auto& s : sightings) {
    SCOPED_TRACE(s.where);
    const testing::ScopedTimeZone tz(s.zone);
    const base::CalendarDate date = base::CalendarDate{2024, 3, 10}.addDays(s.daysAfterNewMoon);
    const auto result = computeCrescentVisibility(date, s.latitude, s.longitude, 0.1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->evening, s.daysAfterNewMoon > 0);
    const astro::Observer observer{.latitude = s.latitude, .longitude = s.longitude, .height = 0};
    EXPECT_NEAR(result->q, erfaQ(result->bestTimeMilliseconds, observer), 0.01);
    EXPECT_EQ(result->zone, astro::sky::yallopZoneOfQ(result->q));
    // The best time lies in the local evening (morning) of the date.
    const base::DateTime best = base::DateTime::fromMillisecondsSinceEpoch(result->bestTimeMilliseconds);
    EXPECT_EQ(best.day(), date.day);
    if (s.daysAfterNewMoon > 0) EXPECT_GE(best.hour(), 16);
    else EXPECT_LE(best.hour(), 8);
  }
}

TEST(YallopCrescentVisibility, ThinnerCrescentsRateWorse) {
  // Mecca: the evening of conjunction day has no crescent worth the name, the
  // next evening a young one, the one after that an easy one.
  const testing::ScopedTimeZone tz("Asia/Riyadh");
  const auto day1 = computeCrescentVisibility({2024, 3, 11}, 21.4225, 39.8262, 0.1);
  const auto day2 = computeCrescentVisibility({2024, 3, 12}, 21.4225, 39.8262, 0.1);
  ASSERT_TRUE(day1 && day2);
  EXPECT_LT(day1->q, day2->q);
  EXPECT_EQ(day2->zone, YallopZone::a);
}

TEST(YallopCrescentVisibility, NoneWithoutAThinCrescentOrInTheWrongOrder) {
  const testing::ScopedTimeZone tz("UTC");
  // Full Moon 2024-03-25: far above the limit.
  EXPECT_FALSE(computeCrescentVisibility({2024, 3, 25}, 0, 0, 0.1).has_value());
  // Midsummer beyond the polar circle: the Sun does not set.
  EXPECT_FALSE(computeCrescentVisibility({2024, 6, 7}, 78.2, 15.6, 0.1).has_value());
  // An evening whose Moon sets before the Sun: found among the conjunction
  // days at latitude 55, checked with the engine's own searches.
  int checked = 0;
  for (int month = 0; month < 36 && checked < 1; ++month) {
    const auto newMoon = astro::searchMoonPhase(astro::astroTimeFromEpochMillis(1704067200000 + month * 2551442877LL), 0, 40);
    ASSERT_TRUE(newMoon);
    const base::DateTime at = base::DateTime::fromMillisecondsSinceEpoch(astro::astroTimeToEpochMillis(*newMoon));
    const base::CalendarDate date{at.year(), at.month(), at.day()};
    const astro::Observer observer{55, 0, 0};
    const auto noon = astro::astroTimeFromEpochMillis(base::DateTime::local(date.year, date.month, date.day, 12).millisecondsSinceEpoch());
    if (!(astro::moonPhase(noon) < 180)) continue;
    const auto sunset = astro::searchRiseSet(astro::Body::Sun, observer, astro::Direction::Set, noon, 1);
    const auto moonset = astro::searchRiseSet(astro::Body::Moon, observer, astro::Direction::Set, noon, 1);
    if (!sunset || !moonset || moonset->ut() > sunset->ut()) continue;
    EXPECT_FALSE(computeCrescentVisibility(date, 55, 0, 0.5).has_value()) << date.isoText();
    ++checked;
  }
  EXPECT_EQ(checked, 1);
}

TEST(YallopCrescentVisibility, RemembersEachAnswerIncludingNone) {
  const testing::ScopedTimeZone tz("UTC");
  auto& cache = astro::sky::CrescentVisibilityCache::instance();
  const CrescentZoneKey zone{"UTC", 0};
  const auto none = yallopCrescentVisibility({2024, 3, 25}, 1.5, 2.5, zone);
  const std::size_t size = cache.size();
  EXPECT_FALSE(none.has_value());
  EXPECT_TRUE(cache.find(crescentVisibilityKey({2024, 3, 25}, 1.5, 2.5, zone, 0.1)).has_value());
  EXPECT_FALSE(yallopCrescentVisibility({2024, 3, 25}, 1.5, 2.5, zone).has_value());
  const auto first = yallopCrescentVisibility({2024, 3, 11}, 1.5, 2.5, zone);
  const auto again = yallopCrescentVisibility({2024, 3, 11}, 1.5, 2.5, zone);
  ASSERT_TRUE(first && again);
  EXPECT_EQ(first->q, again->q);
  EXPECT_EQ(cache.size(), size + 1);
  // A stored answer is what comes back, whatever the sky would say.
  const std::string key = crescentVisibilityKey({2024, 3, 12}, 1.5, 2.5, zone, 0.1);
  cache.store(key, astro::sky::CrescentVisibility{YallopZone::d, -0.2, 42, true});
  EXPECT_EQ(yallopCrescentVisibility({2024, 3, 12}, 1.5, 2.5, zone)->bestTimeMilliseconds, 42);
}

}  // namespace
}  // namespace orvane::weather
