/*
 * Checks the geometry behind dragging a marker and zooming around it, on plain numbers without a
 * map. The sphere formulas carry the quick zoom, which moves the camera target along a fixed
 * bearing from the marker. The safe rectangle carries the external drag steps, which hold the
 * marker inside it and turn the excess into a pan. Snapping is a separate search over screen
 * points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "map/overlays/markers/core/marker_drag_geometry.h"

namespace orvane::map {
namespace {

TEST(MarkerDragGeometry, SphereFormulasRoundTrip) {
  const common::GeoPoint a{47.0, 8.0};
  const common::GeoPoint b{47.2, 8.3};
  const double d = sphereDistance(a, b);
  const double bearing = sphereInitialBearing(a, b);
  // Going the measured distance along the measured bearing must lead back to b; 1e-9 degree is
  // about a tenth of a millimetre on the ground.
  const common::GeoPoint back = sphereDestination(a, d, bearing);
  EXPECT_NEAR(back.latitude, b.latitude, 1e-9);
  EXPECT_NEAR(back.longitude, b.longitude, 1e-9);
  // One degree of latitude on the 6,371,009 m sphere.
  EXPECT_NEAR(sphereDistance({0, 0}, {1, 0}), 111'195.08, 0.01);
  EXPECT_NEAR(sphereInitialBearing({0, 0}, {0, 1}), 90, 1e-9);
}

TEST(MarkerDragGeometry, UserMarkerIds) {
  EXPECT_EQ(userMarkerIdOf("um_42"), "42");
  // The bare prefix gives an empty id, which is different from no id: callers have to test for a
  // value, not for an empty string.
  EXPECT_EQ(userMarkerIdOf("um_"), "");
  EXPECT_FALSE(userMarkerIdOf("home_map_pin_scene"));
  EXPECT_FALSE(userMarkerIdOf("xum_1"));
}

TEST(MarkerDragGeometry, QuickZoomHasADeadZoneAndStaysWithinLimits) {
  const QuickZoomGeometry zoom = makeQuickZoomGeometry(10, {47, 8}, {47.01, 8.02});
  struct Case {
    double accumulated, height;
    std::optional<double> zoom;
  };
  // The first 5 px either way do nothing and are subtracted afterwards. A twelfth of the height is
  // then one zoom level: at 800, 71.6667 - 5 = 66.6667 = 800 / 12; at 400, 38.3333 - 5 = 33.3333 =
  // 400 / 12. Positive travel zooms out, and the result is held between 3 and 21.
  const Case cases[] = {
      {5, 800, std::nullopt},     {-5, 800, std::nullopt}, {0, 800, std::nullopt},
      {71.6667, 800, 9},          {-71.6667, 800, 11},     {71.6667, 0, 9},  // unknown height: 800
      {10'000, 800, 3},           {-10'000, 800, 21},      {38.33333, 400, 9},
  };
  for (const auto& c : cases) {
    const auto camera = quickZoomCamera(zoom, c.accumulated, c.height);
    ASSERT_EQ(camera.has_value(), c.zoom.has_value()) << c.accumulated;
    if (camera) {
      EXPECT_NEAR(camera->zoom, *c.zoom, 1e-4) << c.accumulated;
    }
  }
  // One level out doubles the target's distance from the marker, so the
  // marker keeps its screen point.
  const auto out = quickZoomCamera(zoom, 71.6667, 800);
  EXPECT_NEAR(sphereDistance(zoom.markerPosition, out->target), zoom.distance * 2, 0.05);
  EXPECT_NEAR(sphereInitialBearing(zoom.markerPosition, out->target), zoom.bearing, 1e-6);
}

TEST(MarkerDragGeometry, SnapPicksTheNearestWithinTheThreshold) {
  // A candidate without a screen point cannot be caught.
  const std::vector<SnapCandidate> candidates{
      {"far", "", {}, common::PlanePoint{100, 100}},
      {"hidden", "", {}, std::nullopt},
      {"dot", "Dot", {}, common::PlanePoint{10, 0}},
      {"tie", "", {}, common::PlanePoint{-10, 0}},
  };
  EXPECT_FALSE(nearestSnapCandidate(candidates, {0, 0}, kSnapThreshold)) << "10 px is beyond 9";
  // From x = 1 the dot is exactly 9 px away, so the threshold itself still catches; "tie" is 11 px
  // away.
  EXPECT_EQ(nearestSnapCandidate(candidates, {1, 0}, kSnapThreshold)->id, "dot");
  // Once snapped the catch holds to 13; an earlier candidate wins a tie.
  EXPECT_EQ(nearestSnapCandidate(candidates, {0, 0}, kSnapHoldThreshold)->id, "dot");
  EXPECT_FALSE(nearestSnapCandidate({}, {0, 0}, kSnapHoldThreshold));
}

TEST(MarkerDragGeometry, SafeRectKeepsClearOfTheBottomObstructionWhenItCan) {
  // Right is 400 - 52 = 348 and bottom is 800 - 200 - 52 = 548.
  EXPECT_EQ(externalDragSafeRect(400, 800, 200), (MarkerScreenBox{52, 96, 348, 548}));
  // 800 - 600 - 52 = 148 < 156: the obstruction is ignored.
  EXPECT_EQ(externalDragSafeRect(400, 800, 600), (MarkerScreenBox{52, 96, 348, 748}));
}

TEST(MarkerDragGeometry, ViewTests) {
  MapMarker m;
  m.width = 20;
  m.height = 20;
  struct Case {
    std::optional<common::PlanePoint> point;
    bool overlaps, inView;
  };
  // The 20 px marker at x = -9 reaches 1 px into the view; at -10 it just touches the edge, which
  // is no overlap. For a bare point 0 is inside and 400, the width, is outside. A missing or NaN
  // point fails both tests.
  const Case cases[] = {
      {common::PlanePoint{0, 0}, true, true},      {common::PlanePoint{-9, 5}, true, false},
      {common::PlanePoint{-10, 5}, false, false},  {common::PlanePoint{400, 5}, true, false},
      {common::PlanePoint{NAN, 5}, false, false},  {std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(markerOverlapsView(m, c.point, 400, 800), c.overlaps);
    EXPECT_EQ(pointInView(c.point, 400, 800), c.inView);
  }
}

TEST(MarkerDragGeometry, ExternalStepsClampOncePointerWasInside) {
  MapMarker m;
  // With no obstruction this is 52, 96, 348, 748.
  const MarkerScreenBox safe = externalDragSafeRect(400, 800, 0);
  // Pushing 30 px beyond the right edge holds the marker 52 px from it and pans 30.
  const auto pushed = externalDragStep(m, {300, 400}, {378, 400}, safe, 400, 800);
  EXPECT_EQ(pushed.point, (common::PlanePoint{348, 400}));
  EXPECT_EQ(pushed.pan, (common::PlanePoint{30, 0}));
  // Started outside the safe area and still visible: not clamped.
  const auto outside = externalDragStep(m, {20, 400}, {25, 400}, safe, 400, 800);
  EXPECT_EQ(outside.point, (common::PlanePoint{25, 400}));
  EXPECT_EQ(outside.pan, (common::PlanePoint{0, 0}));
  // Leaving the view from outside the safe area clamps.
  const auto leaving = externalDragStep(m, {20, 400}, {-40, 400}, safe, 400, 800);
  EXPECT_EQ(leaving.point, (common::PlanePoint{52, 400}));
  EXPECT_EQ(leaving.pan, (common::PlanePoint{-92, 0}));
}

}  // namespace
}  // namespace orvane::map
