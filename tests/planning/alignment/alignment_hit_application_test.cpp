/*
 * Applies a found hit to the home map and checks what moves: the camera pin, its ground and
 * heights, the planning time and the camera's aim. The map state is shared by the whole process,
 * so the fixture places known pins before each test and clears them afterwards. Direction goes
 * through a port into the real state, while pitch is only recorded. Further tests apply a hit by
 * selecting its published mark and check the view angle computed from the focal length.
 */
#include "planning/alignment/alignment_hit_application.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "map/overlays/alignment_marks/alignment_marks.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/ports.h"
#include "planning/alignment/alignment_sight_line.h"
#include "planning/alignment/ports.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

constexpr common::GeoPoint kScene{46.0, 8.0};
constexpr common::GeoPoint kCamera{45.95, 8.0};  // about 5.6 km south of the scene
constexpr std::int64_t kHitTime = 1'750'000'000'000;

// The pins placed with known grounds (no terrain needed), and the pitch the
// hit application asks for recorded.
class AlignmentHitApplicationTest : public ::testing::Test {
 protected:
  // Placing the pin with resolveGroundElevation off leaves its ground to be set by hand, here 400.
  // The scene's top is 1000 + 50 = 1050. Draining the microtasks lets queued reactions to these
  // changes run before the test body starts.
  void SetUp() override {
    resetAlignmentStateForTesting();
    map::scenePinLocation().setValue(kScene);
    map::sceneGroundElevation().setValue(1000.0);
    map::sceneHeight().setValue(50.0);
    map::placeHomeMapPin(common::HomeMapPinKind::camera, kCamera, {.resolveGroundElevation = false});
    map::setCameraGroundElevation(400.0);
    platform::drainMicrotasks();
  }
  // These values outlive the fixture object, so whatever stays set here would be seen by the next
  // test in the same process.
  void TearDown() override {
    map::cameraPinLocation().setValue(std::nullopt);
    map::scenePinLocation().setValue(std::nullopt);
    map::sceneGroundElevation().setValue(std::nullopt);
    map::sceneHeight().setValue(std::nullopt);
    map::setCameraGroundElevation(std::nullopt);
    common::context::PlanningContext::instance().clearPlanningTime();
    resetAlignmentStateForTesting();
  }
  // The spot lies 4 km from the scene on bearing 250, so from there the scene is seen on a bearing
  // of about 70. The camera has to turn clearly from its first view, which looks north.
  static AlignmentHit hitWest() {
    AlignmentHit hit;
    hit.spot = common::destinationPoint(kScene, 4000, 250);  // west-south-west of the scene
    hit.apparentAltitude = 3.0;
    hit.timeMs = kHitTime;
    return hit;
  }
  static double direction() { return map::homeMapCameraState().cameraDirectionDeg.value(); }

  // Declared before port_, whose callback writes to it. Members are destroyed in reverse order, so
  // the port is released while the vector still exists.
  std::vector<double> pitches_;
  testing::ScopedPortFill<map::HomeMapCameraSettersPort> aim_{
      map::homeMapCameraSettersPort,
      [](map::HomeMapCameraSettersPort& p) { p.setCameraDirectionDeg = [](double d) { map::setCameraDirectionDeg(d); }; }};
  testing::ScopedPortFill<AlignmentRunPort> port_{
      alignmentRunPort, [this](AlignmentRunPort& p) { p.setHomeMapCameraPitch = [this](double d) { pitches_.push_back(d); }; }};
};

TEST_F(AlignmentHitApplicationTest, TargetKeepsItsPlaceInTheFrame) {
  // The scene 5 degrees right of the camera's aim.
  map::setCameraDirectionDeg(common::vincentyBearing(kCamera, kScene) - 5);
  map::homeMapCameraState().cameraPitchDeg.setValue(0);
  const double eyeBefore = map::cameraEyeElevation();
  const AlignmentHit hit = hitWest();
  testing::runTask(applyAlignmentHit(hit, 812.0, 1.6, 2.0));

  EXPECT_EQ(map::cameraPinLocation().value(), hit.spot);
  EXPECT_EQ(map::cameraGroundElevation(), 812.0);
  // The camera height is the eye height plus the surface height, 1.6 + 2.0 = 3.6; the surface part
  // is also kept by itself.
  EXPECT_DOUBLE_EQ(map::cameraHeight().value(), 3.6);
  EXPECT_DOUBLE_EQ(map::cameraSurfaceHeight().value(), 2.0);
  EXPECT_EQ(common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), kHitTime);
  // The scene was 5 degrees right of the aim and has to stay so from the new spot: with the scene
  // on about 70, the aim becomes about 65.
  EXPECT_NEAR(direction(), common::vincentyBearing(hit.spot, kScene) - 5, 1e-9);
  // The scene's elevation seen from the old spot, over the 0 pitch.
  const AlignSightLine before = alignSightLine(kCamera, 400 + eyeBefore, kScene, 1050);
  ASSERT_EQ(pitches_.size(), 1u);
  EXPECT_NEAR(pitches_[0], 3.0 + before.elevation, 1e-6);
}

TEST_F(AlignmentHitApplicationTest, TargetOutOfViewIsCentredAtTheBodysAltitude) {
  // At 120 degrees off the aim the scene is outside the frame, so there is no place in it to keep.
  // The camera then points straight at the scene, with the hit's apparent altitude, 3.0, as pitch.
  map::setCameraDirectionDeg(common::vincentyBearing(kCamera, kScene) + 120);
  const AlignmentHit hit = hitWest();
  testing::runTask(applyAlignmentHit(hit, std::nullopt, 1.5, 0.0));
  EXPECT_NEAR(direction(), common::vincentyBearing(hit.spot, kScene), 1e-6);
  EXPECT_EQ(pitches_, std::vector<double>{3.0});
  // A hit without a known ground clears the old 400, which belonged to the previous spot.
  EXPECT_EQ(map::cameraGroundElevation(), std::nullopt);
}

TEST_F(AlignmentHitApplicationTest, APinDraggedWhileTheTerrainLoadsKeepsItsPitch) {
  // Without a camera ground the pitch needs a terrain load, and that opens the gap in which the
  // pin can move.
  map::setCameraGroundElevation(std::nullopt);  // the aim's ground comes from the terrain
  map::setCameraDirectionDeg(common::vincentyBearing(kCamera, kScene));
  int loads = 0;
  testing::ScopedPortFill<AlignmentServicesPort> terrain(alignmentServicesPort, [&](AlignmentServicesPort& p) {
    p.loadElevationGrid = [&](common::GeoPoint, double) -> QCoro::Task<std::optional<ElevationValueGrid>> {
      ++loads;
      // When the load returns, the pin is no longer at the hit's spot, so no pitch may be set for
      // it. The count of one load shows that the run really passed through here.
      map::cameraPinLocation().setValue(kCamera);  // the user drags the pin back meanwhile
      co_return ElevationValueGrid(45.0, 7.0, 47.0, 9.0, 2, 2, std::vector<float>(4, 500.0f));
    };
  });
  testing::runTask(applyAlignmentHit(hitWest(), 812.0, 1.6, 0.0));
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(pitches_.empty());
}

TEST_F(AlignmentHitApplicationTest, ATappedMarkAppliesItsHit) {
  const AlignmentHit hit = hitWest();
  AlignmentHit other = hitWest();
  other.spot = common::destinationPoint(kScene, 6000, 200);
  // The wanted hit is second in the list, so selecting index 1 fails visibly if the wrong hit is
  // applied. Its ground, 777, comes from the lookup function passed here.
  publishAlignmentHits({other, hit}, kScene, "sun", [](const common::GeoPoint&) { return std::optional(777.0); },
                       AlignmentTarget::sun, std::nullopt);
  map::alignmentMarks().selectAlignmentResult(1);
  // Runs the work queued by the selection before the state is read.
  platform::drainMicrotasks();
  EXPECT_EQ(alignmentOverlayState().selectedHit.value(), 1);
  EXPECT_EQ(map::cameraPinLocation().value(), hit.spot);
  EXPECT_EQ(map::cameraGroundElevation(), 777.0);
  EXPECT_EQ(common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), kHitTime);
}

// The angle is the arctangent of half the frame's height over the focal length: atan(12 / 50) is
// about 13.5 degrees for the 24 mm side, and atan(18 / 50) about 19.8 for the 36 mm side in
// portrait. There is no fixture here, so the test puts the shared focal length and orientation
// back itself; EXPECT does not stop a test, so this happens after a failed check too.
TEST(AlignmentViewAngleTest, FiftyMillimetresOnFullFrameSeeAboutThirteenAndAHalfDegreesUp) {
  auto& camera = map::homeMapCameraState();
  const double focal = camera.cameraFocalMm.value();
  const bool portrait = camera.cameraPortrait.value();
  camera.cameraFocalMm.setValue(50);
  camera.cameraPortrait.setValue(false);
  EXPECT_NEAR(halfVerticalViewAngle(), 13.5, 0.05);
  camera.cameraPortrait.setValue(true);
  EXPECT_NEAR(halfVerticalViewAngle(), 19.8, 0.05);
  camera.cameraFocalMm.setValue(focal);
  camera.cameraPortrait.setValue(portrait);
}

}  // namespace
}  // namespace orvane::planning
