#include "common/context/location_averager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "platform/core/microtask_queue.h"

namespace orvane::common {
namespace {

using platform::services::DevicePosition;

DevicePosition fix(double lat, double lng, double accuracy = 0) {
  DevicePosition p;
  p.latitude = lat;
  p.longitude = lng;
  p.accuracy = accuracy;
  return p;
}

class StreamDeviceLocation : public platform::services::DeviceLocation {
 public:
  bool unavailable = false;
  platform::Stream<DevicePosition> updates;
  QCoro::Task<platform::services::LocationPermission> requestPermission() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<platform::services::LocationPermission> permissionStatus() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<DevicePosition> readPosition() override { co_return DevicePosition{}; }
  platform::Stream<DevicePosition> positionUpdates() override {
    if (unavailable) throw platform::services::LocationUnavailableError("none");
    return updates;
  }
};

class LocationAveragerTest : public ::testing::Test {
 protected:
  void SetUp() override { previous = platform::services::setDeviceLocation(device); }
  void TearDown() override {
    LocationAverager::instance().cancel();
    platform::services::setDeviceLocation(previous);
    platform::drainMicrotasks();
  }
  std::shared_ptr<StreamDeviceLocation> device = std::make_shared<StreamDeviceLocation>();
  std::shared_ptr<platform::services::DeviceLocation> previous;
};

TEST_F(LocationAveragerTest, CollectsTheTargetCountThenReportsTheMean) {
  auto& averager = LocationAverager::instance();
  std::optional<AveragedFix> done;
  int doneCount = 0;
  averager.start(3, [&](GeoPoint point, double accuracy, int count) {
    done = AveragedFix{point, accuracy};
    doneCount = count;
  });
  EXPECT_TRUE(averager.running());
  EXPECT_EQ(averager.targetCount(), 3);
  device->updates.add(fix(10, 20, 6));
  device->updates.add(fix(10.2, 20.2, 6));
  EXPECT_EQ(averager.collectedCount(), 2);
  EXPECT_FALSE(done);
  device->updates.add(fix(10.4, 20.4, 6));
  ASSERT_TRUE(done);
  EXPECT_FALSE(averager.running());
  EXPECT_EQ(doneCount, 3);
  EXPECT_NEAR(done->point.latitude, 10.2, 1e-12);
  EXPECT_NEAR(done->point.longitude, 20.2, 1e-12);
  EXPECT_NEAR(done->accuracyM, 6 / std::sqrt(3.0), 1e-12);
  // Later fixes are not taken.
  device->updates.add(fix(0, 0));
  EXPECT_EQ(averager.collectedCount(), 3);
}

TEST_F(LocationAveragerTest, CountIsHeldToItsRangeAndCancelReportsNothing) {
  auto& averager = LocationAverager::instance();
  bool reported = false;
  averager.start(1, [&](GeoPoint, double, int) { reported = true; });
  EXPECT_EQ(averager.targetCount(), 2);
  averager.start(900, [&](GeoPoint, double, int) { reported = true; });
  EXPECT_EQ(averager.targetCount(), 500);
  device->updates.add(fix(1, 1));
  averager.cancel();
  EXPECT_FALSE(averager.running());
  EXPECT_EQ(averager.collectedCount(), 0);
  device->updates.add(fix(1, 1));
  EXPECT_FALSE(reported);
}

TEST_F(LocationAveragerTest, NoUpdatesEndTheRunAtOnce) {
  device->unavailable = true;
  auto& averager = LocationAverager::instance();
  averager.start(10, [](GeoPoint, double, int) { FAIL(); });
  EXPECT_FALSE(averager.running());
}

TEST(AverageFixes, SpreadStandsInForMissingAccuracies) {
  EXPECT_FALSE(averageFixes({}));
  const auto same = averageFixes({fix(5, 5), fix(5, 5)});
  ASSERT_TRUE(same);
  EXPECT_DOUBLE_EQ(same->accuracyM, 0);
  const auto spread = averageFixes({fix(0, 0), fix(0.0002, 0)});
  ASSERT_TRUE(spread);
  EXPECT_NEAR(spread->accuracyM, 11.1, 0.1);  // each about 11 m from the middle
}

}  // namespace
}  // namespace orvane::common
