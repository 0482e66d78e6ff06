#include "common/sky/core/sky_framing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::common {
namespace {

TEST(AzimuthDelta, WrapsIntoTheHalfOpenHalfTurn) {
  struct Case {
    double a, b, delta;
  };
  const Case cases[] = {{350, 10, -20}, {10, 350, 20}, {180, 0, 180}, {0, 180, 180},
                        {-170, 170, 20}, {725, 0, 5},   {0, 0, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(azimuthDelta(c.a, c.b), c.delta) << c.a << " " << c.b;
}

TEST(AngularDistance, IsTheGreatCircleDistance) {
  struct Case {
    SkyDirection a, b;
    double degrees;
  };
  const Case cases[] = {
      {{0, 0}, {90, 0}, 90},
      {{123, 90}, {300, 90}, 0},    // the zenith has no azimuth
      {{10, 45}, {190, 45}, 90},    // over the zenith
      {{359, 0}, {1, 0}, 2},        // across north
      {{0, -30}, {0, 30}, 60},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(angularDistance(c.a, c.b), c.degrees, 1e-9) << c.a.azimuth << "/" << c.a.altitude;
  }
  // Rounding may push the cosine of one direction with itself past 1.
  EXPECT_FALSE(std::isnan(angularDistance({37.123456789, 12.3456789}, {37.123456789, 12.3456789})));
}

TEST(FramingContainment, RectangleAcrossNorthAndCircle) {
  const SkyFraming rectangle{.centreAzimuth = 355, .centreAltitude = 20, .rectangular = true, .halfWidth = 10,
                             .halfHeight = 5};
  struct Case {
    SkyDirection direction;
    bool inside;
    double outside;
  };
  const Case rectangleCases[] = {
      {{3, 24}, true, 0},
      {{5, 25}, true, 0},                             // on the corner
      {{20, 30}, false, std::sqrt(15.0 * 15 + 5 * 5)},  // beyond both edges
      {{340, 20}, false, 5},                          // beyond the west edge only
      {{355, 10}, false, 5},                          // below only
  };
  for (const Case& c : rectangleCases) {
    EXPECT_EQ(isInsideFraming(rectangle, c.direction), c.inside) << c.direction.azimuth << "/" << c.direction.altitude;
    EXPECT_NEAR(distanceOutsideFraming(rectangle, c.direction), c.outside, 1e-9)
        << c.direction.azimuth << "/" << c.direction.altitude;
  }

  // A circle ignores halfHeight and measures along the great circle.
  const SkyFraming circle{.centreAzimuth = 90, .centreAltitude = 0, .rectangular = false, .halfWidth = 3,
                          .halfHeight = 100};
  EXPECT_TRUE(isInsideFraming(circle, {92, 2}));
  EXPECT_FALSE(isInsideFraming(circle, {90, 4}));
  EXPECT_NEAR(distanceOutsideFraming(circle, {90, 4}), 1, 1e-9);
  EXPECT_EQ(distanceOutsideFraming(circle, {91, 1}), 0);
}

TEST(ShrinkFramingForDisc, KeepsTheWholeDiscInside) {
  const SkyFraming rectangle{.centreAzimuth = 100, .centreAltitude = 50, .rectangular = true, .halfWidth = 1,
                             .halfHeight = 1, .wholeDisc = true};
  // An azimuth degree at altitude 60 spans half a degree of sky: the disc
  // takes twice its radius of azimuth.
  const SkyFraming shrunk = shrinkFramingForDisc(rectangle, 0.27, 60);
  EXPECT_NEAR(shrunk.halfWidth, 1 - 0.54, 1e-12);
  EXPECT_NEAR(shrunk.halfHeight, 0.73, 1e-12);
  EXPECT_EQ(shrunk.centreAzimuth, 100);
  EXPECT_EQ(shrunk.centreAltitude, 50);
  EXPECT_TRUE(shrunk.rectangular);
  EXPECT_TRUE(shrunk.wholeDisc);

  const SkyFraming tooSmall = shrinkFramingForDisc(rectangle, 2, 0);
  EXPECT_EQ(tooSmall.halfWidth, 0.05);
  EXPECT_EQ(tooSmall.halfHeight, 0.05);
  // Near the zenith the azimuth factor stops at 1 / 0.01 instead of growing
  // without bound (cos 89.5° is below 0.01).
  EXPECT_DOUBLE_EQ(shrinkFramingForDisc(rectangle, 0.001, 90).halfWidth, 0.9);
  EXPECT_DOUBLE_EQ(shrinkFramingForDisc(rectangle, 0.001, -90).halfWidth, 0.9);

  SkyFraming circle = rectangle;
  circle.rectangular = false;
  circle.halfWidth = 3;
  const SkyFraming shrunkCircle = shrinkFramingForDisc(circle, 0.25, 60);
  EXPECT_EQ(shrunkCircle.halfWidth, 2.75);
  EXPECT_EQ(shrunkCircle.halfHeight, 2.75);

  // Nothing to shrink: a centre-only framing, or no disc.
  SkyFraming centreOnly = rectangle;
  centreOnly.wholeDisc = false;
  EXPECT_EQ(shrinkFramingForDisc(centreOnly, 0.27, 60), centreOnly);
  EXPECT_EQ(shrinkFramingForDisc(rectangle, 0, 60), rectangle);
  EXPECT_EQ(shrinkFramingForDisc(rectangle, -1, 60), rectangle);
}

TEST(EditorFraming, IsAWholeDiscRectangleWithClampedHalfSizes) {
  const SkyFraming framing = editorFraming(200, 15, 500, 0.001);
  EXPECT_TRUE(framing.rectangular);
  EXPECT_TRUE(framing.wholeDisc);
  EXPECT_EQ(framing.centreAzimuth, 200);
  EXPECT_EQ(framing.centreAltitude, 15);
  EXPECT_EQ(framing.halfWidth, 180);
  EXPECT_EQ(framing.halfHeight, 0.02);
  EXPECT_EQ(editorFraming(0, 0, 0.001, 120).halfWidth, 0.02);
  EXPECT_EQ(editorFraming(0, 0, 0.001, 120).halfHeight, 90);
}

}  // namespace
}  // namespace orvane::common
