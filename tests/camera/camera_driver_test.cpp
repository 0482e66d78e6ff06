/*
 * Checks what the CameraDriver base gives a driver that adds little of its own: status and frame
 * publishing, refusal of operations the driver lacks, and neutral answers to queries. One test
 * driver offers no capabilities; a second derives from it and offers shutter, exposure and PTP
 * access with just the required methods. Publishing goes through the base's streams until dispose
 * closes them, and refusals arrive as a CameraError from the awaited task.
 */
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
  // Answers from the status the base keeps, so reading never changes what was last published.
  QCoro::Task<CameraStatus> readStatus() override { co_return latestStatus(); }
};

// A body with the shutter button, ISO, shutter speed and aperture and a PTP
// link, and nothing more: what each capability does by default.
class ButtonOnlyDriver : public PublishingDriver,
                         public CameraShutter,
                         public CameraExposureControl,
                         public CameraPtpAccess {
 public:
  // Returning a non-null pointer is what offers a capability; the getters this class leaves alone,
  // such as liveView(), keep the base's null.
  CameraShutter* shutter() override { return this; }
  CameraExposureControl* exposureControl() override { return this; }
  CameraPtpAccess* ptpAccess() override { return this; }
  QCoro::Task<> pressShutter(bool, bool) override { co_return; }
  QCoro::Task<> setIso(std::int64_t) override { co_return; }
  QCoro::Task<> setShutterSpeed(std::int64_t) override { co_return; }
  QCoro::Task<> setAperture(std::int64_t) override { co_return; }
  bool exposureWritable() const override { return true; }
  // The capability is present although its transport is null, so a caller has to check the two
  // separately.
  std::shared_ptr<PtpTransport> ptpTransport() const override { return nullptr; }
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
  // ISO stays at 400 here; a change in the list of choices alone is enough to count as a new
  // status.
  status.isoChoices = {100, 200};
  EXPECT_TRUE(driver.publishStatus(status));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].isoChoices, (std::vector<std::int64_t>{100, 200}));

  driver.dispose();
  status.iso = 800;
  EXPECT_FALSE(driver.publishStatus(status)) << "after dispose the stream is closed";
  // The return value of publishStatus tells whether listeners were notified, not whether the
  // status was stored: here it is false, yet latestStatus() already holds 800.
  EXPECT_EQ(driver.latestStatus().iso, 800) << "the status is still replaced";
  EXPECT_EQ(seen.size(), 2u);
}

TEST(CameraDriverBase, FramesGoToTheFrameStreamUntilItCloses) {
  PublishingDriver driver;
  std::vector<std::size_t> frames;
  const platform::Subscription subscription =
      driver.frameStream().listen([&](const std::vector<std::uint8_t>& jpeg) { frames.push_back(jpeg.size()); });
  // The two frames differ in size, so the recorded sizes tell which one got through: 10 before
  // dispose, and not the 20 after it.
  driver.publishFrame(std::vector<std::uint8_t>(10, 0xFF));
  driver.dispose();
  driver.publishFrame(std::vector<std::uint8_t>(20, 0xFF));
  EXPECT_EQ(frames, std::vector<std::size_t>{10});
}

// A camera without a capability refuses what a caller asks of it, and one
// with the shutter and exposure control but not every control refuses the
// rest, with the same text.
TEST(CameraDriverBase, OperationsADriverLacksAreRefused) {
  PublishingDriver bare;
  ButtonOnlyDriver button;
  // Two paths lead to a refusal. The bare driver has no capability object, so requireCapability
  // throws; the button driver has the object, but the inherited default of the method refuses.
  // Each name is also the start of the expected message, so it must match the operation exactly.
  const std::vector<std::pair<const char*, std::function<QCoro::Task<>()>>> operations = {
      {"pressShutter",
       [&]() -> QCoro::Task<> { co_await requireCapability(bare, bare.shutter(), "pressShutter").pressShutter(true); }},
      {"pressAutofocus", [&] { return button.pressAutofocus(true); }},
      {"autofocusOnce", [&] { return button.autofocusOnce(); }},
      {"setMovieRecord", [&] { return button.setMovieRecord(true); }},
      {"setIso", [&]() -> QCoro::Task<> {
         // Wrapped in a coroutine so that the throw from requireCapability is stored in the task
         // and reaches failureOf, instead of leaving the lambda before there is a task.
         co_await requireCapability(bare, bare.exposureControl(), "setIso").setIso(400);
       }},
      {"setShutterSpeed", [&]() -> QCoro::Task<> {
         co_await requireCapability(bare, bare.exposureControl(), "setShutterSpeed").setShutterSpeed(1);
       }},
      {"setAperture", [&]() -> QCoro::Task<> {
         co_await requireCapability(bare, bare.exposureControl(), "setAperture").setAperture(800);
       }},
      {"setFocusMode", [&] { return button.setFocusMode(1); }},
      {"setExposureMode", [&] { return button.setExposureMode(1); }},
      {"setDriveMode", [&] { return button.setDriveMode(1); }},
      {"startLiveView", [&]() -> QCoro::Task<> {
         co_await requireCapability(bare, bare.liveView(), "startLiveView").startLiveView();
       }},
      {"stopLiveView", [&]() -> QCoro::Task<> {
         co_await requireCapability(bare, bare.liveView(), "stopLiveView").stopLiveView();
       }},
  };
  for (const auto& [name, operation] : operations) {
    const std::optional<CameraError> error = orvane::testing::failureOf<CameraError>(operation());
    // Stops the test here if no CameraError came back, since the optional is dereferenced next.
    ASSERT_TRUE(error) << name;
    EXPECT_EQ(error->kind(), CameraErrorKind::unsupported) << name;
    // For setIso this gives "setIso is not supported on this camera", whichever of the two paths
    // refused it.
    EXPECT_EQ(std::string(error->what()), std::string(name) + " is not supported on this camera");
  }
  // Reading through a const reference picks the const overloads of the capability getters, which
  // must report null just as the non-const ones do.
  const CameraDriver& reader = bare;
  EXPECT_FALSE(reader.shutter() || reader.exposureControl() || reader.liveView() || reader.brackets() ||
               reader.ptpAccess() || reader.hostImages());
  EXPECT_FALSE(bare.acceptingCommands()) << "a driver that does not tell";
  EXPECT_FALSE(button.autofocusBlocking());
  EXPECT_FALSE(button.driveMode());
  EXPECT_FALSE(button.driveModeSettable());
  // No range is given for a control even though the driver can set it, so callers cannot take a
  // range for granted.
  EXPECT_FALSE(button.exposureRanges().shutter || button.exposureRanges().aperture || button.exposureRanges().iso);
  EXPECT_FALSE(button.eventsNeedPolling());
  EXPECT_TRUE(button.propertyValues().empty() && button.propertyAccess().empty() &&
              button.propertyChoices().empty() && button.stringProperties().empty());
  // The lifetime token must stay valid as long as the driver exists, so that work holding it can
  // tell whether the driver is still there.
  EXPECT_FALSE(bare.lifetime().expired());
}

}  // namespace
}  // namespace orvane::camera
