/*
 * Checks how the tracking code gets a mount position and a field of view. The position comes
 * through a coroutine callback, and a missing callback or one that gives nothing both read as no
 * position. The field of view comes from the sensor and lens in the shared camera preferences, so
 * its fixture resets them before and after each test.
 */
#include "equipment/mount/mount_tracking_adapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/settings/camera_preferences.h"
#include "support/task_runner.h"

namespace orvane::equipment {
namespace {

using orvane::testing::runTask;

TEST(MountTrackingAdapter, PositionComesFromTheSessionOrIsNone) {
  EXPECT_FALSE(runTask(readMountPosition(MountTrackingAdapter{})));
  MountTrackingAdapter noDriver{[]() -> QCoro::Task<std::optional<MountPosition>> { co_return std::nullopt; }};
  EXPECT_FALSE(runTask(readMountPosition(noDriver)));
  MountTrackingAdapter session{
      []() -> QCoro::Task<std::optional<MountPosition>> { co_return MountPosition{181.5, 42.25}; }};
  EXPECT_EQ(runTask(readMountPosition(session)), (MountPosition{181.5, 42.25}));
}

class TrackingFieldOfView : public ::testing::Test {
 protected:
  void SetUp() override { common::resetCameraPreferencesForTesting(); }
  void TearDown() override { common::resetCameraPreferencesForTesting(); }
};

TEST_F(TrackingFieldOfView, FullFrameFiftyMillimetresWithoutASensor) {
  const auto fov = trackingFieldOfView();
  ASSERT_TRUE(fov);
  // These are the angles of a 36 x 24 mm sensor behind a 50 mm lens: 2 * atan(36 / 100) is 39.6
  // degrees and 2 * atan(24 / 100) is 27.0.
  EXPECT_NEAR(fov->first, 39.6, 0.05);
  EXPECT_NEAR(fov->second, 27.0, 0.05);
}

TEST_F(TrackingFieldOfView, SelectedSensorAndLensDecide) {
  common::selectedCameraNotifier().setValue(common::CameraSensor{.name = "APS-C", .widthMm = 23.5, .heightMm = 15.6});
  common::lensFocalLengthMm().setValue(200);
  const auto fov = trackingFieldOfView();
  ASSERT_TRUE(fov);
  // The divisor is twice the focal length, 2 * 200 = 400, which gives about 6.72 by 4.47 degrees.
  EXPECT_NEAR(fov->first, 2 * std::atan(23.5 / 400) * 180 / M_PI, 1e-9);
  EXPECT_NEAR(fov->second, 2 * std::atan(15.6 / 400) * 180 / M_PI, 1e-9);
  // A focal length that is zero, negative or not a number gives no field of view, even with a
  // sensor selected.
  for (double bad : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
    common::lensFocalLengthMm().setValue(bad);
    EXPECT_FALSE(trackingFieldOfView()) << bad;
  }
}

}  // namespace
}  // namespace orvane::equipment
