#include "user_data/feature_services/rocket_track_cache.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

using platform::Preferences;

class RocketTrackCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { cache.reset(); }
  void TearDown() override {
    cache.reset();
    for (const char* id : {"a", "b"}) {
      Preferences::instance().remove(rocketAzimuthKey(id));
      Preferences::instance().remove(rocketTrackKey(id));
      Preferences::instance().remove(rocketBoosterTrackKey(id));
    }
  }
  RocketTrackCache& cache = RocketTrackCache::instance();
};

TEST_F(RocketTrackCacheTest, AnOverrideIsWrappedStoredAndKeptOverALaterLoad) {
  cache.setRocketAzimuthOverride("a", 370);
  EXPECT_EQ(cache.azimuthOverrides().at("a"), 10);
  EXPECT_EQ(Preferences::instance().getDouble("rocket_azimuth_a"), 10);
  EXPECT_EQ(cache.revision().value(), 1);
  cache.setRocketAzimuthOverride("a", -90, false);
  EXPECT_EQ(cache.azimuthOverrides().at("a"), 270);
  EXPECT_EQ(Preferences::instance().getDouble("rocket_azimuth_a"), 10) << "a delayed update is not stored";
  cache.loadRocketTrackCache("a");
  EXPECT_EQ(cache.azimuthOverrides().at("a"), 270) << "the launch counts as loaded";
}

TEST_F(RocketTrackCacheTest, ClearingWhatWasNeverSetChangesNothing) {
  Preferences::instance().setString("rocket_azimuth_b", "kept");
  cache.clearRocketAzimuthOverride("b");
  EXPECT_EQ(cache.revision().value(), 0);
  EXPECT_EQ(Preferences::instance().getString("rocket_azimuth_b"), "kept");
  cache.setRocketAzimuthOverride("b", 45);
  cache.clearRocketAzimuthOverride("b");
  EXPECT_EQ(cache.revision().value(), 2);
  EXPECT_FALSE(Preferences::instance().getDouble("rocket_azimuth_b"));
}

TEST_F(RocketTrackCacheTest, TracksLoadOnceAndClearWithTheirPreferences) {
  Preferences::instance().setDouble("rocket_azimuth_a", 93.5);
  Preferences::instance().setString("rocket_track_a", "[[28.5,-80.6,1,0],[29,-79.9,1,1]]");
  Preferences::instance().setString("rocket_booster_track_a", "not json");
  cache.loadRocketTrackCache("a");
  EXPECT_EQ(cache.azimuthOverrides().at("a"), 93.5);
  ASSERT_EQ(cache.tracks().at("a").size(), 2u);
  EXPECT_EQ(cache.tracks().at("a")[1], (std::vector<double>{29, -79.9, 1, 1}));
  EXPECT_FALSE(cache.boosterTracks().contains("a")) << "an unreadable track is left out";
  const std::int64_t revision = cache.revision().value();
  Preferences::instance().setString("rocket_track_a", "[[1,2]]");
  cache.loadRocketTrackCache("a");
  EXPECT_EQ(cache.tracks().at("a").size(), 2u) << "loaded once per launch";
  cache.clearRocketTrackCache("a");
  EXPECT_FALSE(cache.tracks().contains("a"));
  EXPECT_EQ(cache.revision().value(), revision + 1);
  EXPECT_FALSE(Preferences::instance().getString("rocket_track_a"));
  EXPECT_FALSE(Preferences::instance().getString("rocket_booster_track_a"));
}

}  // namespace
}  // namespace orvane::user_data
