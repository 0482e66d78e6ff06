/*
 * Checks the pure sizing and naming rules of the transit preview: the sky view's key, the view and
 * pane heights, the camera's aspect after quarter turns, and the focal length limits. The
 * functions take plain numbers, so no widget is needed.
 */
#include "planning/ephemeris/transit_preview/core/transit_preview_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::planning::ephemeris {
namespace {

TEST(TransitPreviewLayoutTest, SkyViewKeyNamesKindAndFocalLength) {
  EXPECT_EQ(transitSkyViewKey(false, 50), "airplane-simple-vr-body-50.0");
  EXPECT_EQ(transitSkyViewKey(true, 200), "airplane-simple-vr-aircraft-200.0");
  EXPECT_EQ(transitSkyViewKey(true, 99.5), "airplane-simple-vr-aircraft-99.5");
}

TEST(TransitPreviewLayoutTest, ViewHeightFollowsTheAspectUpToSixtyPercentOfTheScreen) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::optional<double> aspect;
    double width;
    double screen;
    double height;
  };
  // 300 / 1.5 gives 200, but on a screen 300 high the cap is 0.6 × 300 = 180. Without an aspect,
  // or with a width that is not finite, the fallback passed as the last argument, 215, is used.
  const Case cases[] = {
      {1.5, 300, 800, 200},
      {1.5, 300, 300, 180},
      {0.5625, 300, 800, 480},  // 533 capped at 480
      {std::nullopt, 300, 800, 215},
      {1.5, inf, 800, 215},
      {1.5, std::numeric_limits<double>::quiet_NaN(), 800, 215},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(transitViewHeight(c.aspect, c.width, c.screen, 215), c.height) << c.width << "/" << c.screen;
  }
}

TEST(TransitPreviewLayoutTest, CameraAspectAfterQuarterTurns) {
  // One quarter turn swaps the sides: 1080 / 1920 = 0.5625. A missing or zero side gives no
  // aspect.
  EXPECT_DOUBLE_EQ(*cameraViewAspect(std::array{1920, 1080}, 1), 0.5625);
  EXPECT_NEAR(*cameraViewAspect(std::array{1920, 1080}, 2), 1.7778, 1e-4);
  EXPECT_FALSE(cameraViewAspect(std::nullopt, 0));
  EXPECT_FALSE(cameraViewAspect(std::array{0, 1080}, 0));
  EXPECT_EQ(previewQuarterTurns(5), 1);
  // Turns wrap into 0 to 3 for negative counts too, so -1 is 3.
  EXPECT_EQ(previewQuarterTurns(-1), 3);
  EXPECT_EQ(previewQuarterTurns(4), 0);
}

TEST(TransitPreviewLayoutTest, FocalLengthLimitsAndCurrentChip) {
  EXPECT_EQ(clampTransitFocalLength(5000), 3000);
  EXPECT_EQ(clampTransitFocalLength(2), 8);
  EXPECT_TRUE(isCurrentFocalChip(100, 99.5));
  // A chip counts as current up to 1 away, both ends included.
  EXPECT_TRUE(isCurrentFocalChip(100, 101));
  EXPECT_FALSE(isCurrentFocalChip(100, 101.5));
  // The height is 0.28 of the input, held between 190 and 240: 800 gives 224, 400 would give 112
  // and 2000 would give 560.
  EXPECT_DOUBLE_EQ(transitPaneDefaultHeight(800), 224);
  EXPECT_DOUBLE_EQ(transitPaneDefaultHeight(400), 190);
  EXPECT_DOUBLE_EQ(transitPaneDefaultHeight(2000), 240);
}

}  // namespace
}  // namespace orvane::planning::ephemeris
