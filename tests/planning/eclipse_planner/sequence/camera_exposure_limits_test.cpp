#include "planning/eclipse_planner/sequence/camera_exposure_limits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "camera/drivers/canon_camera_driver.h"
#include "camera/remote/camera_shoot_controller.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;

// Canon's codes on the simulated body: an f-number N is 8 + 16 log2 N, a
// shutter code c lasts 2^((96 − c) / 8) / 32 s, ISO 0x48 is 100 and eight
// codes make a stop. It offers f/2 … f/22, 30 s … 1/8192 s in whole stops
// and ISO 100 … 6400, and starts in manual at f/5.6, 1/64 s, ISO 400.
constexpr std::uint16_t kCanonExposureMode = 0xD105;
constexpr std::uint16_t kCanonShutter = 0xD102;
constexpr std::int64_t kCanonAperturePriority = 2;
constexpr std::int64_t kCanonHalfSecond = 0x40;

// The simulated Canon behind a shoot controller of its own.
struct CanonRig {
  orvane::testing::devices::PtpCameraSimProcess sim;
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  camera::CameraConnectionManager manager{camera::CameraConnectionServices{&clock, &hardware}};
  camera::CameraShootController controller{manager, &clock};

  ~CanonRig() {
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }

  // Starts the body, changes properties before the camera is read, connects.
  bool connect(const std::vector<std::pair<std::uint16_t, std::int64_t>>& properties = {}) {
    if (!sim.start("canon")) return false;
    for (const auto& [code, value] : properties) sim.changeProperty(code, value);
    runTask(manager.connectWithDriver(
        [this] {
          return std::make_shared<camera::CanonCameraDriver>(
              camera::CanonCameraDriver::wifiTransportOpener("127.0.0.1", sim.port()));
        },
        camera::CameraLink::wifi));
    return controller.isConnected();
  }
};

// cameraExposureLimits with the interval and overhead that leave 4.25 s and
// the ISO ceiling at 6400 or the nearer end of the ISO range.
std::optional<ExposureLimits> limitsFor(const camera::AstroCaptureSource* source, int minIso, int maxIso, double minF,
                                        double maxF, double minShutter, double maxShutter) {
  return cameraExposureLimits(source, 600, maxIso, std::clamp(6400, minIso, maxIso), minIso, maxF, minF, 5, maxShutter,
                              minShutter);
}

TEST(CameraExposureLimitsOnACamera, AManualCameraNarrowsEachAxisToItsOfferedValuesInside) {
  CanonRig rig;
  ASSERT_TRUE(rig.connect()) << rig.sim.startError();
  // f/3.5–17 holds f/4 … f/16; ISO 150–5000 holds 200 … 3200; 1/1000–1 s
  // holds 1/512 s … 1/2 s.
  EXPECT_EQ(limitsFor(&rig.controller, 150, 5000, 3.5, 17, 1.0 / 1000, 1),
            (ExposureLimits{4, 16, 200, 3200, 3200, 1.0 / 512, 0.5}));
  EXPECT_FALSE(limitsFor(&rig.controller, 12800, 25600, 3.5, 17, 1.0 / 1000, 1)) << "above every offered ISO";
}

TEST(CameraExposureLimitsOnACamera, InAperturePriorityTheShutterIsHeldAtThePresentTime) {
  CanonRig rig;
  ASSERT_TRUE(rig.connect({{kCanonExposureMode, kCanonAperturePriority}})) << rig.sim.startError();
  const std::optional<ExposureLimits> held = limitsFor(&rig.controller, 100, 25600, 3.5, 17, 1.0 / 8000, 30);
  ASSERT_TRUE(held);
  EXPECT_DOUBLE_EQ(held->minShutterSeconds, 1.0 / 64);
  EXPECT_DOUBLE_EQ(held->maxShutterSeconds, 1.0 / 64);
  // EV 12 is f/8 at 1/64 s and ISO 100; the solver's 1/60 s goes back to the held time.
  EXPECT_EQ(solveExposureWithin(held, &rig.controller, 100, 0, 12, 8), (ExposureTriple{100, 8, 1.0 / 64, 0}));
  EXPECT_FALSE(limitsFor(&rig.controller, 100, 25600, 3.5, 17, 1.0 / 8000, 1.0 / 125));
}

TEST(CameraExposureLimitsOnACamera, SolvedExposuresSnapToTheOfferedValuesInsideTheLimits) {
  CanonRig rig;
  ASSERT_TRUE(rig.connect()) << rig.sim.startError();
  const std::optional<ExposureLimits> limits = limitsFor(&rig.controller, 150, 5000, 3.5, 17, 1.0 / 1000, 1);
  // ISO 100 starts at the lowest, 200; EV 12 at f/8 and ISO 200 needs 1/128 s,
  // which the solver rounds to 1/125 s and the camera's list takes back.
  const std::optional<ExposureTriple> triple = solveExposureWithin(limits, &rig.controller, 100, 0, 12, 8);
  ASSERT_TRUE(triple);
  EXPECT_EQ(triple->iso, 200);
  EXPECT_DOUBLE_EQ(triple->fNumber, 8);
  EXPECT_DOUBLE_EQ(triple->shutterSeconds, 1.0 / 128);
  EXPECT_EQ(triple->residualEv, 0);
  EXPECT_FALSE(solveExposureWithin(std::nullopt, &rig.controller, 100, 0, 12, 8));
}

TEST(CameraExposureLimitsOnACamera, WithTheShutterHeldTheApertureAndIsoTakeTheChange) {
  CanonRig rig;
  ASSERT_TRUE(rig.connect({{kCanonExposureMode, kCanonAperturePriority}, {kCanonShutter, kCanonHalfSecond}}))
      << rig.sim.startError();
  const std::optional<ExposureLimits> limits = limitsFor(&rig.controller, 100, 25600, 3.5, 17, 1.0 / 8000, 30);
  ASSERT_TRUE(limits);
  const struct {
    double ev;
    ExposureTriple expected;
  } cases[] = {
      {7, {100, 8, 0.5, 0}},  // log2(64 / 0.5) = 7
      {5, {100, 4, 0.5, 0}},  // f/√(32 · 0.5)
      {3, {400, 4, 0.5, 0}},  // f/4 at 0.5 s is EV100 5: two stops of ISO
  };
  for (const auto& c : cases) {
    EXPECT_EQ(solveExposureWithin(limits, &rig.controller, 100, 0, c.ev, 8), c.expected) << "EV " << c.ev;
  }
}

// A source of another link that may or may not take exposure settings.
class OtherSource final : public camera::UnlinkedCaptureSource {
 public:
  explicit OtherSource(bool settable) : settable_(settable) {}
  std::string linkLabel() const override { return "Other"; }
  std::string sourceId() const override { return "other"; }
  std::string displayName() const override { return "Other"; }
  bool canChangeSettings() const override { return settable_; }

 private:
  bool settable_;
};

TEST(CameraExposureLimitsOfOtherSources, OnlyASourceThatTakesSettingsGetsLimits) {
  const ExposureLimits plain{2.8, 22, 100, 6400, 25600, 1.0 / 8000, 4.25};
  const OtherSource settable(true);
  const OtherSource fixed(false);
  EXPECT_EQ(limitsFor(nullptr, 100, 25600, 2.8, 22, 1.0 / 8000, 30), plain);
  EXPECT_EQ(limitsFor(&settable, 100, 25600, 2.8, 22, 1.0 / 8000, 30), plain);
  EXPECT_FALSE(limitsFor(&fixed, 100, 25600, 2.8, 22, 1.0 / 8000, 30));
  // 64 / 4096 s, nearest 1/60 s: another source takes the solution as it is.
  EXPECT_EQ(solveExposureWithin(plain, &settable, 100, 0, 12, 8), (ExposureTriple{100, 8, 1.0 / 60, 0}));
}

TEST(ExposureFromTripleTest, ATripleBecomesAnUnlabelledRampedExposureAtTheEpoch) {
  const common::ExposureSetting e = exposureFromTriple({800, 5.6, 0.25, -1.5});
  EXPECT_EQ(e.time, base::DateTime::utc(1970));
  EXPECT_EQ(e.iso, 800);
  EXPECT_DOUBLE_EQ(e.fNumber, 5.6);
  EXPECT_DOUBLE_EQ(e.shutterSeconds, 0.25);
  EXPECT_TRUE(e.label.empty());
  EXPECT_FALSE(e.fixed);
  EXPECT_FALSE(e.reference);
  EXPECT_FALSE(e.bracketStep);
}

}  // namespace
}  // namespace orvane::planning
