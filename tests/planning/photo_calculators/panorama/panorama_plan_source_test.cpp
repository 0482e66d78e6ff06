/*
 * Tests how settings, lens and camera are combined into the plan in use. The focal length is
 * limited so that a rectilinear lens does not ask for too many shots, while a fisheye uses its own
 * focal length and circle. The current plan is kept until an input that affects it changes.
 */
#include "planning/photo_calculators/panorama/panorama_plan_source.h"

#include <gtest/gtest.h>

#include "common/settings/camera_preferences.h"
#include "planning/photo_calculators/panorama/panorama_settings_store.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

class PanoramaPlanSource : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // Preferences, panorama settings and camera choice are shared by the whole process, so they are
  // cleared both before and after each test.
  static void reset() {
    platform::Preferences::instance().clear();
    resetPanoramaSettingsForTesting();
    common::resetCameraPreferencesForTesting();
  }
};

const common::CameraSensor kFullFrame{"Full frame", std::nullopt, 36, 24, 45.0};

TEST_F(PanoramaPlanSource, RectilinearLensesAreCappedAtTheShotLimitAndFisheyesAreNot) {
  PanoramaRequest sphere;
  sphere.horizontalSweep = 360;
  sphere.verticalSweep = 180;
  sphere.overlap = 40;
  // This equals the sphere's 41253 square degrees divided by one frame's net area, 31.88 x 44.24.
  // It is an estimate: the planned 24 mm sphere takes 40 or 45 shots, which is why the check on
  // the capped plan below allows 400.
  EXPECT_NEAR(estimateShotCount(kFullFrame, sphere, 24), 29.25, 0.05);
  const double cap = maxFocalForShotLimit(kFullFrame, sphere);
  EXPECT_NEAR(cap, 85.27, 0.05);
  sphere.focalLength = 400;
  const PanoramaShotPlan capped = planPanorama(kFullFrame, sphere);
  // The request asks for 400 mm, but the frame angle matches the cap, so planning replaced the
  // focal length.
  EXPECT_NEAR(capped.frameV, common::angleOfViewForBody(true, kFullFrame, cap).second, 1e-9);
  EXPECT_LE(capped.countShots(), 400) << "the cap keeps the estimate near 300";

  PanoramaRequest fisheye = sphere;
  fisheye.focalLength = 8;
  fisheye.fisheyeCircle = 180;
  const PanoramaShotPlan round = planPanorama(kFullFrame, fisheye);
  EXPECT_EQ(round.frameH, 180);
  EXPECT_EQ(round.frameV, 180);
  EXPECT_EQ(round.countShots(), 7);
}

TEST_F(PanoramaPlanSource, TheCurrentPlanFollowsSettingsLensAndCameraAndIsCachedOtherwise) {
  common::lensFocalLengthMm().setValue(24);
  const auto first = currentPanoramaPlan();
  // Compares the identity of the plan object, not its contents.
  EXPECT_EQ(currentPanoramaPlan(), first) << "same inputs, same plan object";
  PanoramaSettings shown = panoramaSettingsNotifier().value();
  shown.canvasProjection = PanoramaCanvasProjection::mercator;
  setPanoramaSettings(shown, false);
  EXPECT_EQ(currentPanoramaPlan(), first) << "the projection does not change the plan";
  setPanoramaSettings(shown.copyWith({.full360 = true}), false);
  const auto sphere = currentPanoramaPlan();
  EXPECT_NE(sphere, first);
  EXPECT_TRUE(sphere->isFullSphere);
  common::selectedCameraNotifier().setValue(common::CameraSensor{"APS-C", std::nullopt, 23.5, 15.6, 24.0});
  EXPECT_NE(currentPanoramaPlan(), sphere);
  // Settings and lens are unchanged here, so the new angle comes from the camera alone.
  EXPECT_NEAR(currentPanoramaPlan()->frameH, common::angleOfViewForBody(true, {"", {}, 23.5, 15.6, {}}, 24).first,
              1e-9);
}

TEST_F(PanoramaPlanSource, FocalLengthInUse) {
  setPanoramaSettings(defaultPanoramaSettings.copyWith({.full360 = true}), false);
  common::lensFocalLengthMm().setValue(400);
  EXPECT_NEAR(panoramaFocalCap(), 85.27, 0.05);
  EXPECT_NEAR(panoramaFocalCap(), maxFocalForShotLimit(kFullFrame, currentPanoramaRequest()), 1e-12);
  // A lens longer than the cap is used at the cap; 50 mm below is shorter and passes unchanged.
  EXPECT_EQ(panoramaFocalLength(), panoramaFocalCap());
  common::lensFocalLengthMm().setValue(50);
  EXPECT_EQ(panoramaFocalLength(), 50);
  setPanoramaSettings(panoramaSettingsNotifier().value().copyWith({.fisheye = true, .fisheyeFocal = 10.5}), false);
  // In fisheye mode the focal length comes from the panorama settings, and the lens preference of
  // 50 no longer counts.
  EXPECT_EQ(panoramaFocalLength(), 10.5);
}

}  // namespace
}  // namespace orvane::planning
