/*
 * Checks when the exposure probe measures a clipped highlight or shadow, which path it takes and
 * what it leaves behind. A rig joins a real connection manager and a virtual camera to a probe
 * whose stepping and capture paths only record their calls, so a test can read the decision from
 * the list. Later tests put in a path that really changes the exposure and follow a whole run:
 * take the lease, probe the clipped ends, restore the settings, return the lease. Camera settings
 * reach the probe through the manager's status.
 */
#include "camera/exposure_probe/exposure_range_probe.h"

#include <gtest/gtest.h>

#include <limits>

#include "camera/camera_error.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/camera_lease.h"
#include "camera/drivers/virtual_camera.h"
#include "common/state/hardware_lease_registry.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;

// A probe on the manager with the virtual camera whose paths record their calls.
struct ProbeRig {
  // The order of the members matters: the manager is built with the addresses of the clock and the
  // registry, and the probe is built from the manager.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  std::shared_ptr<VirtualCamera> camera;
  // One entry per path call, the path's name and the end, such as "stepping highlight".
  std::vector<std::string> calls;
  std::vector<int> frameWaits;  // the extra frames of each wait
  // The probe asks for this through a callback, so a test can raise it in the middle of a run.
  bool stop = false;
  // Its callbacks hold the address of this rig, so a rig must not be copied or moved.
  ExposureRangeProbe probe = makeProbe(true);

  ExposureRangeProbe makeProbe(bool captureAllowed) {
    ExposureRangeProbe made(
        manager,
        [this](int extra) -> QCoro::Task<std::optional<std::vector<std::uint8_t>>> {
          frameWaits.push_back(extra);
          // The first two bytes of a JPEG stand in for a frame; here it matters only that one is
          // present.
          co_return std::vector<std::uint8_t>{0xFF, 0xD8};
        },
        [this] { return stop; }, captureAllowed);
    // The paths point to the rig and not to the probe they are set on, so returning the probe by
    // value leaves them valid.
    made.stepping = path("stepping");
    made.capture = path("capture");
    return made;
  }
  ExposureRangeProbe::Path path(std::string name) {
    // The name is captured by value because the closure is stored and called long after path() has
    // returned.
    return [this, name](ExposureRangeProbe&, std::shared_ptr<CameraDriver>,
                        std::string end) -> QCoro::Task<std::optional<ExposureProbeEnd>> {
      calls.push_back(name + " " + end);
      co_return ExposureProbeEnd{.ev100 = 1, .readingCode = 128};
    };
  }
  void connect() {
    camera = std::make_shared<VirtualCamera>(std::make_shared<VirtualRig>(), "Virtual Camera", clock);
    // The factory hands out the same object the rig keeps, so settings made directly on the camera
    // show up in the manager's status.
    auto driver = camera;
    runTask(manager.connectWithDriver([driver] { return driver; }, CameraLink::usb));
  }
  ~ProbeRig() {
    // Lets timers due within the next minute fire before the disconnect, while all members still
    // exist.
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }
  // Without a connection the driver passed on is null.
  std::optional<ExposureProbeEnd> probeAt(int code, const char* end = "highlight") {
    return runTask(probeEnd(probe, manager.driver(), code, end));
  }
};

TEST(ExposureRangeProbe, ReadingsOnTheScaleNeedNoProbe) {
  ProbeRig rig;
  rig.connect();
  // Codes 9 to 249 count as on the scale. 8 and below or 250 and above are clipped, and the calls
  // below test both edges.
  for (const int code : {9, 128, 249}) EXPECT_FALSE(rig.probeAt(code)) << code;
  EXPECT_TRUE(rig.calls.empty());
  EXPECT_TRUE(rig.probeAt(250));
  EXPECT_TRUE(rig.probeAt(8, "shadow"));
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"stepping highlight", "stepping shadow"}));
}

TEST(ExposureRangeProbe, AVeryDarkExposureMetersACapturedFrame) {
  ProbeRig rig;
  rig.connect();
  // Sony codes: 30 s, f/1.4, ISO 6400: about −9.9 EV100.
  runTask(rig.camera->setShutterSpeed(0x001E'0001));
  // The figure comes from log2(1.4² / 30), about -3.9, less log2(6400 / 100) = 6 stops for the
  // ISO.
  runTask(rig.camera->setAperture(140));
  runTask(rig.camera->setIso(6400));
  EXPECT_TRUE(rig.probeAt(0, "shadow"));
  // The choice is one path or the other: stepping is not tried first.
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"capture shadow"}));
  EXPECT_EQ(probeSettingsText(rig.probe), "30s ISO 6400");
}

TEST(ExposureRangeProbe, WithoutACameraTheExposureIsUnknown) {
  testing::LogCapture log;
  ProbeRig rig;
  EXPECT_EQ(probeSettingsText(rig.probe), "settings unknown");
  EXPECT_EQ(evAtReadingCode(rig.probe, CameraBrand::sony, 128), std::nullopt);
  // With no known exposure the scene cannot be called very dark, so the probe takes the stepping
  // path.
  EXPECT_TRUE(rig.probeAt(255));
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"stepping highlight"}));

  // A probe with no callbacks and no paths must answer with nothing instead of calling an empty
  // function.
  ExposureRangeProbe bare{rig.manager, {}, {}, true};
  EXPECT_FALSE(runTask(bare.settledFrame())) << "no frame wait given";
  EXPECT_FALSE(runTask(probeEnd(bare, nullptr, 255, "highlight")));
  EXPECT_TRUE(log.contains("ridizu[spot]: highlight probe not available (no stepping path)"));
}

// For the exposure check below, 64 is f/8 squared and the 2 is the two stops from ISO 100 to 400.
// That makes log2(8000) - 2, about 10.97, so code 205 is where a reading equals the EV of the
// settings themselves.
TEST(ExposureRangeProbe, PricesReadingsUnderTheCamerasStatus) {
  ProbeRig rig;
  rig.connect();
  EXPECT_EQ(probeSettingsText(rig.probe), "1/125 ISO 400");  // the virtual camera's start
  // f/8, 1/125 s, ISO 400: log2(64 × 125) − 2.
  EXPECT_NEAR(*evAtReadingCode(rig.probe, CameraBrand::sony, 205), std::log2(64 * 125.0) - 2, 1e-9);
}

// Sets only the two brightness values; the other members keep their defaults.
SpotRegion spotsOf(double highlight, double shadow) {
  return {.highlight = {.brightness = highlight}, .shadow = {.brightness = shadow}};
}

TEST(ExposureRangeProbe, SpotBrightnessRoundsToAReadingCodeOnTheEightBitScale) {
  // Halves round up, which matters at the edge: 249.49 stays on the scale as 249, while 249.5
  // becomes 250 and counts as clipped. Values must be limited to 0 to 255 before the conversion,
  // since turning an infinite double into an int is undefined.
  const struct {
    double brightness;
    int code;
  } cases[] = {{-3, 0}, {0, 0}, {8.4, 8}, {8.5, 9}, {249.49, 249}, {249.5, 250}, {255, 255}, {300, 255},
               {std::numeric_limits<double>::infinity(), 255}, {-std::numeric_limits<double>::infinity(), 0}};
  for (const auto& c : cases) EXPECT_EQ(spotReadingCode({.brightness = c.brightness}), c.code) << c.brightness;
}

// A stepping path that moves shutter and ISO under the run's lease, waits for
// a settled frame and answers a reading; `fail` makes the shadow end throw
// after its move.
struct MovingPath {
  explicit MovingPath(ProbeRig& rig, bool fail = false) : rig(rig), fail(fail) {}
  ProbeRig& rig;
  bool fail;
  // One entry per call, so its length also tells how many ends were probed.
  std::vector<bool> leaseWasCurrent;

  // The closure points back to this object, which must outlive the probe runs that use it.
  ExposureRangeProbe::Path operator()() {
    return [this](ExposureRangeProbe& probe, std::shared_ptr<CameraDriver>,
                  std::string end) -> QCoro::Task<std::optional<ExposureProbeEnd>> {
      // Noted before the first change: the probe has a lease and it is the one the manager's table
      // holds as current.
      leaseWasCurrent.push_back(probe.lease() && rig.manager.leaseTable().current() == probe.lease());
      co_await rig.manager.setShutterSpeed(0x0001'0FA0, probe.lease());  // 1/4000
      co_await rig.manager.setIso(100, probe.lease());
      co_await probe.settledFrame();
      // Thrown only after shutter and ISO have moved, so that a failing run has something to
      // restore.
      if (fail && end == "shadow") throw CameraError(CameraErrorKind::failed, "shadow metering failed");
      co_return ExposureProbeEnd{.ev100 = 14, .readingCode = 200, .stopsMoved = -5};
    };
  }
};

TEST(ExposureRangeProbe, ARunProbesTheClippedEndsUnderItsLeaseAndPutsTheExposureBack) {
  testing::LogCapture log;
  ProbeRig rig;
  rig.connect();
  MovingPath moving(rig);
  rig.probe.stepping = moving();
  // A clipped highlight and a shadow already on the scale.
  const ExposureProbeResult result = runTask(rig.probe.run(spotsOf(254.6, 40)));
  ASSERT_TRUE(result.highlight);
  EXPECT_EQ(result.highlight->readingCode, 200);
  EXPECT_FALSE(result.shadow);
  EXPECT_EQ(moving.leaseWasCurrent, std::vector<bool>{true});
  // The one settled frame the path asked for was requested with two extra frames.
  EXPECT_EQ(rig.frameWaits, std::vector<int>{2});
  EXPECT_TRUE(log.contains("ridizu[spot]: probe starting from 1/125 ISO 400"));
  // The virtual camera's own 1/125 s and ISO 400 are back, and the lease is given back.
  EXPECT_EQ(probeSettingsText(rig.probe), "1/125 ISO 400");
  EXPECT_EQ(rig.probe.lease(), nullptr);
  EXPECT_EQ(rig.manager.leaseTable().current(), nullptr);
}

TEST(ExposureRangeProbe, AFailingEndFailsTheRunAfterTheRestoreAndTheLeasesReturn) {
  ProbeRig rig;
  rig.connect();
  MovingPath moving(rig, true);
  rig.probe.stepping = moving();
  try {
    // Both ends are clipped. The highlight end succeeds first, then the shadow end throws.
    runTask(rig.probe.run(spotsOf(255, 0)));
    ADD_FAILURE() << "the shadow end failed";
  } catch (const CameraError& error) {
    EXPECT_STREQ(error.what(), "shadow metering failed");
  }
  EXPECT_EQ(moving.leaseWasCurrent, (std::vector<bool>{true, true}));
  // The error has already reached the caller here, so the restore must have finished before it was
  // passed on.
  EXPECT_EQ(probeSettingsText(rig.probe), "1/125 ISO 400");
  EXPECT_EQ(rig.manager.leaseTable().current(), nullptr);
  // The camera is free for the next owner.
  CameraLeaseTable::releaseCameraLease(rig.manager.acquireCaptureLease(rig.manager.driver(), "next"));
}

TEST(ExposureRangeProbe, ARunNeedsAFreeConnectedCameraAndStopsWhenAsked) {
  ProbeRig rig;
  // Not connected yet, so the run is refused with an error and not with an empty result.
  const auto refusal = orvane::testing::failureOf<CameraError>(rig.probe.run(spotsOf(255, 0)));
  ASSERT_TRUE(refusal);
  EXPECT_STREQ(refusal->what(), "not connected");

  rig.connect();
  const std::shared_ptr<CameraLease> held = rig.manager.acquireCaptureLease(rig.manager.driver(), "other");
  const auto busy = orvane::testing::failureOf<CameraError>(rig.probe.run(spotsOf(255, 0)));
  ASSERT_TRUE(busy);
  EXPECT_STREQ(busy->what(), "camera_lease_unavailable");
  // The run was refused before either path was called, so the other owner's exposure was not
  // touched.
  EXPECT_TRUE(rig.calls.empty());
  CameraLeaseTable::releaseCameraLease(held);

  // Asked to stop after the highlight end: the shadow end is not probed.
  rig.probe.stepping = [&rig](ExposureRangeProbe&, std::shared_ptr<CameraDriver>,
                              std::string end) -> QCoro::Task<std::optional<ExposureProbeEnd>> {
    rig.calls.push_back(end);
    // Raised while the highlight end is being measured, so the run can notice it only before the
    // shadow end.
    rig.stop = true;
    co_return std::nullopt;
  };
  const ExposureProbeResult result = runTask(rig.probe.run(spotsOf(255, 0)));
  // A path that finds nothing leaves its end empty without failing the run.
  EXPECT_FALSE(result.highlight);
  EXPECT_FALSE(result.shadow);
  EXPECT_EQ(rig.calls, std::vector<std::string>{"highlight"});
}

TEST(ExposureRangeProbe, WithoutConsentToATestPhotoAVeryDarkEndIsNotMeasured) {
  testing::LogCapture log;
  ProbeRig rig;
  rig.connect();
  runTask(rig.camera->setShutterSpeed(0x001E'0001));
  runTask(rig.camera->setAperture(140));
  runTask(rig.camera->setIso(6400));
  // Same very dark exposure as in the capture test, and this probe has a capture path too; only
  // the permission is missing.
  ExposureRangeProbe declined = rig.makeProbe(false);
  EXPECT_FALSE(runTask(probeEnd(declined, rig.manager.driver(), 0, "shadow")));
  // There is no fall back to stepping when the test photo is refused.
  EXPECT_TRUE(rig.calls.empty());
  EXPECT_TRUE(log.contains("ridizu[spot]: shadow probe not available (no test photo allowed)"));
}

}  // namespace
}  // namespace orvane::camera
