#include "common/context/position_averager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "common/context/live_location_updates.h"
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
    PositionAverager::instance().cancel();
    platform::services::setDeviceLocation(previous);
    platform::drainMicrotasks();
  }
  std::shared_ptr<StreamDeviceLocation> device = std::make_shared<StreamDeviceLocation>();
  std::shared_ptr<platform::services::DeviceLocation> previous;
};

TEST_F(LocationAveragerTest, CollectsTheTargetCountThenReportsTheMean) {
  auto& averager = PositionAverager::instance();
  std::optional<AveragedPosition> done;
  int doneCount = 0;
  averager.start(4, [&](GeoPoint point, double accuracy, int count) {
    done = AveragedPosition{point, accuracy, count};
    doneCount = count;
  });
  EXPECT_TRUE(averager.running());
  EXPECT_EQ(averager.targetCount(), 4);
  EXPECT_FALSE(averager.averagedPositionSoFar());
  device->updates.add(fix(10, 20, 6));
  device->updates.add(fix(0, 0, 6));  // no position yet: not taken
  device->updates.add(fix(10.0002, 20, 6));
  EXPECT_EQ(averager.collectedCount(), 2);
  ASSERT_TRUE(averager.averagedPositionSoFar());
  EXPECT_NEAR(averager.averagedPositionSoFar()->latitude, 10.0001, 1e-12);
  device->updates.add(fix(10.0002, 20, 6));
  EXPECT_FALSE(done);
  device->updates.add(fix(10, 20, 6));
  ASSERT_TRUE(done);
  EXPECT_FALSE(averager.running());
  EXPECT_EQ(doneCount, 4);
  EXPECT_NEAR(done->position.latitude, 10.0001, 1e-12);
  EXPECT_NEAR(done->position.longitude, 20, 1e-12);
  // Each fix lies 11.13 m from the mean: that over the root of four.
  EXPECT_NEAR(done->standardError, 0.0001 * 111320 / 2, 1e-6);
  // Later fixes are not taken.
  device->updates.add(fix(1, 1));
  EXPECT_EQ(averager.collectedCount(), 4);
}

TEST_F(LocationAveragerTest, CountIsHeldToItsRangeAndCancelReportsNothing) {
  auto& averager = PositionAverager::instance();
  EXPECT_EQ(PositionAverager().targetCount(), 10) << "before any run";
  bool reported = false;
  averager.start(2, [&](GeoPoint, double, int) { reported = true; });
  EXPECT_EQ(averager.targetCount(), 4);
  averager.start(5000, [&](GeoPoint, double, int) { reported = true; });
  EXPECT_EQ(averager.targetCount(), 1000);
  device->updates.add(fix(1, 1));
  averager.cancel();
  EXPECT_FALSE(averager.running());
  EXPECT_EQ(averager.collectedCount(), 0);
  device->updates.add(fix(1, 1));
  EXPECT_FALSE(reported);
}

TEST_F(LocationAveragerTest, NoUpdatesEndTheRunAtOnce) {
  device->unavailable = true;
  auto& averager = PositionAverager::instance();
  averager.start(10, [](GeoPoint, double, int) { FAIL(); });
  EXPECT_FALSE(averager.running());
}

TEST(AverageFixes, TheStandardErrorComesFromTheSpreadOfTheUsedFixes) {
  EXPECT_FALSE(averageFixes({}));
  const auto same = averageFixes({fix(5, 5), fix(5, 5)});
  ASSERT_TRUE(same);
  EXPECT_DOUBLE_EQ(same->standardError, 0);
  EXPECT_EQ(same->sampleCount, 2);
  const auto spread = averageFixes({fix(0, 0), fix(0.0002, 0)});
  ASSERT_TRUE(spread);
  // Each about 11.1 m from the middle, over the root of two.
  EXPECT_NEAR(spread->standardError, 0.0001 * 111320 / std::sqrt(2.0), 1e-6);
}

TEST(AverageFixes, AccuraciesWeighByTheirInverseSquare) {
  const GeoPoint mean = weightedMeanPosition({fix(10, 20, 5), fix(10.101, 20, 50)});
  EXPECT_NEAR(mean.latitude, 10 + 0.101 / 101, 1e-12);
  // Unknown and sub-metre accuracies count as 1 m.
  EXPECT_NEAR(weightedMeanPosition({fix(1, 1, 0), fix(3, 3, 0.2)}).latitude, 2, 1e-12);
}

TEST(AverageFixes, AFarFixIsLeftOutOfTheMean) {
  std::vector<DevicePosition> fixes(10, fix(47, 8, 5));
  fixes.push_back(fix(47 + 60.0 / 111320, 8, 5));
  const auto averaged = averageFixes(fixes);
  ASSERT_TRUE(averaged);
  EXPECT_EQ(averaged->sampleCount, 10);
  EXPECT_NEAR(averaged->position.latitude, 47, 1e-12);
  EXPECT_NEAR(averaged->standardError, 0, 1e-9);
  // Two fixes that disagree are both kept: the threshold never drops below 5 m.
  EXPECT_EQ(averageFixes({fix(47, 8, 5), fix(47 + 4.0 / 111320, 8, 5)})->sampleCount, 2);
}

TEST_F(LocationAveragerTest, ARunCountsAsOneUserOfLiveUpdates) {
  auto& averager = PositionAverager::instance();
  const int before = locationUpdateUsers();
  averager.cancel();
  EXPECT_EQ(locationUpdateUsers(), before);
  averager.start(4, [](GeoPoint, double, int) {});
  averager.start(4, [](GeoPoint, double, int) {});
  EXPECT_EQ(locationUpdateUsers(), before + 1);
  averager.cancel();
  EXPECT_EQ(locationUpdateUsers(), before);
  averager.start(4, [](GeoPoint, double, int) {});
  for (int i = 0; i < 4; ++i) device->updates.add(fix(1, 1, 3));
  EXPECT_FALSE(averager.running());
  EXPECT_EQ(locationUpdateUsers(), before);
}

}  // namespace
}  // namespace orvane::common
