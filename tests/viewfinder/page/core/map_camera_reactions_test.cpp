#include "viewfinder/page/core/map_camera_reactions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(MapCameraReactions, TheDirectionTurnIsTheShortWayRound) {
  struct Case {
    double direction, yaw, turn;
  };
  const Case cases[] = {
      {0.5, 0.2, 0.3},
      {0.2, 0.5, -0.3},
      // Across north, both ways.
      {0.1, 2 * kPi - 0.1, 0.2},
      {2 * kPi - 0.1, 0.1, -0.2},
      // A yaw outside one turn is the same direction.
      {0.3, 0.3 + 4 * kPi, 0},
      // Half a turn is counted backwards.
      {kPi, 0, -kPi},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(directionTurn(c.direction, c.yaw), c.turn, 1e-12) << c.direction << " from " << c.yaw;
  }
}

TEST(MapCameraReactions, TheMapPitchIsHeldToWhatTheViewMayTake) {
  struct Case {
    double pitch;
    bool aerial;
    ViewfinderProjection projection;
    double expected;
  };
  const Case cases[] = {
      {-0.69, false, ViewfinderProjection::rectilinear, -0.69},
      {-0.71, false, ViewfinderProjection::rectilinear, -0.7},
      {-1.2, false, ViewfinderProjection::fisheye, -0.7},
      // Straight down in aerial mode and on the full sphere.
      {-1.2, true, ViewfinderProjection::rectilinear, -1.2},
      {-1.2, false, ViewfinderProjection::sphere360, -1.2},
      {-2.0, true, ViewfinderProjection::rectilinear, -kPi / 2},
      {1.7, false, ViewfinderProjection::rectilinear, kPi / 2},
      {0.3, false, ViewfinderProjection::rectilinear, 0.3},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(mapPitchForView(c.pitch, c.aerial, c.projection), c.expected) << c.pitch;
  }
}

TEST(MapCameraReactions, TheMapFocalLengthGivesTheViewWithinTheLensLimits) {
  // The 24 mm side of a full frame; references worked from atan by hand.
  struct Case {
    double focalMm, fieldOfView;
  };
  const Case cases[] = {
      {50, 0.4710900},       // 2 atan(0.24)
      {6, 2.2142974},        // 2 atan(2), just inside the widest
      {5, 2.3051440},        // wider than 2 atan(2.25) (132.08°): held there
      {2999, 0.0080026},     // just inside the 3000 mm limit
      {3001, 0.0079999573},  // 2 atan(0.004), the 3000 mm view
      {20000, 0.0079999573},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(mapFocalFieldOfView(c.focalMm, 24), c.fieldOfView, 2e-7) << c.focalMm;
  }
}

TEST(MapCameraReactions, ARectilinearLensOf200MillimetresOrMoreIsTelephoto) {
  const auto view = [](double focalMm) { return 2 * std::atan(24 / (2 * focalMm)); };
  EXPECT_TRUE(isTelephotoView(ViewfinderProjection::rectilinear, view(200.001), 24));
  EXPECT_FALSE(isTelephotoView(ViewfinderProjection::rectilinear, view(199.999), 24));
  EXPECT_TRUE(isTelephotoView(ViewfinderProjection::rectilinear, view(600), 24));
  // The angular projections are never telephoto, however narrow.
  EXPECT_FALSE(isTelephotoView(ViewfinderProjection::fisheye, view(600), 24));
  EXPECT_FALSE(isTelephotoView(ViewfinderProjection::sphere360, view(600), 24));
}

TEST(MapCameraReactions, OnlyAShownStreetViewTurnsItselfAndPicturesKeepTheirView) {
  struct Case {
    ViewfinderBackground background;
    bool streetViewShown;
    ViewTurnRoute mapDirection, aimRequest;
  };
  using enum ViewTurnRoute;
  const Case cases[] = {
      {ViewfinderBackground::streetView, true, turnBackground, turnBackground},
      {ViewfinderBackground::streetView, false, turnView, turnView},
      {ViewfinderBackground::synthetic, false, turnView, turnView},
      {ViewfinderBackground::google3dTiles, false, turnView, turnView},
      {ViewfinderBackground::picture, false, keep, keep},
      // The live camera keeps the map's direction; an aim turns the sky over it.
      {ViewfinderBackground::camera, false, keep, turnView},
  };
  for (const Case& c : cases) {
    const std::string_view name = viewfinderBackgroundName(c.background);
    EXPECT_EQ(mapDirectionRoute(c.background, c.streetViewShown), c.mapDirection) << name;
    EXPECT_EQ(aimRequestRoute(c.background, c.streetViewShown), c.aimRequest) << name;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
