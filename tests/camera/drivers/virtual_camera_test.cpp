/*
 * Exercises the virtual camera from its choice tables up to a whole session under the connection
 * manager. Most tests share one pattern: a hand-driven clock and a fresh camera on its own rig,
 * operations run to completion with runTask, then a look at the latest status, the published
 * stream or the log. Time passes only when a test advances its clock, so tick counts are exact.
 * The picture tests decode rendered JPEGs and measure the disc with the helpers below. The
 * end-to-end tests go through the driver factory, and one of them uses the process-wide manager
 * and must leave it without a camera.
 */
#include "camera/drivers/virtual_camera.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <utility>

#include "camera/connections/active_camera_driver.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/camera_driver_factories.h"
#include "platform/core/async.h"
#include "l10n/generated/viviz_locales.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;

// The brightest pixel of a frame and its value.
struct Peak {
  // For an image without pixels this stays at the origin and the value at -1.
  QPoint at;
  // Starts below the darkest gray of 0, so that even a black first pixel replaces it.
  int value = -1;
};

// Scans row by row and replaces the peak only on a strictly greater value, so among equal pixels
// the topmost wins, then the leftmost. On an evenly bright disc the peak therefore lies on its
// upper edge. That is why the tests allow the row a wide tolerance and take the column from
// litCentreX.
Peak brightest(const QImage& image) {
  Peak peak;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int value = qGray(image.pixel(x, y));
      if (value > peak.value) peak = {QPoint(x, y), value};
    }
  }
  return peak;
}

// How many pixels of the row through the peak are lit above half of it:
// the width of the disc as the frame shows it.
int litWidth(const QImage& image, const Peak& peak) {
  // The threshold is an integer half: a peak of 255 gives 127, so a gray of 128 counts. Lit pixels
  // are counted wherever they lie in the row, not only those next to the peak.
  int lit = 0;
  for (int x = 0; x < image.width(); ++x) lit += qGray(image.pixel(x, peak.at.y())) > peak.value / 2 ? 1 : 0;
  return lit;
}

// The centre of the lit pixels of the row through the peak.
double litCentreX(const QImage& image, const Peak& peak) {
  // Averages the columns of the lit pixels, for example 238 to 242 gives 240. This evens out the
  // leftward bias of the peak itself.
  double sum = 0;
  int count = 0;
  for (int x = 0; x < image.width(); ++x) {
    if (qGray(image.pixel(x, peak.at.y())) > peak.value / 2) {
      sum += x;
      ++count;
    }
  }
  // A black frame has no pixel above half its peak, as 0 > 0 is false. The -1 lies outside the
  // image and also avoids dividing by zero.
  return count ? sum / count : -1;
}

// Bytes that are not a readable JPEG give a null image of size 0 by 0, so a broken frame shows up
// in the size and peak checks.
QImage decode(const QByteArray& jpeg) { return QImage::fromData(jpeg, "JPEG"); }
QImage decode(const std::vector<std::uint8_t>& jpeg) {
  return QImage::fromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPEG");
}

TEST(VirtualCameraChoices, TheTablesAreTheVirtualBodysWholeLists) {
  // The comparison covers order as well as content, so a reordered table fails too.
  EXPECT_EQ(virtualIsoChoices(),
            (std::vector<std::int64_t>{50,   64,   80,   100,  125,  160,  200,  250,   320,   400,   500,   640,  800, 1000,
                                        1250, 1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000, 10000, 12800, 25600, 51200}));
  // Apertures are f-numbers times 100: 140 is f/1.4 and 2200 is f/22.
  EXPECT_EQ(virtualApertureChoices(),
            (std::vector<std::int64_t>{140, 160, 180, 200, 220, 250, 280, 320, 350, 400, 450, 500, 560,
                                        630, 710, 800, 900, 1000, 1100, 1300, 1400, 1600, 1800, 2000, 2200}));
  const std::vector<std::int64_t> expectedShutter = {
      0x1E0001, 0x190001, 0x140001, 0xF0001, 0xD0001, 0xA0001, 0x80001, 0x60001, 0x50001, 0x40001, 0x30001,
      0x20001,  0x10001,  0x8000A,  0x6000A, 0x5000A, 0x4000A, 0x10003, 0x10004, 0x10005, 0x10006, 0x10008,
      0x1000A,  0x1000D,  0x1000F,  0x10014, 0x10019, 0x1001E, 0x10028, 0x10032, 0x1003C, 0x10050, 0x10064,
      0x1007D,  0x100A0,  0x100C8,  0x100FA, 0x10140, 0x10190, 0x101F4, 0x10280, 0x10320, 0x103E8, 0x104E2,
      0x10640,  0x107D0,  0x109C4,  0x10C80, 0x10FA0, 0x11388, 0x11900, 0x11F40};
  // A shutter code holds the numerator in its upper 16 bits and the denominator in the lower 16.
  // 0x1E0001 is 30/1 s, 0x8000A is 8/10 s and 0x11F40 is 1/8000 s. The table runs from the longest
  // time to the shortest.
  EXPECT_EQ(virtualShutterChoices(), expectedShutter);
  EXPECT_EQ(virtualShutterChoices().size(), 52u);
}

TEST(VirtualCameraStatus, ANewCameraStartsWithTheVirtualBodysSettings) {
  const CameraStatus status = VirtualCamera::startingStatus();
  EXPECT_EQ(status.iso, 400);
  EXPECT_EQ(status.aperture, 800);
  // 0x7D is 125, so this is 1/125 s.
  EXPECT_EQ(status.shutter, 0x1007D);
  // Each starting value is one of its choices, or its wheel could not turn.
  for (const auto& [value, choices] : {std::pair{status.iso, status.isoChoices},
                                        std::pair{status.aperture, status.apertureChoices},
                                        std::pair{status.shutter, status.shutterChoices}}) {
    // An unset value equals no choice, so it fails here as well and is printed as -1.
    EXPECT_NE(std::find(choices.begin(), choices.end(), value), choices.end()) << value.value_or(-1);
  }
  EXPECT_EQ(status.exposureCompensation, std::nullopt);
  EXPECT_EQ(status.batteryLevel, 87);
  EXPECT_FALSE(status.movieRecording);
  EXPECT_EQ(status.isoChoices, virtualIsoChoices());
  EXPECT_EQ(status.apertureChoices, virtualApertureChoices());
  EXPECT_EQ(status.shutterChoices, virtualShutterChoices());
  EXPECT_EQ(status.writable, CameraStatusWritable{});
  EXPECT_EQ(status.focusModeWritable, std::nullopt);
  EXPECT_EQ(status.exposureProgramWritable, std::nullopt);
  EXPECT_EQ(status.focusArea, 1);
  EXPECT_EQ(status.focusAreaWritable, true);
  EXPECT_EQ(status.focusDistance, 8000);
  EXPECT_EQ(status.magnification, 0);
  EXPECT_EQ(status.magnifierAvailable, true);
  EXPECT_EQ(status.focusPosition, 100);
  // A camera built normally must report the same status as the static function, before any
  // operation has run on it.
  orvane::testing::ManualCameraClock clock;
  EXPECT_EQ(VirtualCamera(std::make_shared<VirtualRig>(), "Virtual Camera", clock).latestStatus(), status);
}

TEST(VirtualCameraStatus, SettersRepublishAndAClosedStreamOnlyReplacesTheStatus) {
  orvane::testing::ManualCameraClock clock;
  VirtualCamera camera(std::make_shared<VirtualRig>(), "Virtual Camera", clock);
  // Keeps a copy of each published status, so later changes to the camera cannot alter what was
  // recorded.
  std::vector<CameraStatus> published;
  const auto listening = camera.statusStream().listen([&](const CameraStatus& s) { published.push_back(s); });
  runTask(camera.setIso(1600));
  runTask(camera.setAperture(280));
  runTask(camera.setShutterSpeed(0x11F40));
  runTask(camera.setMovieRecord(true));
  // Asserted, not just expected, because the lines below index into the vector.
  ASSERT_EQ(published.size(), 4u);
  EXPECT_EQ(published[0].iso, 1600);
  EXPECT_EQ(published[1].aperture, 280);
  EXPECT_EQ(published[2].shutter, 0x11F40);
  EXPECT_TRUE(published[3].movieRecording);

  // An operation that changes nothing is still published.
  runTask(camera.readStatus());
  runTask(camera.setIso(1600));
  // Four from the setters, one from the plain read and one from setting ISO 1600 a second time.
  ASSERT_EQ(published.size(), 6u);
  EXPECT_EQ(published[4], published[3]);
  EXPECT_EQ(published[5].iso, 1600);

  // Of the modes tried here only 1 counts as manual; 3 leaves the camera in autofocus.
  EXPECT_FALSE(camera.isManualFocus());
  runTask(camera.setFocusMode(3));
  EXPECT_FALSE(camera.isManualFocus());
  runTask(camera.setFocusMode(1));
  EXPECT_TRUE(camera.isManualFocus());

  camera.dispose();
  const std::size_t before = published.size();
  // After dispose the setter still completes and changes the stored status. Only the publishing
  // stops, so the listener's count stays as it was.
  runTask(camera.setIso(3200));
  EXPECT_EQ(published.size(), before);
  EXPECT_EQ(camera.latestStatus().iso, 3200);
}

TEST(VirtualCameraFocus, EachStepMovesTheDistanceByFivePercentWithinItsBounds) {
  orvane::testing::ManualCameraClock clock;
  VirtualCamera camera(std::make_shared<VirtualRig>(), "Virtual Camera", clock);
  // One camera goes through the rows in order, so each distance builds on the one before and a row
  // cannot be moved alone. The factor is 1 + 0.05 × steps, applied once and not compounded: 7
  // steps turn 8000 into 10800, then -3 steps give 9180. The result is held between 300 and
  // 100000: -100 steps would mean a factor of -4 and end at 300, while 2000 steps from 4455 would
  // pass 449000 and end at 100000.
  const struct {
    int steps;
    double distance;  // from the one before
  } cases[] = {
      {7, 8000 * 1.35},
      {-3, 8000 * 1.35 * 0.85},
      {1, 8000 * 1.35 * 0.85 * 1.05},
      {-100, 300},  // 5 % a step would go below zero
      {-1, 300},
      {200, 300 * 11.0},
      {7, 300 * 11.0 * 1.35},
      {2000, 100000},
      {7, 100000},
  };
  for (const auto& c : cases) {
    runTask(camera.stepFocus(c.steps));
    // Reading an empty optional on the next line would be undefined, so the test stops here if the
    // distance is missing.
    ASSERT_TRUE(camera.latestStatus().focusDistance);
    EXPECT_NEAR(*camera.latestStatus().focusDistance, c.distance, 1e-6) << c.steps;
  }
  // Stepping does not depend on the focus mode: the whole table above ran while the camera was
  // still in autofocus.
  EXPECT_TRUE(camera.canStepFocus());
  EXPECT_FALSE(camera.manualFocusActive()) << "starts in AF";
  runTask(camera.setFocusMode(1));
  EXPECT_TRUE(camera.manualFocusActive());
}

TEST(VirtualCameraShutter, EachPressExposesOneFrame) {
  orvane::testing::LogCapture log;
  orvane::testing::ManualCameraClock clock;
  VirtualCamera camera(std::make_shared<VirtualRig>(), "Virtual Camera", clock);
  // Two presses with a release between them. The release exposes nothing, so the count ends at 2.
  runTask(camera.pressShutter(true));
  runTask(camera.pressShutter(false));
  runTask(camera.pressShutter(true));
  EXPECT_EQ(camera.framesExposed(), 2);
  EXPECT_TRUE(log.contains("ridizu: demo camera exposed frame 1"));
  EXPECT_TRUE(log.contains("ridizu: demo camera exposed frame 2"));
}

TEST(VirtualCameraLiveView, TicksEvery250MsAndRenderOnlyForAListener) {
  orvane::testing::ManualCameraClock clock;
  VirtualCamera camera(std::make_shared<VirtualRig>(), "Virtual Camera", clock);
  runTask(camera.startLiveView());
  clock.advance(1s);  // nobody listens: no frame is rendered
  std::vector<std::vector<std::uint8_t>> frames;
  const auto listening = camera.frameStream().listen([&](const std::vector<std::uint8_t>& jpeg) { frames.push_back(jpeg); });
  // The second that passed unheard was four whole ticks, so the next tick is due exactly 250 ms
  // from here. One millisecond less must bring nothing, which also shows that no earlier frame was
  // kept for a late listener.
  clock.advance(249ms);
  EXPECT_TRUE(frames.empty());
  clock.advance(1ms);
  ASSERT_EQ(frames.size(), 1u);
  // Two more ticks, which makes three frames in all.
  clock.advance(500ms);
  EXPECT_EQ(frames.size(), 3u);
  const QImage image = decode(frames.front());
  EXPECT_EQ(image.size(), QSize(480, 320));
  runTask(camera.stopLiveView());
  // Four ticks' worth of time with the listener still attached, so only the stop can explain the
  // missing frames.
  clock.advance(1s);
  EXPECT_EQ(frames.size(), 3u);
}

TEST(VirtualOptics, TheDiscFollowsTheImageOffsetAndBlursAwayFromTheSharpPosition) {
  VirtualOpticsState optics;
  const QImage centred = decode(optics.renderPreviewJpeg());
  const Peak centre = brightest(centred);
  EXPECT_GT(centre.value, 200);
  // The middle of a 480 by 320 preview is column 240, row 160.
  EXPECT_NEAR(litCentreX(centred, centre), 240, 2);
  EXPECT_NEAR(centre.at.y(), 160, 20);

  // Offsets are in preview pixels and are added to the middle: 240 + 100 = 340 and 160 - 60 = 100,
  // so a negative Y moves the disc up.
  optics.imageOffsetX = 100;
  optics.imageOffsetY = -60;
  const QImage moved = decode(optics.renderPreviewJpeg());
  const Peak shifted = brightest(moved);
  EXPECT_NEAR(litCentreX(moved, shifted), 340, 2);
  EXPECT_NEAR(shifted.at.y(), 100, 20);

  // Back to the middle, so that the focuser position is all that differs from the first frame.
  optics.imageOffsetX = optics.imageOffsetY = 0;
  const int sharpWidth = litWidth(centred, centre);
  int previous = sharpWidth;
  // Either side of the sharp position blurs alike, and more with distance.
  for (int position : {33'000, 36'000}) {
    optics.focuserPosition = position;
    const QImage far = decode(optics.renderPreviewJpeg());
    const Peak peak = brightest(far);
    // Mirrors the position about the sharp one: sharp + d becomes sharp - d, the same distance on
    // the other side.
    optics.focuserPosition = 2 * VirtualOpticsState::kSharpPosition - position;
    const QImage near = decode(optics.renderPreviewJpeg());
    // Compares with the width of the round before, starting from the sharp disc. The positions in
    // the loop must therefore be listed with growing distance.
    EXPECT_GT(litWidth(far, peak), previous) << position;
    EXPECT_NEAR(litWidth(far, peak), litWidth(near, brightest(near)), 2) << position;
    previous = litWidth(far, peak);
  }
  optics.focuserPosition = VirtualOpticsState::kSharpPosition + 9'000;
  // Far out of focus the light is spread over more pixels, so the peak drops below that of the
  // sharp disc.
  EXPECT_LT(brightest(decode(optics.renderPreviewJpeg())).value, centre.value);
}

TEST(VirtualCameraEndToEnd, TheFactoryConnectsThroughTheManagerAndTheCameraWorksLikeABody) {
  // The manager is given the addresses of the clock and the registry. Declared before it, they are
  // destroyed after it.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager(CameraConnectionServices{&clock, &hardware});
  const l10n::viviz::AppLocalizationsEn english;
  auto rig = std::make_shared<VirtualRig>("virtual:rig-1");
  runTask(manager.connectWithDriver(virtualCameraFactory(rig, english, clock), CameraLink::usb));
  ASSERT_EQ(manager.linkState(), CameraLinkState::connected);
  // A plain pointer that owns nothing. It is used only while this camera is the connected one.
  auto* camera = dynamic_cast<VirtualCamera*>(manager.driver().get());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->cameraName(), "Virtual Camera");
  // The key is "camera:" followed by the name given to the rig.
  EXPECT_EQ(manager.cameraHardwareKey(), "camera:virtual:rig-1");
  EXPECT_EQ(manager.latestCameraStatus()->iso, 400);

  runTask(manager.setIso(1600));
  EXPECT_EQ(manager.latestCameraStatus()->iso, 1600);
  bool shot = false;
  // The shot waits on the manual clock, so runTask would wait for time that nobody advances. It is
  // started detached, then the clock is moved and the loop run until the flag is set. The lambda
  // takes its state as parameters because captures would live in the temporary closure, which is
  // gone once this statement ends, while parameters are kept in the coroutine's frame.
  orvane::platform::runDetached([](CameraConnectionManager& m, bool& flag) -> QCoro::Task<> {
    co_await m.shoot();
    flag = true;
  }(manager, shot));
  clock.advance(150ms);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return shot; }));
  EXPECT_EQ(camera->framesExposed(), 1);
  runTask(manager.autofocusOnce());

  std::vector<std::vector<std::uint8_t>> frames;
  const auto listening = camera->frameStream().listen([&](const std::vector<std::uint8_t>& jpeg) { frames.push_back(jpeg); });
  runTask(camera->startLiveView());
  // The first frame comes one full interval after the start, not at the start itself.
  clock.advance(250ms);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(decode(frames.front()).size(), QSize(480, 320));

  // A second camera parks the virtual one; useVirtualCamera brings it back.
  runTask(manager.connectWithDriver(virtualCameraFactory(std::make_shared<VirtualRig>("virtual:rig-2"), english, clock),
                                    CameraLink::usb));
  EXPECT_EQ(manager.cameraHardwareKey(), "camera:virtual:rig-2");
  EXPECT_TRUE(runTask(manager.useVirtualCamera()));
  // Going back to the virtual camera does not park rig-2 in its place; it is dropped.
  EXPECT_TRUE(manager.parkedCameras().empty());
  runTask(manager.disconnectAllCameras());
  EXPECT_EQ(manager.linkState(), CameraLinkState::disconnected);
}

TEST(VirtualCameraEndToEnd, TheApplicationsManagerTellsThePagesWhichCameraIsAttached) {
  // This manager outlives the test and is shared by the whole process, hence the disconnect at the
  // end.
  CameraConnectionManager& manager = CameraConnectionManager::instance();
  const l10n::viviz::AppLocalizationsEn english;
  runTask(manager.connectWithDriver(
      virtualCameraFactory(std::make_shared<VirtualRig>("virtual:app"), english, loopCameraClock()), CameraLink::usb));
  ASSERT_EQ(manager.linkState(), CameraLinkState::connected);
  // The shared value must hold the very driver the manager holds, and become null again after the
  // disconnect.
  EXPECT_EQ(activeCameraDriverValue().value(), manager.driver());
  runTask(manager.disconnectAllCameras());
  EXPECT_EQ(activeCameraDriverValue().value(), nullptr);
}

TEST(VirtualCameraEndToEnd, UseVirtualCameraResumesAParkedVirtualCameraAndDropsTheOthers) {
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager(CameraConnectionServices{&clock, &hardware});
  const l10n::viviz::AppLocalizationsEn english;
  // With nothing connected or parked there is no camera to go back to, and the call says so by
  // returning false.
  EXPECT_FALSE(runTask(manager.useVirtualCamera()));
  runTask(manager.connectWithDriver(virtualCameraFactory(std::make_shared<VirtualRig>("virtual:a"), english, clock),
                                    CameraLink::usb));
  runTask(manager.connectWithDriver(virtualCameraFactory(std::make_shared<VirtualRig>("virtual:b"), english, clock),
                                    CameraLink::usb));
  runTask(manager.connectWithDriver(virtualCameraFactory(std::make_shared<VirtualRig>("virtual:c"), english, clock),
                                    CameraLink::usb));
  // Let the active one go without resuming another: two stay parked.
  runTask(manager.disconnectCameraSession(true));
  // Each new connection parked the one before, so a and b are parked while c was the active one.
  ASSERT_EQ(manager.parkedCameras().size(), 2u);
  EXPECT_TRUE(runTask(manager.useVirtualCamera()));
  // Of the two parked cameras the one parked last comes back, and a is dropped from the list.
  EXPECT_EQ(manager.cameraHardwareKey(), "camera:virtual:b");
  EXPECT_TRUE(manager.parkedCameras().empty());
  runTask(manager.disconnectAllCameras());
}

}  // namespace
}  // namespace orvane::camera
