#include "camera/exposure_probe/exposure_range_probe.h"

#include <gtest/gtest.h>

#include "camera/connections/camera_connection_manager.h"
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
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  std::shared_ptr<VirtualCamera> camera;
  std::vector<std::string> calls;
  ExposureRangeProbe probe{manager, path("stepping"), path("capture")};

  ExposureRangeProbe::Path path(std::string name) {
    return [this, name](ExposureRangeProbe&, std::shared_ptr<CameraDriver>,
                        std::string end) -> QCoro::Task<std::optional<ExposureProbeEnd>> {
      calls.push_back(name + " " + end);
      co_return ExposureProbeEnd{.ev100 = 1, .readingCode = 128};
    };
  }
  void connect() {
    camera = std::make_shared<VirtualCamera>(std::make_shared<VirtualRig>(), "Virtual Camera", clock);
    auto driver = camera;
    runTask(manager.connectWithDriver([driver] { return driver; }, CameraLink::usb));
  }
  ~ProbeRig() {
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }
  std::optional<ExposureProbeEnd> probeAt(int code, const char* end = "highlight") {
    return runTask(probeEnd(probe, manager.driver(), code, end));
  }
};

TEST(ExposureRangeProbe, ReadingsOnTheScaleNeedNoProbe) {
  ProbeRig rig;
  rig.connect();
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
  runTask(rig.camera->setAperture(140));
  runTask(rig.camera->setIso(6400));
  EXPECT_TRUE(rig.probeAt(0, "shadow"));
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"capture shadow"}));
  EXPECT_EQ(probeSettingsText(rig.probe), "30s ISO 6400");
}

TEST(ExposureRangeProbe, WithoutACameraTheExposureIsUnknown) {
  testing::LogCapture log;
  ProbeRig rig;
  EXPECT_EQ(probeSettingsText(rig.probe), "settings unknown");
  EXPECT_EQ(evAtReadingCode(rig.probe, CameraBrand::sony, 128), std::nullopt);
  EXPECT_TRUE(rig.probeAt(255));
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"stepping highlight"}));

  ExposureRangeProbe bare{rig.manager, {}, {}};
  EXPECT_FALSE(runTask(probeEnd(bare, nullptr, 255, "highlight")));
  EXPECT_TRUE(log.contains("ridizu[spot]: highlight probe not available (no stepping path)"));
}

TEST(ExposureRangeProbe, PricesReadingsUnderTheCamerasStatus) {
  ProbeRig rig;
  rig.connect();
  EXPECT_EQ(probeSettingsText(rig.probe), "1/125 ISO 400");  // the virtual camera's start
  // f/8, 1/125 s, ISO 400: log2(64 × 125) − 2.
  EXPECT_NEAR(*evAtReadingCode(rig.probe, CameraBrand::sony, 205), std::log2(64 * 125.0) - 2, 1e-9);
}

}  // namespace
}  // namespace orvane::camera
