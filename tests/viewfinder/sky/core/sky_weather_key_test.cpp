/*
 * Checks how a place, a time and a model become a weather cache key, and how the cache keyed by
 * such strings evicts. Places in the same rounded cell and times in the same hour give one key, so
 * they can share an entry. The cache holds 16 entries and drops the one stored longest ago.
 */
#include "viewfinder/sky/core/sky_weather_key.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "viewfinder/sky/core/sky_weather_cache.h"

namespace orvane::viewfinder {
namespace {

constexpr std::int64_t kHour = 3'600'000;

TEST(SkyWeatherKey, JoinsTheCellTheWholeHourAndTheModel) {
  struct Case {
    double latitude, longitude;
    std::int64_t ms;
    std::optional<std::string> model;
    const char* key;
  };
  // Coordinates are multiplied by 20 and rounded, making cells of 0.05 degrees: 46.5 gives 930 and
  // −33.87 gives −677.4, so −677. A missing model reads as "gfs".
  const Case cases[] = {
      {46.5, 8.0, 492'000 * kHour, std::nullopt, "930_160_492000_gfs"},
      {46.5, 8.0, 492'000 * kHour + kHour - 1, "ecmwf_ifs025", "930_160_492000_ecmwf_ifs025"},
      {46.5, 8.0, 492'001 * kHour, "icon_seamless", "930_160_492001_icon_seamless"},
      // Halves round away from zero on both sides of the equator and of Greenwich.
      {0.125, -0.125, 0, std::nullopt, "3_-3_0_gfs"},
      {-33.87, 151.21, kHour, std::nullopt, "-677_3024_1_gfs"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(skyWeatherKey(c.ms, c.model, c.latitude, c.longitude), c.key) << c.latitude << " " << c.longitude;
  }
}

TEST(SkyWeatherKey, NearPlacesShareAKeyUntilARoundedCoordinateChanges) {
  const std::int64_t ms = 492'000 * kHour;
  const std::string here = skyWeatherKey(ms, std::nullopt, 46.5, 8.0);
  // 46.524 × 20 = 930.48 and 46.476 × 20 = 929.52 both round to 930; 46.526 gives 930.52, hence
  // 931.
  EXPECT_EQ(skyWeatherKey(ms, std::nullopt, 46.524, 8.024), here);
  EXPECT_EQ(skyWeatherKey(ms, std::nullopt, 46.476, 7.976), here);
  EXPECT_NE(skyWeatherKey(ms, std::nullopt, 46.526, 8.0), here);
  EXPECT_NE(skyWeatherKey(ms, std::nullopt, 46.5, 7.974), here);
}

TEST(SkyWeatherCache, TheSeventeenthKeyDropsTheOldest) {
  SkyWeatherCache cache;
  const auto model = std::make_shared<const GfsGrid>();
  for (int i = 0; i < 16; ++i) cache.store("k" + std::to_string(i), model);
  EXPECT_EQ(cache.size(), 16u);
  EXPECT_TRUE(cache.find("k0"));

  cache.store("k16", model);
  EXPECT_EQ(cache.size(), 16u);
  // k0 was looked up just before this store and still went, so a lookup does not renew an entry;
  // storing does.
  EXPECT_FALSE(cache.find("k0"));
  EXPECT_TRUE(cache.find("k1"));
  EXPECT_TRUE(cache.find("k16"));

  // Storing k1 again makes it the newest, so k2 goes next.
  cache.store("k1", model);
  cache.store("k17", model);
  EXPECT_FALSE(cache.find("k2"));
  EXPECT_TRUE(cache.find("k1"));
  EXPECT_FALSE(cache.find("never"));
}

}  // namespace
}  // namespace orvane::viewfinder
