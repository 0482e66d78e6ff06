#include "user_data/feature_services/rocket_azimuth_control.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/feature_services/rocket_track_cache.h"

namespace orvane::user_data {
namespace {

class RocketAzimuthControlTest : public ::testing::Test {
 protected:
  void SetUp() override { RocketTrackCache::instance().reset(); }
  void TearDown() override {
    RocketTrackCache::instance().reset();
    platform::Preferences::instance().remove(rocketAzimuthKey("L1"));
  }
  RocketAzimuthHooks hooks() {
    return {.launchAzimuth = [this](const std::string&) { return shownAzimuth; },
            .rebuild = [this] { ++rebuilds; },
            .showsTransitMap = [this] { return mapShown; },
            .computeRocketTransitMap = [this] { ++mapComputations; },
            .refreshLaunchOverrides = [this](std::set<std::string> ids, bool force) -> QCoro::Task<> {
              refreshed.push_back({std::move(ids), force});
              co_return;
            }};
  }

  std::optional<double> shownAzimuth = 95;
  bool mapShown = true;
  int rebuilds = 0;
  int mapComputations = 0;
  std::vector<std::pair<std::set<std::string>, bool>> refreshed;
};

TEST_F(RocketAzimuthControlTest, AStepCancelsTheDelayedUpdateAndStoresFromTheEditedValue) {
  RocketAzimuthControl control("L1", hooks());
  control.editAzimuth(355);
  EXPECT_TRUE(control.updatePending());
  control.applyRocketAzimuthStep(2);
  EXPECT_FALSE(control.updatePending());
  EXPECT_FALSE(control.editedAzimuth());
  EXPECT_EQ(RocketTrackCache::instance().azimuthOverrides().at("L1"), 15) << "355 + 20 wraps to 15";
  EXPECT_EQ(platform::Preferences::instance().getDouble("rocket_azimuth_L1"), 15);
  EXPECT_EQ(mapComputations, 1);
  // Without an edit the step starts from the azimuth shown.
  control.applyRocketAzimuthStep(-1);
  EXPECT_EQ(RocketTrackCache::instance().azimuthOverrides().at("L1"), 85);
}

TEST_F(RocketAzimuthControlTest, TheDelayedUpdateMovesTheMapWithoutStoring) {
  mapShown = false;
  RocketAzimuthControl control("L1", hooks());
  control.editAzimuth(120);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !control.updatePending(); }));
  EXPECT_EQ(RocketTrackCache::instance().azimuthOverrides().at("L1"), 120);
  EXPECT_FALSE(platform::Preferences::instance().getDouble("rocket_azimuth_L1"));
  EXPECT_EQ(mapComputations, 0) << "no transit map shown";
}

TEST_F(RocketAzimuthControlTest, ResetForgetsTheOverrideAndReloadsThatLaunchForced) {
  RocketAzimuthControl control("L1", hooks());
  control.applyRocketAzimuthStep(1);
  rebuilds = 0;
  orvane::testing::runTask(control.resetRocketAzimuth());
  EXPECT_FALSE(RocketTrackCache::instance().azimuthOverrides().contains("L1"));
  EXPECT_FALSE(platform::Preferences::instance().getDouble("rocket_azimuth_L1"));
  ASSERT_EQ(refreshed.size(), 1u);
  EXPECT_EQ(refreshed[0].first, (std::set<std::string>{"L1"}));
  EXPECT_TRUE(refreshed[0].second);
  EXPECT_EQ(rebuilds, 2);
}

}  // namespace
}  // namespace orvane::user_data
