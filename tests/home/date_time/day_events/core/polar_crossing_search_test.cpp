#include "home/date_time/day_events/core/polar_crossing_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astronomy/sky/simple_sun_day_fraction.h"

namespace orvane::home {
namespace {

using base::DateTime;

double utc(const DateTime&) { return 0; }

TEST(SimpleSunDayFractionTest, ParisSunriseAndSunsetOnTheEquinox) {
  // Paris, 20 March 2025, UTC+1: sunrise 06:54, sunset 19:05 local (almanac values).
  const double rise = astro::sky::sunriseDayFraction(48.8566, 2.3522, 2025, 3, 20, 1);
  const double set = astro::sky::sunsetDayFraction(48.8566, 2.3522, 2025, 3, 20, 1);
  EXPECT_NEAR(rise * 1440, 6 * 60 + 54, 2);
  EXPECT_NEAR(set * 1440, 19 * 60 + 5, 2);
}

TEST(SimpleSunDayFractionTest, PolarDaysGiveTheirCodes) {
  // 80 degrees north: midsummer stays above (-2), midwinter stays below (-1).
  EXPECT_EQ(astro::sky::sunriseDayFraction(80, 15, 2025, 6, 21, 0), -2);
  EXPECT_EQ(astro::sky::sunsetDayFraction(80, 15, 2025, 12, 21, 0), -1);
}

struct PolarCase {
  std::string name;
  bool searchSunrise;
  DateTime start;
  double latitude;
  int expectedMonth;  // 0: none expected
  int earliestDay;
  int latestDay;
};

class SearchPolarCrossingTest : public ::testing::TestWithParam<PolarCase> {};

TEST_P(SearchPolarCrossingTest, FindsTheFirstCrossingAfterTheStart) {
  const PolarCase& c = GetParam();
  const std::optional<DateTime> found = searchPolarCrossing(c.searchSunrise, utc, c.start, c.latitude, 15);
  if (c.expectedMonth == 0) {
    EXPECT_FALSE(found.has_value()) << c.name;
    return;
  }
  ASSERT_TRUE(found.has_value()) << c.name;
  EXPECT_GT(*found, c.start);
  EXPECT_EQ(found->month(), c.expectedMonth) << c.name << " " << found->toString();
  EXPECT_GE(found->day(), c.earliestDay) << c.name;
  EXPECT_LE(found->day(), c.latestDay) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchPolarCrossingTest,
    ::testing::Values(
        // At 80 degrees north the midnight sun ends late in August, the polar night mid February.
        PolarCase{"first_sunset_after_midsummer", false, DateTime::local(2025, 6, 21), 80, 8, 24, 31},
        PolarCase{"first_sunrise_after_midwinter", true, DateTime::local(2025, 12, 21), 80, 2, 14, 24},
        // At the pole itself (clamped to 89.8) the Sun rises and sets once a year.
        PolarCase{"near_pole_sunrise", true, DateTime::local(2025, 1, 1), 90, 3, 10, 25},
        // An ordinary place: the same day's sunrise is later than its midnight.
        PolarCase{"ordinary_day", true, DateTime::local(2025, 3, 20), 45, 3, 20, 20}),
    [](const auto& info) { return info.param.name; });

TEST(SearchPolarCrossingTest, UsesTheZoneOffsetOfEachDay) {
  const DateTime start = DateTime::local(2025, 3, 20);
  const auto plusThree = [](const DateTime&) { return 3.0; };
  const std::optional<DateTime> inUtc = searchPolarCrossing(true, utc, start, 45, 15);
  const std::optional<DateTime> ahead = searchPolarCrossing(true, plusThree, start, 45, 15);
  ASSERT_TRUE(inUtc && ahead);
  EXPECT_NEAR(static_cast<double>(ahead->millisecondsSinceEpoch() - inUtc->millisecondsSinceEpoch()), 3 * 3600e3, 1e3);
}

}  // namespace
}  // namespace orvane::home
