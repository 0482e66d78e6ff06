/*
 * Checks the rules for a panorama's centre and canvas as plain functions from values to values,
 * mostly through tables of cases. They decide which canvas projection takes effect, how choosing a
 * canvas widens the coverage, and how starting, dragging and ending a drag move the centre.
 * Azimuths wrap around the circle, while elevations and the canvas tilt are clamped. The last test
 * covers small helpers for the inset, the shot number and the focal length.
 */
#include "viewfinder/panorama/core/panorama_centre_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::viewfinder {
namespace {

using P = PanoramaCanvasProjection;

TEST(PanoramaCentreRulesTest, FullSphereCanvasesNeedAPlanOf360DegreesAcross) {
  struct Case {
    std::optional<P> choice;
    double span;
    bool fisheyeLens;
    P expected;
  };
  // Little planet and fisheye need the full 360 degrees, so 359.9 is not enough. They then fall
  // back to what applies without a choice: fisheye for a fisheye lens, otherwise rectangular.
  // Mercator and stereographic are kept even at 90 degrees.
  const std::vector<Case> cases = {
      {P::littlePlanet, 200, false, P::rectangular}, {P::littlePlanet, 200, true, P::fisheye},
      {P::fisheye, 359.9, false, P::rectangular},    {P::littlePlanet, 360, false, P::littlePlanet},
      {P::fisheye, 360, false, P::fisheye},          {P::mercator, 90, true, P::mercator},
      {P::stereographic, 90, false, P::stereographic}, {std::nullopt, 360, false, P::rectangular},
      {std::nullopt, 360, true, P::fisheye},
  };
  for (const Case& c : cases) {
    // A missing choice is printed as -1, so the failing case can still be recognised.
    EXPECT_EQ(effectiveCanvasProjection(c.choice, {c.span, c.fisheyeLens}), c.expected)
        << (c.choice ? static_cast<int>(*c.choice) : -1) << " span " << c.span;
  }
}

TEST(PanoramaCentreRulesTest, ChoosingAFullSphereCanvasWidensTheCoverage) {
  // With 120 degrees of height only the horizontal span grows, from 200 to 360. The coverage is
  // not marked as a full sphere.
  const PanoramaCoverage partial{.horizontalSpan = 200, .verticalSpan = 120};
  PanoramaCoverage across = partial;
  across.horizontalSpan = 360;
  EXPECT_EQ(coverageForCanvas(partial, P::littlePlanet), across);
  EXPECT_EQ(coverageForCanvas(partial, P::fisheye), across);

  // At 180 degrees high, widening to 360 completes the sphere, so full360 is set. The horizontal
  // span keeps its 200 in that case.
  PanoramaCoverage tall = partial;
  tall.verticalSpan = 180;
  PanoramaCoverage sphere = tall;
  sphere.full360 = true;
  EXPECT_EQ(coverageForCanvas(tall, P::littlePlanet), sphere);

  // Already round, or a canvas that needs no sphere: unchanged.
  PanoramaCoverage round = partial;
  round.horizontalSpan = 360;
  EXPECT_EQ(coverageForCanvas(round, P::littlePlanet), round);
  EXPECT_EQ(coverageForCanvas(sphere, P::fisheye), sphere);
  EXPECT_EQ(coverageForCanvas(partial, P::cylindrical), partial);
}

TEST(PanoramaCentreRulesTest, StartingCentresOnTheViewToATenthOfADegree) {
  struct Case {
    double yaw;
    double pitch;
    bool full360;
    double azimuth;
    double elevation;
  };
  // Azimuth is wrapped and rounded, and a result of 360 becomes 0: -10.04 gives 349.96 and then
  // 350.0, 359.96 gives 0, and 725.06 gives 5.06 and then 5.1. Elevation is clamped to -90..90, so
  // 95 becomes 90.
  const std::vector<Case> cases = {
      {123.456, -7.25, false, 123.5, -7.3}, {-10.04, 95, false, 350.0, 90},  {359.96, -91, false, 0, -90},
      {725.06, 12.34, false, 5.1, 12.3},    {40, 30, true, 40, 11},  // the sphere keeps its elevation
  };
  for (const Case& c : cases) {
    const PanoramaCoverage start{.centreElevation = 11, .full360 = c.full360};
    const PanoramaCoverage centred = centreOnView(start, c.yaw, c.pitch);
    EXPECT_NEAR(centred.centreAzimuth, c.azimuth, 1e-9) << c.yaw;
    EXPECT_NEAR(centred.centreElevation, c.elevation, 1e-9) << c.pitch;
  }
}

TEST(PanoramaCentreRulesTest, DragKeepsTheCoverageOnTheSphere) {
  struct Case {
    PanoramaCoverage coverage;
    double yawChange;
    double pitchChange;
    double azimuth;
    double elevation;
  };
  // The limit is 90 degrees less half the height, so that the coverage does not reach past a pole.
  // With 60 degrees that is 90 - 30 = 60, and 50 + 20 stops there.
  const std::vector<Case> cases = {
      // 60 degrees high: the centre stays within -60..60.
      {{.centreAzimuth = 10, .centreElevation = 50, .verticalSpan = 60}, 0, 20, 10, 60},
      {{.centreAzimuth = 10, .centreElevation = 50, .verticalSpan = 60}, 0, -200, 10, -60},
      {{.centreAzimuth = 10, .centreElevation = 50, .verticalSpan = 60}, 0, 5, 10, 55},
      // 370 degrees of yaw from 10 is 20; backwards wraps too.
      {{.centreAzimuth = 10, .verticalSpan = 60}, 370, 0, 20, 0},
      {{.centreAzimuth = 10, .verticalSpan = 60}, -30, 0, 340, 0},
      // The sphere and 180 degrees high move over -90..90.
      {{.centreElevation = 80, .verticalSpan = 30, .full360 = true}, 0, 15, 0, 90},
      {{.centreElevation = -80, .verticalSpan = 180}, 0, -15, 0, -90},
  };
  for (const Case& c : cases) {
    // A tilt of 70 is passed in to show that a drag on the rectangular canvas hands it back
    // unchanged.
    const PanoramaCentreDrag dragged = dragPanoramaCentre(c.coverage, 70, P::rectangular, c.yawChange, c.pitchChange);
    EXPECT_DOUBLE_EQ(dragged.coverage.centreAzimuth, c.azimuth);
    EXPECT_DOUBLE_EQ(dragged.coverage.centreElevation, c.elevation);
    EXPECT_EQ(dragged.canvasTilt, 70) << "only the stereographic canvas tilts";
  }
}

TEST(PanoramaCentreRulesTest, OnTheStereographicCanvasAVerticalDragOnlyTilts) {
  const PanoramaCoverage coverage{.centreAzimuth = 10, .centreElevation = 5, .verticalSpan = 60};
  struct Case {
    double tilt;
    double pitchChange;
    double expected;
  };
  // The tilt stops at 80 degrees either way: 70 + 15 gives 80 instead of 85, while 79 + 0.5 is
  // still within the limit.
  for (const Case& c : std::vector<Case>{{70, 5, 75}, {70, 15, 80}, {-70, -15, -80}, {79, 0.5, 79.5}}) {
    const PanoramaCentreDrag dragged = dragPanoramaCentre(coverage, c.tilt, P::stereographic, 4, c.pitchChange);
    EXPECT_DOUBLE_EQ(dragged.canvasTilt, c.expected);
    EXPECT_DOUBLE_EQ(dragged.coverage.centreElevation, 5);
    // The sideways part of the drag still turns the centre: 10 + 4 = 14.
    EXPECT_DOUBLE_EQ(dragged.coverage.centreAzimuth, 14);
  }
}

TEST(PanoramaCentreRulesTest, DragEndRoundsHalvesAwayFromZeroAndFollowingDependsOnTheSpan) {
  // -7.25 lies exactly halfway and goes to -7.3, away from zero. 359.97 rounds up to 360, which is
  // stored as 0.
  const PanoramaCoverage rounded = roundPanoramaCentre({.centreAzimuth = 123.456, .centreElevation = -7.25});
  EXPECT_DOUBLE_EQ(rounded.centreAzimuth, 123.5);
  EXPECT_DOUBLE_EQ(rounded.centreElevation, -7.3);
  EXPECT_DOUBLE_EQ(roundPanoramaCentre({.centreAzimuth = 359.97}).centreAzimuth, 0);

  // The elevation is followed only below 180 degrees of height. A full sphere does not follow it
  // even when its vertical span says 30.
  EXPECT_TRUE(followsCentreElevation({.verticalSpan = 179.9}));
  EXPECT_FALSE(followsCentreElevation({.verticalSpan = 180}));
  EXPECT_FALSE(followsCentreElevation({.verticalSpan = 30, .full360 = true}));
}

TEST(PanoramaCentreRulesTest, SmallInsetChangesAreIgnoredAndShotsAreClamped) {
  // A change of exactly 0.5 in either direction is still ignored; it has to be larger to count.
  EXPECT_FALSE(topInsetChanged(40, 40.5));
  EXPECT_FALSE(topInsetChanged(40, 39.5));
  EXPECT_TRUE(topInsetChanged(40, 40.51));
  EXPECT_TRUE(topInsetChanged(0, 56));

  struct Case {
    int selected;
    int count;
    int shot;
  };
  // Shot numbers run from 1 to the count. An empty row still gives 1, so the lower limit wins over
  // the count of 0.
  for (const Case& c : std::vector<Case>{{0, 5, 1}, {9, 5, 5}, {3, 5, 3}, {4, 0, 1}}) {
    EXPECT_EQ(clampedShotNumber(c.selected, c.count), c.shot) << c.selected << " of " << c.count;
  }
  // The focal length is scaled by 36 over the sensor width: 16 mm on 23.5 mm gives about 24.5 mm,
  // and a width of 36 leaves it unchanged.
  EXPECT_DOUBLE_EQ(equivalentFocalMm(16, 23.5), 36 * 16 / 23.5);
  EXPECT_DOUBLE_EQ(equivalentFocalMm(24, 36), 24);
}

}  // namespace
}  // namespace orvane::viewfinder
