/*
 * Stores a rate ceiling in several forms and reads it back through a coroutine. A missing key
 * gives no ceiling, which differs from a stored 0, and a value stored as an integer is read as a
 * double.
 */
#include "equipment/mount/mount_tracking_rate_ceiling.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "support/task_runner.h"

namespace orvane::equipment {
namespace {

using orvane::testing::runTask;

TEST(MountTrackingRateCeiling, NeverStoredIsNoneNotZeroElseTheStoredRate) {
  platform::Preferences& store = platform::Preferences::instance();
  // The key is removed at the start and at the end, so that no value is carried between tests
  // sharing the store.
  store.remove(kMountTrackingRateCeilingKey);
  EXPECT_EQ(runTask(mountTrackingRateCeiling()), std::nullopt);
  store.setDouble(kMountTrackingRateCeilingKey, 0);
  EXPECT_EQ(runTask(mountTrackingRateCeiling()), 0.0) << "a stored 0 is a ceiling of 0";
  store.setDouble(kMountTrackingRateCeilingKey, 2.5);
  EXPECT_EQ(runTask(mountTrackingRateCeiling()), 2.5);
  store.setInt(kMountTrackingRateCeilingKey, 3);
  EXPECT_EQ(runTask(mountTrackingRateCeiling()), 3.0) << "a whole number reads too";
  store.remove(kMountTrackingRateCeilingKey);
}

}  // namespace
}  // namespace orvane::equipment
