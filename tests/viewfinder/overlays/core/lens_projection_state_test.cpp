/*
 * Checks the two steps that put sky directions on the viewfinder: view state, field sizes and
 * pointing are gathered into a LensProjectionState, then projectSkyToScreen uses that state to
 * turn an azimuth and altitude into a pixel. The lens profile decides between the straight-line
 * and the fisheye mapping, and with it which directions have a pixel at all. A returned point may
 * lie outside the canvas.
 */
#include "viewfinder/overlays/core/lens_projection_state.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

// The projection named in an invalid profile is ignored: the second row names the fisheye and
// still yields rectilinear.
TEST(LensProjectionState, ProjectionComesFromAValidProfileOnly) {
  struct Case {
    LensProfile profile;
    LensProjection expected;
  };
  const Case cases[] = {
      {{true, LensProjection::fisheyeEquidistant}, LensProjection::fisheyeEquidistant},
      {{false, LensProjection::fisheyeEquidistant}, LensProjection::rectilinear},
      {{true, LensProjection::rectilinear}, LensProjection::rectilinear},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(currentLensProjection({.lensProfile = c.profile}), c.expected);
  }
}

TEST(LensProjectionState, CopiesTheViewAndFlagsTooWideRectilinearViews) {
  const ViewfinderViewState view{.roll = -7, .fieldOfView = 60, .carried = {1.5, -2}};
  const LensProjectionState state = buildLensProjection(view, {64, 48}, 135, 20);
  const LensProjectionState expected{.projection = LensProjection::rectilinear,
                                     .horizontalFov = 64,
                                     .verticalFov = 48,
                                     .heading = 135,
                                     .altitude = 20,
                                     .roll = -7,
                                     .carried = {1.5, -2},
                                     .tooWide = false};
  EXPECT_EQ(state, expected);

  struct Case {
    double fieldOfView;
    bool fisheye, tooWide;
  };
  // The limit is inclusive and applies to rectilinear views: 200 passes and 200.5 is flagged,
  // while a valid fisheye profile at 250 is not. With the flag false the profile is invalid, so
  // its fisheye entry falls back to rectilinear.
  const Case cases[] = {{200, false, false}, {200.5, false, true}, {250, true, false}};
  for (const Case& c : cases) {
    const ViewfinderViewState wide{.fieldOfView = c.fieldOfView,
                                   .lensProfile = {c.fisheye, LensProjection::fisheyeEquidistant}};
    EXPECT_EQ(buildLensProjection(wide, {}, 0, 0).tooWide, c.tooWide) << c.fieldOfView;
  }
}

TEST(LensProjectionState, ProjectsSkyDirectionsOntoTheView) {
  // A 90° vertical field on 400 × 200: the focal scale is 100 px; the
  // fisheye scale 200 px / 90°.
  const LensProjectionState straight{.verticalFov = 90, .heading = 90, .altitude = 0};
  LensProjectionState fisheye = straight;
  fisheye.projection = LensProjection::fisheyeEquidistant;
  LensProjectionState rolled = straight;
  rolled.roll = 90;
  struct Case {
    const char* what;
    const LensProjectionState* state;
    double azimuth, altitude;
    bool visible;
    double x, y;
  };
  // At 45° off the axis both mappings give 100 px, as 100 × tan 45° and as 45 × 200 / 90, so the
  // rows further out tell them apart. The fisheye at 178° lands near x = 595.6, past the 400 px
  // width, and still counts as visible.
  const Case cases[] = {
      {"centre", &straight, 90, 0, true, 200, 100},
      {"45° right", &straight, 135, 0, true, 300, 100},
      {"45° up", &straight, 90, 45, true, 200, 0},
      {"behind", &straight, 270, 0, false, 0, 0},
      {"just past 89°", &straight, 179.5, 0, false, 0, 0},
      {"fisheye 45° right", &fisheye, 135, 0, true, 300, 100},
      {"fisheye 90° up", &fisheye, 90, 90, true, 200, -100},
      {"fisheye 178° off", &fisheye, 268, 0, true, 200 + 178 * 200.0 / 90, 100},
      {"fisheye behind", &fisheye, 270, 0, false, 0, 0},
      // With the camera turned clockwise, what lies up in the sky shows to the
      // left.
      {"rolled 45° up", &rolled, 90, 45, true, 100, 100},
  };
  for (const Case& c : cases) {
    const auto point = projectSkyToScreen(*c.state, 400, 200, c.azimuth, c.altitude);
    // Stops at a mismatch, so an empty point is not dereferenced below.
    ASSERT_EQ(point.has_value(), c.visible) << c.what;
    if (!point) continue;
    EXPECT_NEAR(point->x, c.x, 1e-9) << c.what;
    EXPECT_NEAR(point->y, c.y, 1e-9) << c.what;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
