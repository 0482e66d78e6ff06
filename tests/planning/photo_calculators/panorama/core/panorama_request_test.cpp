/*
 * Checks how settings become a request, which request fields matter to a plan, and how the shot
 * count is estimated and turned into a focal length limit. The estimate works on frame angles,
 * which the tests supply through a function of focal length. The limit is the focal length at
 * which that estimate reaches its maximum, so both are checked against the same lens model.
 */
#include "planning/photo_calculators/panorama/core/panorama_request.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

// Rectilinear angles of a 36 x 24 mm sensor, worked out by hand: 2 atan(side / 2f).
FrameAnglesAt fullFrame(bool portrait) {
  // The flag is captured by value because the function outlives this call. At 24 mm in landscape
  // it gives about 73.7 by 53.1 degrees.
  return [portrait](double f) {
    const auto angle = [f](double side) { return 2 * std::atan(side / (2 * f)) * 180 / M_PI; };
    return portrait ? std::pair{angle(24), angle(36)} : std::pair{angle(36), angle(24)};
  };
}

PanoramaRequest sweep(double h, double v, bool portrait = false) {
  PanoramaRequest r;
  r.horizontalSweep = h;
  r.verticalSweep = v;
  r.portrait = portrait;
  r.overlap = 40;
  return r;
}

TEST(PanoramaRequest, FromSettingsResolvesTheSphereAndTheLens) {
  PanoramaSettings s;
  s.full360 = true;
  s.horizontalSweep = 120;
  s.verticalSweep = 30;
  s.overlap = 25;
  s.clickdegH = 15;
  s.centerAz = 200;
  s.canvasProjection = PanoramaCanvasProjection::fisheye;
  const PanoramaRequest r = PanoramaRequest::fromSettings(s, 35, 4);
  EXPECT_EQ(r.horizontalSweep, 360);
  EXPECT_EQ(r.verticalSweep, 180);
  EXPECT_TRUE(r.isFullSphere());
  EXPECT_EQ(r.focalLength, 35);
  EXPECT_FALSE(r.fisheyeCircle.has_value());
  EXPECT_EQ(r.overlap, 25);
  EXPECT_EQ(r.clickdegH, 15);
  EXPECT_EQ(r.centerAz, 200);
  EXPECT_EQ(r.canvasProjection, PanoramaCanvasProjection::fisheye);
  EXPECT_EQ(r.shotNumber, 4);

  // The same settings are reused: with the full sphere switched off, the stored sweep of 120,
  // ignored above, takes effect again.
  s.full360 = false;
  s.fisheye = true;
  s.fisheyeFocal = 10.5;
  s.fisheyeCircle = 190;
  const PanoramaRequest f = PanoramaRequest::fromSettings(s, 35);
  EXPECT_EQ(f.focalLength, 10.5) << "the given focal length is ignored for a fisheye";
  EXPECT_EQ(f.fisheyeCircle, 190.0);
  EXPECT_EQ(f.horizontalSweep, 120);
  EXPECT_FALSE(f.isFullSphere());
  EXPECT_EQ(f.shotNumber, 1);
}

TEST(PanoramaRequest, ProjectionAndShotNumberDoNotChangeThePlan) {
  const PanoramaRequest a = sweep(180, 0);
  PanoramaRequest b = a;
  b.shotNumber = 7;
  EXPECT_TRUE(PanoramaRequest::samePlanInputs(a, b));
  EXPECT_NE(a, b);
  b = a;
  b.canvasProjection = PanoramaCanvasProjection::mercator;
  EXPECT_TRUE(PanoramaRequest::samePlanInputs(a, b));
  EXPECT_NE(a, b);
  b = a;
  b.horizonElevation = 20;
  EXPECT_FALSE(PanoramaRequest::samePlanInputs(a, b));
  b = a;
  b.fisheyeCircle = 180;
  EXPECT_FALSE(PanoramaRequest::samePlanInputs(a, b));

  const PanoramaPlanKey key{a, 36, 24};
  PanoramaRequest shown = a;
  shown.shotNumber = 3;
  // The key ignores the shot number, as samePlanInputs does, so stepping through shots keeps the
  // same plan; other frame dimensions do not.
  EXPECT_EQ(key, (PanoramaPlanKey{shown, 36, 24}));
  EXPECT_NE(key, (PanoramaPlanKey{a, 23.5, 15.6}));
}

TEST(PanoramaRequest, ShotEstimateAndFocalCapForAFullFrameSensor) {
  struct Case {
    const char* what;
    PanoramaRequest request;
    bool portrait;
    double expectedCap;
  };
  // The caps are where the estimate reaches 300. For 180 by 0 that is 180 columns of 1 degree
  // times 1 / 0.6. Portrait swaps the sides but leaves the sphere's product unchanged, and the 1
  // degree sweep stays under 300 right up to 5000.
  const Case cases[] = {
      {"full sphere, landscape", sweep(360, 180), false, 85.27},
      {"full sphere, portrait", sweep(360, 180, true), true, 85.27},
      {"180 by 0, landscape", sweep(180, 0), false, 1237.5},
      {"1 by 0", sweep(1, 0), false, 5000},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(maxFocalForShotLimit(c.request, fullFrame(c.portrait)), c.expectedCap, 0.05) << c.what;
  }
  const auto [h24, v24] = fullFrame(false)(24);
  // Plain division gives 360 / 44.2 * 180 / 31.9, about 46; the expected value is 2 / pi of that,
  // the mean cosine of elevation, since rows shrink towards the poles.
  EXPECT_NEAR(estimateShotCountForFrame(sweep(360, 180), h24, v24), 29.25, 0.05);
  const auto [h5000, v5000] = fullFrame(false)(5000);
  EXPECT_NEAR(estimateShotCountForFrame(sweep(1, 0), h5000, v5000), 24.5, 0.05);
}

TEST(PanoramaRequest, OverlapAbove90CountsAs90) {
  PanoramaRequest r = sweep(180, 0);
  r.overlap = 95;
  const double at95 = estimateShotCountForFrame(r, 40, 27);
  // At 90 the step is a tenth of a frame, giving 45 * 10 = 450. An uncapped 95 would give 1800,
  // and 100 would leave no step to divide by.
  r.overlap = 90;
  EXPECT_DOUBLE_EQ(at95, estimateShotCountForFrame(r, 40, 27));
  // 180 / (40 * 0.1) columns, one row since the sweep is lower than the frame.
  EXPECT_DOUBLE_EQ(at95, 45.0 * (27 / (27 * 0.1)));
}

}  // namespace
}  // namespace orvane::planning
