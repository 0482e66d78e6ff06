/*
 * Checks how a canvas is derived from a shot plan and how canvas points and sky directions convert
 * into each other. A canvas takes its sweep, elevation band and centre from the plan, corrected
 * for narrow bands and unsuitable projections. Points are fractions of the canvas with v growing
 * downwards, and either conversion can yield no result, so the tests assert a value before using
 * it where that is in question. Most projections are tested by a round trip plus a few directions
 * known in advance.
 */
#include "planning/photo_calculators/panorama/core/panorama_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

// A plan reduced to what a canvas reads.
PanoramaShotPlan band(double sweep, double bottom, double top, double frameH = 40, double frameV = 40,
                      double centerAz = 0) {
  // The rows stay empty: the canvas is built from the sweep, the band edges, the frame size and
  // the centre. With the default 40 degree frame, a band lower than 40 degrees gets widened.
  PanoramaShotPlan plan;
  plan.horizontalSweep = sweep;
  plan.bottomElevation = bottom;
  plan.topElevation = top;
  plan.frameH = frameH;
  plan.frameV = frameV;
  plan.centerAz = centerAz;
  return plan;
}

// The band grows by half a frame each way, so 0..0 becomes -20..20. For the narrow plan 80 + 15
// would be 95, which is cut to 90.
TEST(PanoramaCanvas, ASingleRowBandIsWidenedToOneFrame) {
  const PanoramaCanvas c = PanoramaCanvas::forPlan(band(180, 0, 0), PanoramaCanvasProjection::rectangular, 0);
  EXPECT_EQ(c.bottomElevation, -20);
  EXPECT_EQ(c.topElevation, 20);
  EXPECT_EQ(c.horizontalSweep, 180);
  EXPECT_FALSE(c.planeBounds);
  const PanoramaCanvas narrow = PanoramaCanvas::forPlan(band(10, 80, 80, 30, 30), PanoramaCanvasProjection::rectangular, 0);
  EXPECT_EQ(narrow.horizontalSweep, 30) << "at least one frame wide";
  EXPECT_EQ(narrow.topElevation, 90) << "not above the zenith";
}

// A disc shows all azimuths round its middle, so a 200 degree sweep falls back to rectangular
// instead of failing.
TEST(PanoramaCanvas, CircularProjectionsNeedAFullCircle) {
  EXPECT_EQ(PanoramaCanvas::forPlan(band(200, -30, 30), PanoramaCanvasProjection::littlePlanet, 0).projection,
            PanoramaCanvasProjection::rectangular);
  EXPECT_EQ(PanoramaCanvas::forPlan(band(360, -30, 30), PanoramaCanvasProjection::littlePlanet, 0).projection,
            PanoramaCanvasProjection::littlePlanet);
}

// Discs are square and the stereographic canvas is 2 whatever the band, while the rectangular one
// follows the angles, 360 / 180. A requested tilt of 95 is limited to 80.
TEST(PanoramaCanvas, AspectRatiosAndTilt) {
  EXPECT_EQ(PanoramaCanvas::forPlan(band(360, -90, 90), PanoramaCanvasProjection::fisheye, 0).computeAspectRatio(), 1);
  const PanoramaCanvas stereo = PanoramaCanvas::forPlan(band(360, -90, 90), PanoramaCanvasProjection::stereographic, 95);
  EXPECT_EQ(stereo.computeAspectRatio(), 2);
  EXPECT_EQ(stereo.tilt, 80);
  EXPECT_EQ(PanoramaCanvas::forPlan(band(360, -90, 90), PanoramaCanvasProjection::rectangular, 0).computeAspectRatio(),
            2);
  const PanoramaCanvas mercator = PanoramaCanvas::forPlan(band(120, -30, 30), PanoramaCanvasProjection::mercator, 30);
  ASSERT_TRUE(mercator.planeBounds);
  EXPECT_EQ(mercator.tilt, 0) << "map projections keep no tilt";
  EXPECT_NEAR(mercator.planeBounds->maxX, 60 * M_PI / 180, 1e-9);
  // Mercator height is ln(tan(45 + elevation / 2)) in degrees: at 30 this is ln(tan 60), about
  // 0.549, for a plane 2.094 wide and 1.099 high.
  EXPECT_NEAR(mercator.planeBounds->maxY, std::log(std::tan(M_PI / 4 + M_PI / 12)), 1e-9);
  EXPECT_NEAR(mercator.computeAspectRatio(), (120 * M_PI / 180) / (2 * mercator.planeBounds->maxY), 1e-9);
}

TEST(PanoramaCanvas, RectangularRoundTripAndTheEdges) {
  const PanoramaCanvas c = PanoramaCanvas::forPlan(band(180, -30, 30, 40, 40, 100), PanoramaCanvasProjection::rectangular, 0);
  for (const CanvasPoint p : {CanvasPoint{0.1, 0.2}, CanvasPoint{0.5, 0.5}, CanvasPoint{0.93, 0.81}}) {
    const auto angles = directionAtCanvasPoint(c, p);
    ASSERT_TRUE(angles);
    const auto back = pointForDirection(c, angles->azimuth, angles->elevation);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->u, p.u, 1e-12);
    EXPECT_NEAR(back->v, p.v, 1e-12);
  }
  // Azimuth 200 is 100 degrees from the centre, so u is 0.5 + 100 / 180, about 1.06. Callers must
  // check the range themselves in this direction.
  const auto past = pointForDirection(c, 100 + 90 + 10, 0);
  ASSERT_TRUE(past);
  EXPECT_GT(past->u, 1) << "no range check";
  EXPECT_FALSE(directionAtCanvasPoint(c, {1.01, 0.5}));
  EXPECT_FALSE(directionAtCanvasPoint(c, {1.01, 0.5}, true)) << "not even when lenient";

  const PanoramaCanvas full = PanoramaCanvas::forPlan(band(360, -90, 90), PanoramaCanvasProjection::rectangular, 0);
  // Both edges of a full circle are the same azimuth. Wrapping gives +180 rather than -180, so the
  // round trip does not hold at u = 0.
  const auto left = directionAtCanvasPoint(full, {0, 0.5});
  ASSERT_TRUE(left);
  EXPECT_NEAR(pointForDirection(full, left->azimuth, left->elevation)->u, 1, 1e-12) << "the left edge maps back right";
}

// Radius grows linearly from the zenith: with the rim at -30, elevation 30 is 60 of 120 degrees
// out, hence 0.25. The centre azimuth points down and azimuths 90 degrees greater point right.
TEST(PanoramaCanvas, FisheyeHasTheZenithInTheMiddle) {
  const PanoramaCanvas c = PanoramaCanvas::forPlan(band(360, -30, 90, 40, 40, 45), PanoramaCanvasProjection::fisheye, 0);
  EXPECT_NEAR(directionAtCanvasPoint(c, {0.5, 0.5})->elevation, 90, 1e-12);
  const auto bottom = directionAtCanvasPoint(c, {0.5, 1});
  ASSERT_TRUE(bottom);
  EXPECT_NEAR(bottom->azimuth, 45, 1e-9);
  EXPECT_NEAR(bottom->elevation, -30, 1e-9);
  // This point has radius 0.6, past the rim at 0.5; the lenient flag lets it through, unlike on
  // the rectangular canvas.
  EXPECT_FALSE(directionAtCanvasPoint(c, {0.5, 1.1}));
  EXPECT_TRUE(directionAtCanvasPoint(c, {0.5, 1.1}, true));
  const auto back = pointForDirection(c, 45 + 90, 30);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->u, 0.5 + 0.25, 1e-12);
  EXPECT_NEAR(back->v, 0.5, 1e-12);
}

// Here the centre azimuth points up, the opposite of the fisheye. The rim stays at 40 although the
// band reaches 70, and directions close to the zenith map to no point at all.
TEST(PanoramaCanvas, LittlePlanetHasTheNadirInTheMiddle) {
  const PanoramaCanvas c = PanoramaCanvas::forPlan(band(360, -90, 70), PanoramaCanvasProjection::littlePlanet, 0);
  EXPECT_NEAR(directionAtCanvasPoint(c, {0.5, 0.5})->elevation, -90, 1e-9);
  EXPECT_NEAR(directionAtCanvasPoint(c, {0.5, 0})->elevation, 40, 1e-9) << "the rim is the 40 degree edge";
  EXPECT_NEAR(directionAtCanvasPoint(c, {0.5, 0})->azimuth, 0, 1e-9) << "the centre azimuth at the top";
  EXPECT_FALSE(pointForDirection(c, 0, 89.5));
  const auto rim = pointForDirection(c, 0, 40);
  ASSERT_TRUE(rim);
  EXPECT_NEAR(rim->v, 0, 1e-12);
}

// Half of 360 would be 180 degrees, where the stereographic projection runs to infinity, so the
// limit of 150 sets the right edge. The tilt is the elevation seen in the middle.
TEST(PanoramaCanvas, StereographicUsesAtMostAHalfSpanOf150) {
  const PanoramaCanvas c = PanoramaCanvas::forPlan(band(360, -90, 90), PanoramaCanvasProjection::stereographic, 0);
  const auto edge = directionAtCanvasPoint(c, {1, 0.5});
  ASSERT_TRUE(edge);
  EXPECT_NEAR(edge->azimuth, 150, 1e-9);
  EXPECT_NEAR(edge->elevation, 0, 1e-9);
  const PanoramaCanvas tilted = PanoramaCanvas::forPlan(band(360, -90, 90), PanoramaCanvasProjection::stereographic, 30);
  EXPECT_NEAR(directionAtCanvasPoint(tilted, {0.5, 0.5})->elevation, 30, 1e-9);
  for (const CanvasPoint p : {CanvasPoint{0.2, 0.3}, CanvasPoint{0.7, 0.9}}) {
    const auto a = directionAtCanvasPoint(tilted, p);
    const auto back = pointForDirection(tilted, a->azimuth, a->elevation);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->u, p.u, 1e-9);
    EXPECT_NEAR(back->v, p.v, 1e-9);
  }
}

TEST(PanoramaCanvas, MapProjectionsRoundTripThroughTheirPlane) {
  // This relies on the enum keeping the plane-based projections from value 4 upwards. The band's
  // corners, 70 degrees across and 40 up, are about 74.8 degrees from the axis, just inside the
  // rectilinear limit of 75; a wider band would cross it.
  for (int i = 4; i < kPanoramaCanvasProjectionCount; ++i) {
    const auto projection = static_cast<PanoramaCanvasProjection>(i);
    const PanoramaCanvas c = PanoramaCanvas::forPlan(band(140, -40, 40, 40, 40, 30), projection, 0);
    ASSERT_TRUE(c.planeBounds) << i;
    for (const CanvasPoint p : {CanvasPoint{0.5, 0.5}, CanvasPoint{0.3, 0.6}, CanvasPoint{0.8, 0.25}}) {
      const auto a = directionAtCanvasPoint(c, p);
      ASSERT_TRUE(a) << i;
      const auto back = pointForDirection(c, a->azimuth, a->elevation);
      ASSERT_TRUE(back) << i;
      EXPECT_NEAR(back->u, p.u, 1e-9) << i;
      EXPECT_NEAR(back->v, p.v, 1e-9) << i;
    }
    EXPECT_NEAR(directionAtCanvasPoint(c, {0.5, 0.5})->azimuth, 30, 1e-9) << i;
    EXPECT_FALSE(directionAtCanvasPoint(c, {1.2, 0.5})) << i;
  }
}

TEST(PanoramaCanvas, UnmappableMapCanvasFallsBackToFixedBounds) {
  // A rectilinear canvas whose band lies wholly beyond 75 degrees from its axis.
  const PanoramaCanvas c = PanoramaCanvas::forPlan(band(10, 80, 90, 5, 5), PanoramaCanvasProjection::rectilinear, 0);
  // The fixed bounds are 2 wide and 1 high, so the aspect ratio stays usable even though no
  // direction in the band maps.
  ASSERT_TRUE(c.planeBounds);
  EXPECT_EQ(*c.planeBounds, (CanvasPlaneBounds{-1, -0.5, 1, 0.5}));
  EXPECT_EQ(c.computeAspectRatio(), 2);
}

TEST(PanoramaCanvas, EqualityAndShotPosition) {
  const PanoramaCanvas a = PanoramaCanvas::forPlan(band(180, -10, 10), PanoramaCanvasProjection::rectangular, 0);
  PanoramaCanvas b = a;
  EXPECT_EQ(a, b);
  b.tilt = 1;
  EXPECT_NE(a, b);
  PanoramaShot shot;
  shot.yaw = 350;
  shot.pitch = -60;
  const auto pos = shotCanvasPosition(a, shot, 400, 100);
  ASSERT_TRUE(pos);
  // Yaw 350 wraps to 10 degrees left of the centre, 80 of 180 degrees from the left edge, or about
  // 178 pixels. The result is in pixels, not fractions.
  EXPECT_NEAR(pos->u, 400 * (80.0 / 180), 1e-9);
  EXPECT_EQ(pos->v, 100) << "clamped to the canvas";
  // The wrapped range includes +180 but not -180.
  EXPECT_EQ(wrapAngle180(540), 180);
  EXPECT_EQ(wrapAngle180(-190), 170);
}

}  // namespace
}  // namespace orvane::planning
