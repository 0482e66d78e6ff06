#include "viewfinder/painter/core/depth_of_field_blur.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

// 50 mm at f/2 on a 36 mm frame 1800 px wide: 50 px per mm.
DepthOfFieldBlur lens(double focusMetres, bool infinity = false) {
  DepthOfFieldBlur blur({.focusDistanceMetres = focusMetres, .focusAtInfinity = infinity, .sensorWidthMm = 36,
                         .focalLengthMm = 50, .fNumber = 2});
  blur.setViewport(1800, 1200);
  return blur;
}

TEST(DepthOfFieldBlur, BlurAndLevelsOfSubjects) {
  const DepthOfFieldBlur infinity = lens(10, true);
  EXPECT_EQ(infinity.pixelsPerMm(), 50);
  EXPECT_DOUBLE_EQ(infinity.blurAt(10), 9.375);  // c = 2500 / 20000 = 0.125 mm
  EXPECT_EQ(infinity.blurLevel(10), 5);          // 14 - round(ln(26.79) / ln sqrt 2)
  EXPECT_EQ(infinity.blurAt(0.001), 32);         // saturates
  EXPECT_EQ(infinity.blurLevel(0.001), 1);  // 32 px: k = round(13.03)
  // The sharp limit 0.35 / 2^0.25 = 0.2943 px: 0.29 px is sharp, 0.30 px the first level in front.
  EXPECT_EQ(infinity.blurLevel(93750.0 / 0.29 / 1000), 15);
  EXPECT_EQ(infinity.blurLevel(93750.0 / 0.30 / 1000), 14);

  const DepthOfFieldBlur focused = lens(10);
  EXPECT_EQ(focused.blurAt(10), 0);
  EXPECT_EQ(focused.blurLevel(10), 15);
  EXPECT_NEAR(focused.blurAt(100), 1250.0 * 90000 / (100000.0 * 9950) * 75, 1e-9);
  EXPECT_EQ(focused.blurLevel(100), 25);  // behind: 16 + round(9.2)
  EXPECT_EQ(focused.blurLevel(3), 2);     // in front: 14 - round(11.95)
  EXPECT_EQ(focused.blurBand(0.1), focused.blurLevel(100));
}

TEST(DepthOfFieldBlur, LensValuesAreClamped) {
  const DepthOfFieldBlur wild({.focusDistanceMetres = 0.01, .focalLengthMm = 2000, .fNumber = 0.5});
  EXPECT_EQ(wild.focusDistanceMm(), 50);
  EXPECT_EQ(wild.focalLengthMm(), 1200);
  EXPECT_EQ(wild.fNumber(), 1);
  const DepthOfFieldBlur far({.focusDistanceMetres = 5e6, .focalLengthMm = 0.2, .fNumber = 64});
  EXPECT_EQ(far.focusDistanceMm(), 1e9);
  EXPECT_EQ(far.focalLengthMm(), 1);
  EXPECT_EQ(far.fNumber(), 32);
}

TEST(DepthOfFieldBlur, NoViewportNoBlur) {
  DepthOfFieldBlur blur({.focusDistanceMetres = 10});
  EXPECT_FALSE(blur.viewportKnown());
  EXPECT_EQ(blur.blurAt(1), 0);
  EXPECT_EQ(blur.farBackgroundBlur(), 0);
  EXPECT_FALSE(blur.hasNoticeableBlur());
  EXPECT_FALSE(blur.blurActive());
  blur.setViewport(0, 100);
  EXPECT_TRUE(blur.viewportKnown());
  EXPECT_FALSE(blur.hasNoticeableBlur());
  blur.sizeForCanvas(1800, 1200);
  EXPECT_TRUE(blur.hasNoticeableBlur());
  // A short lens stopped down shows none at 0.5 m or 100 km.
  DepthOfFieldBlur deep({.focusAtInfinity = true, .focalLengthMm = 1, .fNumber = 32});
  deep.setViewport(1800, 1200);
  EXPECT_FALSE(deep.hasNoticeableBlur());
}

TEST(DepthOfFieldBlur, LevelOrderRunsFromFarBehindToNearInFront) {
  const auto& order = blurLevelOrder();
  EXPECT_EQ(order.front(), 30);
  EXPECT_EQ(order.back(), 0);
  for (std::size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], order[i - 1] - 1);
}

TEST(DepthOfFieldBlur, SceneBlurIsTheFarBackgroundFromATenthOfAPixel) {
  DepthOfFieldBlur near({.focusDistanceMetres = 400, .sensorWidthMm = 36, .focalLengthMm = 50, .fNumber = 2});
  const double expected = 93750.0 * (1e9 - 400000) / (1e9 * (400000 - 50));
  EXPECT_NEAR(sceneBlurRadius({.blur = &near, .viewportWidth = 1800, .viewportHeight = 1200}), expected, 1e-9);
  EXPECT_TRUE(near.viewportKnown());
  // A far-background blur of 0.05 px leaves the scene sharp.
  DepthOfFieldBlur faint({.focusDistanceMetres = 1875.05, .sensorWidthMm = 36, .focalLengthMm = 50, .fNumber = 2});
  EXPECT_EQ(sceneBlurRadius({.blur = &faint, .viewportWidth = 1800, .viewportHeight = 1200}), 0);
  EXPECT_NEAR(faint.farBackgroundBlur(), 0.05, 0.001);
  // Sky-only, calibrating a decoded picture over the terrain, or no model: none.
  EXPECT_EQ(sceneBlurRadius({.skyOnly = true, .blur = &near, .viewportWidth = 1800}), 0);
  EXPECT_EQ(sceneBlurRadius({.calibratingDecodedPictureWithTerrainOverlay = true, .blur = &near, .viewportWidth = 1800}),
            0);
  EXPECT_EQ(sceneBlurRadius({.viewportWidth = 1800}), 0);
}

}  // namespace
}  // namespace orvane::viewfinder
