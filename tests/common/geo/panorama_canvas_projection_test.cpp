#include "common/geo/panorama_canvas_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::common {
namespace {

using P = PanoramaCanvasProjection;

TEST(PanoramaCanvas, RectilinearAroundTheForwardAxis) {
  const PanoramaFrame frame = PanoramaFrame::fromYawPitch(40, 10);
  const auto centre = projectToCanvasPlane(P::rectilinear, frame.forward, frame);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 0, 1e-12);
  EXPECT_NEAR(centre->y, 0, 1e-12);
  const auto side = projectToCanvasPlane(P::rectilinear, base::LocalVector::fromAzimuthElevation(85, 10),
                                         PanoramaFrame::fromYawPitch(40, 10));
  EXPECT_TRUE(side);
  // 89 degrees off the axis: f = 0.017 < 0.02.
  const PanoramaFrame level = PanoramaFrame::fromYawPitch(0, 0);
  EXPECT_FALSE(projectToCanvasPlane(P::rectilinear, base::LocalVector::fromAzimuthElevation(89, 0), level));
  EXPECT_FALSE(isDirectionDrawable(P::rectilinear, base::LocalVector::fromAzimuthElevation(76, 0), level));
  EXPECT_TRUE(isDirectionDrawable(P::rectilinear, base::LocalVector::fromAzimuthElevation(74, 0), level));
}

TEST(PanoramaCanvas, LimitsOfTheCylindricalFamily) {
  const PanoramaFrame level = PanoramaFrame::fromYawPitch(0, 0);
  const base::LocalVector high = base::LocalVector::fromAzimuthElevation(10, 89.6);
  EXPECT_FALSE(projectToCanvasPlane(P::cylindrical, high, level));
  EXPECT_FALSE(projectToCanvasPlane(P::mercator, high, level));
  const auto ok = projectToCanvasPlane(P::mercator, base::LocalVector::fromAzimuthElevation(30, 45), level);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(ok->x, 30 * M_PI / 180, 1e-12);
  EXPECT_NEAR(ok->y, std::log(std::tan(M_PI / 4 + M_PI / 8)), 1e-12);

  const base::LocalVector behind = base::LocalVector::fromAzimuthElevation(176, 0);
  EXPECT_FALSE(projectToCanvasPlane(P::vedutismo, behind, level));
  EXPECT_FALSE(isDirectionDrawable(P::vedutismo, behind, level));
  EXPECT_FALSE(isDirectionDrawable(P::vedutismo, base::LocalVector::fromAzimuthElevation(120, 0), level));
  EXPECT_TRUE(projectToCanvasPlane(P::vedutismo, base::LocalVector::fromAzimuthElevation(120, 0), level));
}

TEST(PanoramaCanvas, TransverseProjections) {
  const PanoramaFrame level = PanoramaFrame::fromYawPitch(0, 0);
  const base::LocalVector right = base::LocalVector::fromAzimuthElevation(89.6, 0);
  EXPECT_FALSE(projectToCanvasPlane(P::transverseCylindrical, right, level));
  EXPECT_FALSE(projectToCanvasPlane(P::transverseMercator, right, level));
  const auto equirect = projectToCanvasPlane(P::transverseEquirectangular, right, level);
  ASSERT_TRUE(equirect);
  EXPECT_NEAR(equirect->x, 89.6 * M_PI / 180, 1e-9);
  EXPECT_TRUE(projectToCanvasPlane(P::transverseEquirectangular, base::LocalVector::fromAzimuthElevation(180, 0), level));
  EXPECT_FALSE(isDirectionDrawable(P::transverseVedutismo, base::LocalVector::fromAzimuthElevation(60, 0), level));
  EXPECT_TRUE(isDirectionDrawable(P::transverseVedutismo, base::LocalVector::fromAzimuthElevation(50, 0), level));
}

TEST(PanoramaCanvas, DirectlyMappedProjectionsHaveNoPlaneButDrawEverything) {
  const PanoramaFrame level = PanoramaFrame::fromYawPitch(0, 0);
  const base::LocalVector any = base::LocalVector::fromAzimuthElevation(200, -70);
  for (P p : {P::rectangular, P::littlePlanet, P::fisheye, P::stereographic}) {
    EXPECT_FALSE(projectToCanvasPlane(p, any, level));
    EXPECT_TRUE(isDirectionDrawable(p, any, level));
  }
}

TEST(PanoramaCanvas, NonFiniteDirectionIsNotDrawableWhereLimited) {
  const PanoramaFrame level = PanoramaFrame::fromYawPitch(0, 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const base::LocalVector bad{nan, 1, 0};
  for (P p : {P::rectilinear, P::cylindrical, P::mercator, P::vedutismo, P::transverseCylindrical,
              P::transverseMercator, P::transverseVedutismo}) {
    EXPECT_FALSE(isDirectionDrawable(p, bad, level)) << static_cast<int>(p);
    EXPECT_FALSE(projectToCanvasPlane(p, bad, level)) << static_cast<int>(p);
  }
}

}  // namespace
}  // namespace orvane::common
