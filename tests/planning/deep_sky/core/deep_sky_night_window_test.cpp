#include "planning/deep_sky/core/deep_sky_night_window.h"

#include <gtest/gtest.h>

#include "astronomy/engine/rise_set_search.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kHour = 3600000;
// 2026-01-15T11:00Z and 2026-06-21T10:00Z and 2026-12-21T11:00Z.
constexpr std::int64_t kJanuary15 = 1768474800000;
constexpr std::int64_t kJune21 = 1782036000000;
constexpr std::int64_t kDecember21 = 1797850800000;

double sunAltitudeAt(std::int64_t ms, double latitude, double longitude) {
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  return astro::altitudeSearchFunction(astro::Body::Sun, observer, astro::Direction::Rise, 0, 0)(
      astro::astroTimeFromEpochMillis(ms));
}

TEST(DeepSkyNightWindow, AWinterNightAtMidLatitude) {
  const auto window = computeDeepSkyNightWindow(kJanuary15, kJanuary15 + 24 * kHour, 48.85, 2.35, -18);
  ASSERT_TRUE(window.has_value());
  EXPECT_LT(window->nightStartMs, window->darkStartMs);
  EXPECT_LT(window->darkStartMs, window->darkEndMs);
  EXPECT_LT(window->darkEndMs, window->nightEndMs);
  // Paris: astronomical twilight ends near 19:13 local (18:13Z) and begins near 06:45 (05:45Z).
  EXPECT_NEAR(static_cast<double>(window->darkStartMs - kJanuary15) / kHour, 7.22, 0.1);
  EXPECT_NEAR(static_cast<double>(window->darkEndMs - kJanuary15) / kHour, 18.76, 0.1);
  EXPECT_NEAR(sunAltitudeAt(window->darkStartMs, 48.85, 2.35), -18, 0.01);
  EXPECT_NEAR(sunAltitudeAt(window->darkEndMs, 48.85, 2.35), -18, 0.01);
  EXPECT_NEAR(sunAltitudeAt(window->nightStartMs, 48.85, 2.35), 6, 0.01);
  EXPECT_NEAR(sunAltitudeAt(window->nightEndMs, 48.85, 2.35), 6, 0.01);
  EXPECT_TRUE(window->moonUpIntervals.empty());
}

TEST(DeepSkyNightWindow, NoDarknessInAWhiteNight) {
  EXPECT_FALSE(computeDeepSkyNightWindow(kJune21, kJune21 + 24 * kHour, 60, 10, -18).has_value());
  // The same night with a night Sun altitude it does reach.
  EXPECT_TRUE(computeDeepSkyNightWindow(kJune21, kJune21 + 24 * kHour, 60, 10, -6).has_value());
}

TEST(DeepSkyNightWindow, PolarNightRunsFromNoonToNoon) {
  // Tromsø at the solstice: the noon Sun stays near −3°.
  const auto window = computeDeepSkyNightWindow(kDecember21, kDecember21 + 24 * kHour, 69.65, 18.96, -2);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->darkStartMs, kDecember21);
  EXPECT_EQ(window->darkEndMs, kDecember21 + 24 * kHour);  // cut at the next noon
  EXPECT_EQ(window->nightStartMs, kDecember21);
  EXPECT_EQ(window->nightEndMs, kDecember21 + 24 * kHour);
  // Below the night Sun altitude of −6 only part of the day: dusk and dawn exist.
  const auto twilight = computeDeepSkyNightWindow(kDecember21, kDecember21 + 24 * kHour, 69.65, 18.96, -6);
  ASSERT_TRUE(twilight.has_value());
  EXPECT_GT(twilight->darkStartMs, kDecember21);
  EXPECT_LT(twilight->darkEndMs, kDecember21 + 24 * kHour);
}

}  // namespace
}  // namespace orvane::planning
