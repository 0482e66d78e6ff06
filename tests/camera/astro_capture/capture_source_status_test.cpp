// What the camera status header is told of a capture source, and that its
// disconnect ends the source's link.
#include "camera/astro_capture/capture_source_status.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/async_test_helpers.h"
#include "support/recording_capture_source.h"

namespace orvane::camera {
namespace {

TEST(CaptureSourceStatus, DescribesTheSourceAndDisconnectsIt) {
  EXPECT_FALSE(cameraStatusOf(nullptr).has_value());

  auto source = std::make_shared<orvane::testing::RecordingCaptureSource>();
  source->name = "Canon EOS R6";
  source->battery = std::nullopt;
  auto status = cameraStatusOf(source);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->connected);
  EXPECT_EQ(status->displayName, "Canon EOS R6");
  EXPECT_EQ(status->linkLabel, "Test");
  EXPECT_FALSE(status->batteryLevel.has_value());

  source->battery = 41;
  status = cameraStatusOf(source);
  EXPECT_EQ(status->batteryLevel, 41);
  QWidget control;
  status->disconnect(&control);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !source->connected(); }));
  EXPECT_EQ(source->calls, std::vector<std::string>{"disconnect"});

  // A source gone since the row was built has nothing left to end.
  auto gone = cameraStatusOf(std::make_shared<orvane::testing::RecordingCaptureSource>());
  gone->disconnect(&control);
}

TEST(CaptureSourceStatus, ASourceWithoutALinkReadsAsNotConnected) {
  const auto status = cameraStatusOf(std::make_shared<NativeAstroCaptureSource>("ZWO ASI2600MC"));
  ASSERT_TRUE(status.has_value());
  EXPECT_FALSE(status->connected);
  EXPECT_EQ(status->linkLabel, "USB");
}

}  // namespace
}  // namespace orvane::camera
