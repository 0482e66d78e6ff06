#include "map/surface/core/screen_polyline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

using common::PlanePoint;

// Zoom 0 and no turn: world pixels are screen pixels from the view's centre.
const MapCamera kFlat{.centre = {128, 128}, .zoom = 0, .rotationDeg = 0};
const MapViewport kView{.width = 256, .height = 256};

TEST(ScreenPolylineTest, MatchesTheCameraTransformPointByPoint) {
  const MapCamera turned{.centre = {100, 50}, .zoom = 3, .rotationDeg = 30};
  const MapViewport view{.width = 800, .height = 600};
  const std::vector<PlanePoint> world = {{100, 50}, {101, 50}, {100.5, 52}, {99, 49}};
  const auto screen = screenPolyline(turned, view, world, false);
  ASSERT_EQ(screen.size(), world.size());
  for (std::size_t i = 0; i < world.size(); ++i) {
    const PlanePoint expected = worldToScreen(turned, view, world[i]);
    EXPECT_NEAR(screen[i].x, expected.x, 1e-9) << i;
    EXPECT_NEAR(screen[i].y, expected.y, 1e-9) << i;
  }
}

TEST(ScreenPolylineTest, SkipsPointsWithinHalfAPixelOfTheLastDrawn) {
  // Steps of 0.2 px: each point within half a pixel of the last drawn is
  // skipped (straight runs are kept here to show each step).
  std::vector<PlanePoint> world;
  for (int i = 0; i <= 10; ++i) world.push_back({128 + 0.2 * i, 128});
  const auto screen = screenPolyline(kFlat, kView, world, false, kPolylineThinningPixels, 0);
  std::vector<double> xs;
  for (const auto& p : screen) xs.push_back(p.x - 128);
  ASSERT_EQ(xs.size(), 5u);
  const double expected[] = {0, 0.6, 1.2, 1.8, 2.0};  // the end is kept
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-9) << i;

  // Half a pixel exactly is drawn; just under is not.
  EXPECT_EQ(screenPolyline(kFlat, kView, {{128, 128}, {128.5, 128}, {129, 128}}, false, 0.5, 0).size(), 3u);
  EXPECT_EQ(screenPolyline(kFlat, kView, {{128, 128}, {128.49, 128}, {128.98, 128}}, false, 0.5, 0).size(), 2u);
  // A line that never leaves its first half pixel is one point.
  EXPECT_EQ(screenPolyline(kFlat, kView, {{128, 128}, {128, 128}}, false).size(), 1u);
  EXPECT_TRUE(screenPolyline(kFlat, kView, {}, false).empty());
}

TEST(ScreenPolylineTest, PointsOnAStraightStrokeAreDropped) {
  struct Case {
    const char* what;
    std::vector<PlanePoint> points;
    std::size_t kept;
  };
  const Case cases[] = {
      {"two points stay", {{0, 0}, {10, 0}}, 2},
      {"on the stroke", {{0, 0}, {3, 0}, {7, 0}, {10, 0}}, 2},
      {"just inside a quarter pixel", {{0, 0}, {5, 0.24}, {10, 0}}, 2},
      {"just outside a quarter pixel", {{0, 0}, {5, 0.26}, {10, 0}}, 3},
      {"a corner and a run after it", {{0, 0}, {10, 0}, {10, 4}, {10, 8}, {10, 10}}, 3},
      {"past the end of the stroke", {{0, 0}, {12, 0}, {10, 0}}, 3},
  };
  for (const Case& c : cases) {
    const auto out = withoutStraightRuns(c.points, kPolylineDeviationPixels);
    ASSERT_EQ(out.size(), c.kept) << c.what;
    EXPECT_EQ(out.front(), c.points.front()) << c.what;
    EXPECT_EQ(out.back(), c.points.back()) << c.what;
  }
  // A dense arc keeps far fewer points, none farther than the tolerance off.
  std::vector<PlanePoint> arc;
  for (int i = 0; i <= 1000; ++i) arc.push_back({128 + 100 * std::cos(i * 0.001), 128 + 100 * std::sin(i * 0.001)});
  const auto screen = screenPolyline(kFlat, kView, arc, false);
  EXPECT_LT(screen.size(), 40u);
  EXPECT_GT(screen.size(), 2u);
}

TEST(ScreenPolylineTest, OnAWrappingMapEachPointTakesTheWorldCopyNearestTheCentre) {
  const MapCamera nearEdge{.centre = {250, 128}, .zoom = 0, .rotationDeg = 0};
  const std::vector<PlanePoint> world = {{254, 128}, {2, 128}};
  const auto wrapped = screenPolyline(nearEdge, kView, world, true);
  ASSERT_EQ(wrapped.size(), 2u);
  EXPECT_DOUBLE_EQ(wrapped[0].x, 128 + 4);
  EXPECT_DOUBLE_EQ(wrapped[1].x, 128 + 8) << "across the edge, not back over the world";
  const auto flat = screenPolyline(nearEdge, kView, world, false);
  EXPECT_DOUBLE_EQ(flat[1].x, 128 - 248);
}

}  // namespace
}  // namespace orvane::map
