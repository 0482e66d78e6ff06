#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/player/core/eclipse_frame_scene.h"

namespace orvane::planning {
namespace {

const base::ZonedDateTime kEpoch = base::ZonedDateTime::fromMillisecondsSinceEpoch(0);

TEST(WrapAzimuthDelta, GivesTheSignedShorterDifference) {
  struct Case {
    double x, expected;
  };
  for (const Case c : {Case{0, 0}, Case{180, 180}, Case{181, -179}, Case{-180, 180}, Case{-181, 179}, Case{358, -2},
                       Case{720 + 5, 5}, Case{-2, -2}}) {
    EXPECT_DOUBLE_EQ(wrapAzimuthDelta(c.x), c.expected) << c.x;
  }
}

// An empty horizon is a straight edge at altitude 0: below the centre with
// the body up, above it with the body down (the ground covers the body).
TEST(GroundOutline, AFlatHorizonIsTheAltitudeZeroLine) {
  struct Case {
    double bodyAltitude;
    double expectedTop;
  };
  // 400 x 300: vScale = 0.7 × 300 / 10 = 21 px per degree.
  for (const Case c : {Case{5, 150 + 105}, Case{-3, 150 - 63}, Case{0, 150}, Case{30, 300}, Case{-30, 0}}) {
    const GroundView view{.width = 400, .height = 300, .bodyAltitude = c.bodyAltitude, .bodyAzimuth = 90,
                          .referenceAzimuth = 90, .altitudeWindow = AngleWindow{0, 40}};
    const std::vector<EclipseScenePoint> outline = groundOutline(view, {});
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_DOUBLE_EQ(outline[0].y, c.expectedTop) << c.bodyAltitude;
    EXPECT_DOUBLE_EQ(outline[1].y, c.expectedTop);
    EXPECT_DOUBLE_EQ(outline[0].x, 0);
    EXPECT_DOUBLE_EQ(outline[1].x, 400);
    EXPECT_DOUBLE_EQ(outline[2].y, 300);
  }
}

TEST(GroundOutline, AnAbsentOrNarrowAltitudeWindowKeepsTheScaleBounded) {
  // Without a window: the body's altitude ± 20, so 0.07 × min(w, h) per degree.
  const GroundView none{.width = 400, .height = 300, .bodyAltitude = 2, .bodyAzimuth = 0, .referenceAzimuth = 0};
  EXPECT_DOUBLE_EQ(groundY(none, 0), 150 + 2 * 21);
  // A window narrower than 1 degree scales as 1 degree: 210 px per degree, clamped to the canvas.
  GroundView narrow = none;
  narrow.altitudeWindow = AngleWindow{1.9, 2.1};
  EXPECT_DOUBLE_EQ(groundY(narrow, 1.5), 150 + 0.5 * 210);
  EXPECT_DOUBLE_EQ(groundY(narrow, -5), 300);
}

std::vector<double> horizonWithRidgeAt(int azimuth, double height) {
  std::vector<double> horizon(360, 0.0);
  horizon[static_cast<std::size_t>(azimuth)] = height;
  return horizon;
}

TEST(GroundOutline, TerrainSpansThreeWidthsWithTheBodyAtMidWidth) {
  // Azimuth window 4 degrees wide over 400 px: 100 px per degree.
  const GroundView view{.width = 400, .height = 300, .bodyAltitude = 5, .bodyAzimuth = 181,
                        .referenceAzimuth = 180, .altitudeWindow = AngleWindow{0, 20},
                        .azimuthWindow = AngleWindow{178, 182}};
  const std::vector<EclipseScenePoint> outline = groundOutline(view, horizonWithRidgeAt(181, 4));
  ASSERT_EQ(outline.size(), 183u);
  EXPECT_DOUBLE_EQ(outline.front().y, 300);
  EXPECT_DOUBLE_EQ(outline.back().y, 300);
  EXPECT_DOUBLE_EQ(outline.front().x, outline[1].x);
  EXPECT_DOUBLE_EQ(outline.back().x, outline[181].x);
  // Three visible widths of 4 degrees, shifted so that azimuth 181 lands at x = 200.
  EXPECT_DOUBLE_EQ(outline[1].x, -6 * 100 + 200 - 100);
  EXPECT_DOUBLE_EQ(outline[181].x, 6 * 100 + 200 - 100);
  // The point at azimuth 181 (j = 105: 180 − 6 + 105 / 180 × 12 = 181) is the ridge, 4 degrees up.
  EXPECT_NEAR(outline[1 + 105].x, 200, 1e-9);
  EXPECT_DOUBLE_EQ(outline[1 + 105].y, 150 + (5 - 4) * 21);
  EXPECT_DOUBLE_EQ(outline[1 + 90].y, 150 + 5 * 21);  // azimuth 180: flat
}

// Azimuths either side of north are joined the shorter way: the ground does
// not jump by a whole circle.
TEST(GroundOutline, AzimuthsAcrossNorthAreJoinedTheShorterWay) {
  const GroundView view{.width = 400, .height = 300, .bodyAltitude = 10, .bodyAzimuth = 1,
                        .referenceAzimuth = 359, .altitudeWindow = AngleWindow{0, 20},
                        .azimuthWindow = AngleWindow{357, 363}};
  const std::vector<EclipseScenePoint> outline = groundOutline(view, horizonWithRidgeAt(1, 4));
  // shift = wrap(359 − 1) = −2: the body's azimuth 1 lands at mid-width.
  const double hScale = 400.0 / 6;
  bool ridgeAtCentre = false;
  for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
    if (i > 1) EXPECT_NEAR(outline[i].x - outline[i - 1].x, 3 * 6 * hScale / 180, 1e-9);
    if (std::fabs(outline[i].x - 200) < 1e-6) ridgeAtCentre = outline[i].y < 150 + 10 * 21;
  }
  EXPECT_TRUE(ridgeAtCentre);
}

LunarEclipseFrame lunarFrame(double axisKm, double angle, double distanceKm = 384400) {
  return {.axisDistanceKm = axisKm, .umbraRadiusKm = 4600, .penumbraRadiusKm = 8000, .shadowAngle = angle,
          .moonDistanceKm = distanceKm};
}

TEST(LunarScene, TheShadowSitsOffTheCentreInItsDirection) {
  const LunarEclipseFrame reference = lunarFrame(0, 0);
  // 400 x 300: r = 75 px for the Moon's radius, so one Moon radius of distance is 75 px.
  struct Case {
    double angle;
    double dx, dy;
  };
  for (const Case c : {Case{0, 0, -150}, Case{90, 150, 0}, Case{180, 0, 150}, Case{270, -150, 0}}) {
    const LunarScene scene = lunarScene(400, 300, lunarFrame(2 * kMoonRadiusKm, c.angle), reference);
    EXPECT_DOUBLE_EQ(scene.moon.centre.x, 200);
    EXPECT_DOUBLE_EQ(scene.moon.centre.y, 150);
    EXPECT_DOUBLE_EQ(scene.moon.radius, 75);
    EXPECT_NEAR(scene.umbra.centre.x, 200 + c.dx, 1e-9) << c.angle;
    EXPECT_NEAR(scene.umbra.centre.y, 150 + c.dy, 1e-9) << c.angle;
    EXPECT_NEAR(scene.umbra.radius, 4600 / kMoonRadiusKm * 75, 1e-9);
    EXPECT_NEAR(scene.penumbra.radius, 8000 / kMoonRadiusKm * 75, 1e-9);
  }
  // A nearer Moon than the reference looks larger: the same km cover fewer pixels.
  const LunarScene nearer = lunarScene(400, 300, lunarFrame(0, 0, 384400 / 1.1), reference);
  EXPECT_DOUBLE_EQ(nearer.moon.radius, 75);
  EXPECT_NEAR(nearer.umbra.radius, 4600 / kMoonRadiusKm * 75 * 1.1, 1e-9);
  EXPECT_DOUBLE_EQ(lunarScene(6, 4, reference, reference).moon.radius, 2.5);
}

TEST(SolarScene, TheLargerReferenceDiscFillsAQuarterOfTheShorterSide) {
  const SolarEclipseFrame reference{kEpoch, 0.25, 0.27, 0, 180, 40, 180, 40};
  // Greatest eclipse: both discs centred.
  const SolarScene middle = solarScene(400, 300, reference, reference);
  EXPECT_DOUBLE_EQ(middle.moon.radius, 75);
  EXPECT_DOUBLE_EQ(middle.sun.radius, 0.25 / 0.27 * 75);
  EXPECT_DOUBLE_EQ(middle.moon.centre.x, 200);
  EXPECT_DOUBLE_EQ(middle.moon.centre.y, 150);
  // Moon 0.5 degree further in azimuth (across north) and 0.2 lower.
  const SolarEclipseFrame later{kEpoch, 0.25, 0.27, 0.5, 359.9, 40, 0.4, 39.8};
  const SolarScene scene = solarScene(400, 300, later, reference);
  const double scale = 75 / 0.27;
  EXPECT_NEAR(scene.moon.centre.x, 200 + 0.5 * std::cos(40 * M_PI / 180) * scale, 1e-9);
  EXPECT_NEAR(scene.moon.centre.y, 150 + 0.2 * scale, 1e-9);
  EXPECT_DOUBLE_EQ(scene.sun.centre.x, 200);
  const SolarScene tiny = solarScene(8, 8, reference, reference);
  EXPECT_DOUBLE_EQ(tiny.sun.radius, 3);
  EXPECT_DOUBLE_EQ(tiny.moon.radius, 3);
}

}  // namespace
}  // namespace orvane::planning
