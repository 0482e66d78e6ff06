#include "camera/camera_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/task_runner.h"

namespace orvane::camera {
namespace {

// A driver that does nothing of its own and publishes what the test gives it.
class PublishingDriver : public CameraDriver {
 public:
  using CameraDriver::publishFrame;
  using CameraDriver::publishStatus;

  CameraBrand brand() const override { return CameraBrand::olympus; }
  std::string cameraName() const override { return "bare"; }
  QCoro::Task<> connect() override { co_return; }
  QCoro::Task<> close() override { co_return; }
  bool connected() const override { return false; }
  QCoro::Task<CameraStatus> readStatus() override { co_return latestStatus(); }
};

TEST(CameraDriverBase, StatusIsPublishedOnlyWhenItChanges) {
  PublishingDriver driver;
  EXPECT_EQ(driver.latestStatus(), kEmptyCameraStatus);
  std::vector<CameraStatus> seen;
  const platform::Subscription subscription =
      driver.statusStream().listen([&](const CameraStatus& status) { seen.push_back(status); });
  CameraStatus status;
  status.iso = 400;
  EXPECT_TRUE(driver.publishStatus(status));
  EXPECT_FALSE(driver.publishStatus(status)) << "the same report publishes nothing";
  status.isoChoices = {100, 200};
  EXPECT_TRUE(driver.publishStatus(status));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].isoChoices, (std::vector<std::int64_t>{100, 200}));

  driver.dispose();
  status.iso = 800;
  EXPECT_FALSE(driver.publishStatus(status)) << "after dispose the stream is closed";
  EXPECT_EQ(driver.latestStatus().iso, 800) << "the status is still replaced";
  EXPECT_EQ(seen.size(), 2u);
}

TEST(CameraDriverBase, FramesGoToTheFrameStreamUntilItCloses) {
  PublishingDriver driver;
  std::vector<std::size_t> frames;
  const platform::Subscription subscription =
      driver.frameStream().listen([&](const std::vector<std::uint8_t>& jpeg) { frames.push_back(jpeg.size()); });
  driver.publishFrame(std::vector<std::uint8_t>(10, 0xFF));
  driver.dispose();
  driver.publishFrame(std::vector<std::uint8_t>(20, 0xFF));
  EXPECT_EQ(frames, std::vector<std::size_t>{10});
}

TEST(CameraDriverBase, OperationsADriverLacksAreRefused) {
  PublishingDriver driver;
  const std::vector<std::pair<const char*, std::function<QCoro::Task<>()>>> operations = {
      {"pressShutter", [&] { return driver.pressShutter(true); }},
      {"pressAutofocus", [&] { return driver.pressAutofocus(true); }},
      {"autofocusOnce", [&] { return driver.autofocusOnce(); }},
      {"setMovieRecord", [&] { return driver.setMovieRecord(true); }},
      {"setIso", [&] { return driver.setIso(400); }},
      {"setShutterSpeed", [&] { return driver.setShutterSpeed(1); }},
      {"setAperture", [&] { return driver.setAperture(800); }},
      {"setFocusMode", [&] { return driver.setFocusMode(1); }},
      {"setExposureMode", [&] { return driver.setExposureMode(1); }},
      {"setDriveMode", [&] { return driver.setDriveMode(1); }},
      {"startLiveView", [&] { return driver.startLiveView(); }},
      {"stopLiveView", [&] { return driver.stopLiveView(); }},
  };
  for (const auto& [name, operation] : operations) {
    const std::optional<CameraError> error = orvane::testing::failureOf<CameraError>(operation());
    ASSERT_TRUE(error) << name;
    EXPECT_EQ(error->kind(), CameraErrorKind::unsupported) << name;
    EXPECT_EQ(std::string(error->what()), std::string(name) + " is not supported on this camera");
  }
  EXPECT_FALSE(driver.hasLiveView());
  EXPECT_FALSE(driver.acceptingCommands()) << "a driver that does not tell";
  EXPECT_FALSE(driver.ptpTransport());
  EXPECT_TRUE(driver.propertyValues().empty() && driver.propertyAccess().empty() &&
              driver.propertyChoices().empty() && driver.stringProperties().empty());
  EXPECT_FALSE(driver.lifetime().expired());
}

}  // namespace
}  // namespace orvane::camera
