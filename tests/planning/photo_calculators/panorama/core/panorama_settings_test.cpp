/*
 * Checks the panorama settings value and the pure functions that adjust its fields, with no store
 * and no widgets involved. The early tests fix the defaults, the partial copy and equality. The
 * later ones feed hand-worked numbers to the index clamp, the elevation snapping, the automatic
 * horizon row and the adaptation to circular projections. Angles are in degrees throughout.
 */
#include "planning/photo_calculators/panorama/core/panorama_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

TEST(PanoramaSettings, DefaultsAreTheDocumentedOnes) {
  const PanoramaSettings& d = defaultPanoramaSettings;
  EXPECT_EQ(d.horizontalSweep, 180.0);
  EXPECT_EQ(d.verticalSweep, 0.0);
  EXPECT_FALSE(d.full360);
  EXPECT_EQ(d.overlap, 40);
  EXPECT_EQ(d.clickdegH, 0.0);
  EXPECT_EQ(d.clickdegV, 0.0);
  EXPECT_FALSE(d.horizonElevation.has_value());
  EXPECT_TRUE(d.portrait);
  EXPECT_EQ(d.centerAz, 0.0);
  EXPECT_EQ(d.centerEl, 0.0);
  EXPECT_EQ(d.canvasProjection, PanoramaCanvasProjection::rectangular);
  EXPECT_FALSE(d.fisheye);
  EXPECT_EQ(d.fisheyeFocal, 8.0);
  EXPECT_EQ(d.fisheyeCircle, 180.0);
}

TEST(PanoramaSettings, CopyKeepsOmittedFieldsAndTellsKeepFromClearForTheHorizonRow) {
  // The horizon row has two kinds of absence: leaving the parameter out keeps the old value, while
  // passing an empty optional clears it. Collapsing the two would leave no way to return to an
  // automatic row.
  PanoramaSettings s = defaultPanoramaSettings.copyWith({.horizonElevation = std::optional<double>(20.0)});
  ASSERT_EQ(s.horizonElevation, 20.0);
  EXPECT_EQ(s.copyWith({.centerAz = 12.0}).horizonElevation, 20.0) << "an omitted parameter keeps it";
  EXPECT_FALSE(s.copyWith({.horizonElevation = std::optional<double>()}).horizonElevation.has_value())
      << "an explicit absent value clears it";
  s.canvasProjection = PanoramaCanvasProjection::mercator;
  EXPECT_EQ(s.copyWith({.overlap = 30}).canvasProjection, PanoramaCanvasProjection::mercator);
}

TEST(PanoramaSettings, EqualityIsByValueAndANanEqualsNothing) {
  PanoramaSettings a, b;
  EXPECT_EQ(a, b);
  b.horizonElevation = 10;
  EXPECT_NE(a, b) << "absent against a number";
  a.horizonElevation = 10;
  EXPECT_EQ(a, b);
  // Both sides hold the same NaN and still differ, so a value with a NaN compares unequal even to
  // its own copy. Both centres go back to 0 below so that the projection is the only remaining
  // difference.
  a.centerAz = b.centerAz = std::numeric_limits<double>::quiet_NaN();
  EXPECT_NE(a, b);
  b = a;
  b.centerAz = 0;
  a.centerAz = 0;
  b.canvasProjection = PanoramaCanvasProjection::fisheye;
  EXPECT_NE(a, b);
}

TEST(PanoramaSettings, StoredProjectionIndexIsClampedIntoTheList) {
  EXPECT_EQ(projectionFromIndex(0), PanoramaCanvasProjection::rectangular);
  EXPECT_EQ(projectionFromIndex(4), PanoramaCanvasProjection::rectilinear);
  EXPECT_EQ(projectionFromIndex(11), PanoramaCanvasProjection::transverseVedutismo);
  // The list ends at index 11, so 40 lands on the last entry and -3 on the first.
  EXPECT_EQ(projectionFromIndex(40), PanoramaCanvasProjection::transverseVedutismo);
  EXPECT_EQ(projectionFromIndex(-3), PanoramaCanvasProjection::rectangular);
}

TEST(PanoramaSettings, SnapElevationToClick) {
  struct Case {
    double elevation, step, expected;
  };
  // A step of zero or less only clamps to 0..85. Otherwise the result is a whole number of steps:
  // 37.5 / 15 = 2.5 rounds to 3, giving 45. A positive elevation keeps at least one step, so 3 by
  // 15 gives 15, while 0 stays 0.
  const Case cases[] = {
      {88, 0, 85},   {12, 5, 10},  {0, 15, 0},   {3, 15, 15},    // the stored-value cases
      {-5, 0, 0},    {37, 15, 30}, {37.5, 15, 45}, {84, 40, 80}, // halves away from zero; cap floor(85/40) = 2
      {85, 100, 100}, {50, -2, 50}, {22.5, 45, 45}, {22.4, 45, 45},  // step above 85 keeps one step
      {1, 10, 10},   {0, 10, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(snapElevationToClick(c.elevation, c.step), c.expected) << c.elevation << " by " << c.step;
  }
}

TEST(PanoramaSettings, DefaultHorizonElevation) {
  struct Case {
    double fov, expected;
  };
  // atan(0.6 tan(fov/2)): 40° -> 12.3 -> 10; 53.13° -> 16.7 -> 15; 73.74° -> 24.2 -> 25;
  // 180° frames push atan to 90 -> 85 (taller fisheye frames too); tiny frames are raised to 5.
  const Case cases[] = {{0, 0}, {-3, 0}, {40, 10}, {53.13, 15}, {73.74, 25}, {1, 5}, {179.9, 85}, {180, 85}, {190, 85}, {225, 85}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(defaultHorizonElevation(c.fov), c.expected) << c.fov;
}

TEST(PanoramaSettings, AdaptToACircularProjection) {
  PanoramaSettings s;
  s.horizontalSweep = 200;
  s.verticalSweep = 60;
  // With less than full height, the sweep itself is widened from 200 to 360 and the flag stays
  // off.
  const PanoramaSettings planet = adaptSettingsToProjection(PanoramaCanvasProjection::littlePlanet, s);
  EXPECT_EQ(planet.horizontalSweep, 360);
  EXPECT_FALSE(planet.full360);
  s.verticalSweep = 180;
  // At full height the flag is set instead, and the stored sweep of 200 survives.
  const PanoramaSettings sphere = adaptSettingsToProjection(PanoramaCanvasProjection::fisheye, s);
  EXPECT_TRUE(sphere.full360);
  EXPECT_EQ(sphere.horizontalSweep, 200);
  EXPECT_EQ(adaptSettingsToProjection(PanoramaCanvasProjection::mercator, s), s) << "not circular";
  s.verticalSweep = 60;
  s.horizontalSweep = 360;
  EXPECT_EQ(adaptSettingsToProjection(PanoramaCanvasProjection::littlePlanet, s), s) << "already a full circle";
  // The flag alone counts as a full circle, so a sweep of 90 beside it is left as it is.
  s.horizontalSweep = 90;
  s.full360 = true;
  EXPECT_EQ(adaptSettingsToProjection(PanoramaCanvasProjection::littlePlanet, s), s);
}

}  // namespace
}  // namespace orvane::planning
