/*
 * Tests how a night's darkness is measured: when it is dark, how long the Moon stays out of the
 * way and how long the core is usable. A night runs from local noon to the next noon, so each test
 * fixes the time zone before computing one. The places are chosen for their extremes, from a
 * midsummer without darkness to a polar night that never ends. An ordinary night is checked
 * against a dusk found separately from ERFA's Sun.
 */
#include "weather/cards/core/night_darkness.h"

#include <gtest/gtest.h>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/erfa_reference.h"
#include "base/date_time.h"
#include "support/scoped_time_zone.h"

namespace orvane::weather {
namespace {

constexpr std::int64_t kDayMs = 86400000;

TEST(CountThresholdsReached, BothRatingsRowByRow) {
  // A threshold counts once it is reached: 29 minutes give 0 and 30 give 1. The moonless steps are
  // 30, 120 and 240, the core steps 20, 90 and 180, and the count stops at 3.
  const std::pair<int, int> moonless[] = {{0, 0}, {25, 0}, {29, 0}, {30, 1}, {119, 1}, {120, 2}, {125, 2}, {239, 2}, {240, 3}, {600, 3}};
  for (const auto& [minutes, count] : moonless) EXPECT_EQ(countThresholdsReached(minutes, kMoonlessThresholds), count) << minutes;
  const std::pair<int, int> core[] = {{19, 0}, {20, 1}, {89, 1}, {90, 2}, {179, 2}, {180, 3}};
  for (const auto& [minutes, count] : core) EXPECT_EQ(countThresholdsReached(minutes, kCoreThresholds), count) << minutes;
}

// The first argument must be strictly above zero. When the second is false, the third may be at
// most 0.025; when it is true, even 0.9 passes.
TEST(CoreSampleCounts, AFaintMoonUpStillCounts) {
  EXPECT_TRUE(coreSampleCounts(10, true, 0.9));
  EXPECT_TRUE(coreSampleCounts(10, false, 0.025));
  EXPECT_FALSE(coreSampleCounts(10, false, 0.026));
  EXPECT_FALSE(coreSampleCounts(0, true, 0));
  EXPECT_TRUE(coreSampleCounts(0.01, true, 0));
}

// At 60.17 degrees north the midsummer Sun sinks only about 6.4 degrees below the horizon, far
// from the 18 of full darkness. Times that don't exist stay empty, while the minute counts are 0.
TEST(ComputeNightOf, MidsummerAtSixtyHasNoDarkness) {
  const testing::ScopedTimeZone tz("Europe/Helsinki");
  const NightDarknessData night = computeNightOf({2024, 6, 21}, 60.17, 24.94);
  EXPECT_FALSE(night.darkStart);
  EXPECT_FALSE(night.darkEnd);
  EXPECT_EQ(night.moonlessMinutes, 0);
  EXPECT_EQ(night.coreMinutes, 0);
  EXPECT_FALSE(night.moonlessStart);
  // The Sun still sets and rises there.
  const std::int64_t noon = base::DateTime::local(2024, 6, 21, 12).millisecondsSinceEpoch();
  EXPECT_GT(night.sunsetMs, noon);
  EXPECT_GT(night.sunriseMs, night.sunsetMs);
  EXPECT_LT(night.sunriseMs, noon + kDayMs);
}

// At 88 degrees north the Sun's highest point that day is about 90 - 88 - 23.4 = -21.4 degrees,
// below -18 throughout, so darkness fills the window from noon to noon.
TEST(ComputeNightOf, PolarNightIsDarkTheWholeDay) {
  const testing::ScopedTimeZone tz("UTC");
  const NightDarknessData night = computeNightOf({2024, 12, 21}, 88, 0);
  const std::int64_t noon = base::DateTime::utc(2024, 12, 21, 12).millisecondsSinceEpoch();
  ASSERT_TRUE(night.darkStart && night.darkEnd);
  EXPECT_EQ(*night.darkStart, noon);
  EXPECT_EQ(*night.darkEnd, noon + kDayMs);
  // Neither sunset nor sunrise: the window's ends.
  EXPECT_EQ(night.sunsetMs, noon);
  EXPECT_EQ(night.sunriseMs, noon + kDayMs);
  EXPECT_EQ(night.coreMinutes, 0);  // beyond 85 degrees the core is never up
  // Moonless time comes in whole steps of ten minutes.
  EXPECT_EQ(night.moonlessMinutes % 10, 0);
}

TEST(ComputeNightOf, HighNorthNeverSeesTheCore) {
  const testing::ScopedTimeZone tz("UTC");
  const NightDarknessData night = computeNightOf({2024, 1, 10}, 86, 0);
  // Darkness exists on this night, so the zero core minutes come from the latitude and not from a
  // lack of dark time.
  EXPECT_TRUE(night.darkStart);
  EXPECT_EQ(night.coreMinutes, 0);
  EXPECT_FALSE(night.coreStart);
}

// When ERFA's Sun (airless) sinks through -18 degrees after `fromMs`.
std::int64_t erfaDusk(std::int64_t fromMs, const astro::Observer& observer) {
  auto below = [&](std::int64_t ms) {
    return astro::testing::erfaHorizon(astro::Body::Sun, (ms - 946728000000.0) / kDayMs, observer).altitude < -18;
  };
  std::int64_t t = fromMs;
  while (!below(t + 600000)) t += 600000;
  std::int64_t lo = t, hi = t + 600000;
  while (hi - lo > 1000) {
    const std::int64_t mid = (lo + hi) / 2;
    (below(mid) ? hi : lo) = mid;
  }
  return lo;
}

TEST(ComputeNightOf, AMidLatitudeNightNearNewMoon) {
  // Atacama, a few days before the new moon of 2024-05-08: dark from dusk to
  // dawn, the Moon up only near dawn, the core up most of the night.
  const testing::ScopedTimeZone tz("America/Santiago");
  const astro::Observer observer{.latitude = -24.6, .longitude = -70.4, .height = 0};
  const NightDarknessData night = computeNightOf({2024, 5, 5}, observer.latitude, observer.longitude);
  ASSERT_TRUE(night.darkStart && night.darkEnd);
  const std::int64_t noon = base::DateTime::local(2024, 5, 5, 12).millisecondsSinceEpoch();
  // The two dusks may differ by at most one minute.
  EXPECT_NEAR(static_cast<double>(*night.darkStart), static_cast<double>(erfaDusk(noon, observer)), 60000);
  EXPECT_LT(night.sunsetMs, *night.darkStart);
  EXPECT_GT(night.sunriseMs, *night.darkEnd);
  EXPECT_LT(night.moonIllumination, 0.1);
  EXPECT_GT(night.moonlessMinutes, 360);
  EXPECT_GT(night.coreMinutes, 240);
  ASSERT_TRUE(night.moonlessStart && night.moonlessEnd && night.coreStart && night.coreEnd);
  // The Moon is already down at dusk, so the moonless span starts with the darkness itself.
  EXPECT_EQ(*night.moonlessStart, *night.darkStart);
  // Core time is counted inside the dark window and can't outlast it.
  EXPECT_LE(*night.coreEnd, *night.darkEnd);
  EXPECT_EQ(night.moonlessMinutes % 10, 0);
}

TEST(ComputeNightDarkness, KeysEachNightByItsEvening) {
  const testing::ScopedTimeZone tz("UTC");
  // The range crosses the year's end: the night that begins on 31 December keeps that date as its
  // key, though it ends in January.
  const DayCardDataMap nights = computeNightDarkness({{2024, 12, 30}, {2025, 1, 1}, 45, 7});
  ASSERT_EQ(nights.size(), 3u);
  EXPECT_TRUE(nights.count(20241230) && nights.count(20241231) && nights.count(20250101));
  EXPECT_NE(dynamic_cast<const NightDarknessData*>(nights.at(20250101).get()), nullptr);
}

}  // namespace
}  // namespace orvane::weather
