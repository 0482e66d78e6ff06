// The depth-of-field circles follow the camera pin, the lens and the two
// switches that show them.
#include <gtest/gtest.h>

#include <limits>

#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "map/overlays/dof_circles/core/depth_of_field_circles.h"
#include "map/overlays/dof_circles/depth_of_field_circles_host.h"
#include "map/pins/camera_orientation.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"

namespace orvane::map {
namespace {

// Starts each test with a placed pin and a 35 mm lens at f/8 focused at 10 m. That lies beyond the
// hyperfocal distance of about 5.34 m, so the starting set has three circles and no far one.
class DepthOfFieldCirclesHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    resetHomeMapLayerFlagsForTesting();
    auto& camera = map::homeMapCameraState();
    camera.cameraPinPoint.setValue(common::GeoPoint{46.0, 7.5});
    camera.cameraFocalMm.setValue(35);
    camera.cameraFocusDistanceM.setValue(10);
    common::exposureAperture().setValue(8);
  }
  // Sheet, sensor and pixel-level switch are shared values that SetUp does not set, so they must
  // be put back here or they would leak into the next test.
  void TearDown() override {
    depthOfFieldSheetOpen().setValue(false);
    map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
    common::selectedCameraNotifier().setValue(std::nullopt);
    common::cocPixelLevel().setValue(false);
    resetHomeMapLayerFlagsForTesting();
    HomeMapController::instance().resetForTesting();
  }
  // Reads what the host has published under its owner key. A missing owner and an owner without
  // polygons both give an empty list.
  std::vector<std::string> circleIds() const {
    const auto& shapes = homeMapItems().overlayShapes();
    const auto found = shapes.find(kDepthOfFieldOwner);
    std::vector<std::string> ids;
    if (found == shapes.end()) return ids;
    EXPECT_TRUE(found->second.polylines.empty());
    for (const auto& polygon : found->second.polygons) ids.push_back(polygon.id);
    return ids;
  }
  using Ids = std::vector<std::string>;
};

TEST_F(DepthOfFieldCirclesHostTest, EitherSwitchShowsTheCirclesOfThePlacedPin) {
  DepthOfFieldCirclesHost host;
  EXPECT_TRUE(circleIds().empty()) << "both switches off";
  setLayerFlag(homeMapLayerFlags().dofCircles, true);
  EXPECT_EQ(circleIds(), (Ids{"dof_hyper", "dof_focus", "dof_near"}));
  // The sheet opens before the layer flag goes off, so at least one switch is on throughout.
  depthOfFieldSheetOpen().setValue(true);
  setLayerFlag(homeMapLayerFlags().dofCircles, false);
  EXPECT_EQ(circleIds().size(), 3u) << "the open sheet keeps them";
  depthOfFieldSheetOpen().setValue(false);
  EXPECT_TRUE(circleIds().empty());

  // With the switch left on, only the pin changes from here: removing it clears the circles and
  // placing another brings them back.
  depthOfFieldSheetOpen().setValue(true);
  map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
  EXPECT_TRUE(circleIds().empty());
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46.1, 7.6});
  EXPECT_EQ(circleIds().size(), 3u);
}

TEST_F(DepthOfFieldCirclesHostTest, CirclesFollowFocusApertureAndSensor) {
  // Switched on before the host is built, so the host must read the present state when mounted.
  depthOfFieldSheetOpen().setValue(true);
  DepthOfFieldCirclesHost host;
  auto& camera = map::homeMapCameraState();
  // 3 m is nearer than the hyperfocal distance, so the far limit becomes finite and its circle
  // appears.
  camera.cameraFocusDistanceM.setValue(3);
  EXPECT_EQ(circleIds(), (Ids{"dof_far", "dof_hyper", "dof_focus", "dof_near"}));
  camera.cameraFocusDistanceM.setValue(std::numeric_limits<double>::infinity());
  EXPECT_EQ(circleIds(), (Ids{"dof_hyper", "dof_near"}));

  // Reads the hyperfocal distance back from the circle's label text. Without that circle it
  // returns 0, which fails the checks below; without the owner, at() throws.
  const auto hyperOf = [] {
    for (const auto& polygon : homeMapItems().overlayShapes().at(kDepthOfFieldOwner).polygons) {
      if (polygon.id == "dof_hyper") return std::stod(*polygon.labelValue);
    }
    return 0.0;
  };
  EXPECT_NEAR(hyperOf(), 5.3437, 1e-3);
  common::exposureAperture().setValue(16);
  // Halving the aperture opening halves all but the added focal length: (5.3437 - 0.035) / 2 +
  // 0.035 ≈ 2.689 m.
  EXPECT_NEAR(hyperOf(), 35.0 * 35 / (16 * kFullFrameCircleOfConfusionMm) / 1000 + 0.035, 1e-3);
  // A smaller sensor has a smaller circle of confusion: a longer hyperfocal distance.
  common::selectedCameraNotifier().setValue(common::CameraSensor{"crop", std::nullopt, 23.5, 15.6, 24});
  EXPECT_GT(hyperOf(), 35.0 * 35 / (16 * kFullFrameCircleOfConfusionMm) / 1000);
  const double diagonal = hyperOf();
  // Only a change is asked for, not its direction.
  common::cocPixelLevel().setValue(true);
  EXPECT_NE(hyperOf(), diagonal);
}

TEST_F(DepthOfFieldCirclesHostTest, UnmountingRemovesTheOwner) {
  depthOfFieldSheetOpen().setValue(true);
  {
    // The end of this block destroys the host while the sheet is still open, so the circles can
    // only go through the unmounting.
    DepthOfFieldCirclesHost host;
    EXPECT_FALSE(circleIds().empty());
  }
  EXPECT_TRUE(circleIds().empty());
}

}  // namespace
}  // namespace orvane::map
