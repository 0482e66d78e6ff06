// The corners of a section in the sky around a body and the disc-against-hull test.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_sky_hull.h"
#include "aerospace/corridors/core/corridor_test_support.h"

namespace orvane::aerospace {
namespace {

std::vector<CorridorSkyOffset> square(double cx, double cy, double half) {
  return {{cx - half, cy - half}, {cx + half, cy - half}, {cx + half, cy + half}, {cx - half, cy + half}};
}

TEST(DiscTouchesHull, DecidesByContainmentOrEdgeDistance) {
  struct Row {
    const char* what;
    std::vector<CorridorSkyOffset> corners;
    double radius;
    bool touches;
  };
  // The edge rows use a square of half width 1 centred at x = 1.5, so its near edge lies at x =
  // 0.5: a radius equal to that distance touches, 0.4999 does not. In the corner rows the nearest
  // corner is (0.2, 0.2), about 0.2828 from the origin, so 0.283 reaches it and 0.282 does not. A
  // lone corner has neither area nor edge, so it gives false even on the origin.
  const Row rows[] = {
      {"origin inside", square(0.1, -0.2, 1), 0.01, true},
      {"edge exactly at the radius", square(1.5, 0, 1), 0.5, true},
      {"edge just beyond the radius", square(1.5, 0, 1), 0.4999, false},
      {"far to the left", square(-5, 0, 1), 0.27, false},
      {"corner nearest", square(1.2, 1.2, 1), 0.283, true},
      {"corner out of reach", square(1.2, 1.2, 1), 0.282, false},
      // Repeated and collinear corners reduce to a segment, which only the edge distance can reach.
      {"segment through the disc", {{-1, 0.1}, {1, 0.1}, {0, 0.1}, {1, 0.1}}, 0.2, true},
      {"segment beside the disc", {{-1, 0.3}, {1, 0.3}, {0, 0.3}}, 0.2, false},
      {"one corner on the origin", {{0, 0}}, 0.27, false},
      {"no corners", {}, 0.27, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(discTouchesHull(row.corners, row.radius), row.touches) << row.what;
  }
}

TEST(DiscTouchesHull, CornerOrderDoesNotMatter) {
  // The points are listed out of order, so joining them as given would make a self-crossing
  // outline. The origin lies about half a unit inside the hull, far more than the 0.01 radius, so
  // containment has to give the answer.
  std::vector<CorridorSkyOffset> corners{{0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}, {0, 0.6}, {0.1, -0.7},
                                 {-0.6, 0}, {0.6, 0.1}};
  for (int shift = 0; shift < 8; ++shift) {
    std::rotate(corners.begin(), corners.begin() + 1, corners.end());
    EXPECT_TRUE(discTouchesHull(corners, 0.01));
  }
}

CorridorSection northSection() { return testing::eastboundSectionNorthOfOrigin(); }

TEST(SegmentSkyCorners, CornersLieAroundTheBodyPointedAtTheSection) {
  const CorridorSection s = northSection();
  const auto sights = sectionCornerSights(s, 0, 0, 0);
  // Left of an eastbound track is north: the left edge lies farther away, so it stands lower.
  EXPECT_LT(sights[0].elevation, sights[2].elevation);
  EXPECT_LT(sights[0].elevation, sights[1].elevation);
  EXPECT_NEAR(sights[0].bearingDegrees, 0, 1e-6);

  // Sights hold radians while segmentSkyCorners takes degrees. The mean of the four elevations
  // points the body into the section, so low corners fall below it and high ones above.
  const double middleElevation =
      (sights[0].elevation + sights[1].elevation + sights[2].elevation + sights[3].elevation) / 4 * 180 /
      std::numbers::pi;
  const auto corners = segmentSkyCorners(s, 0, 0, 0, 0, middleElevation);
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_LT(corners[0].y, 0);  // left low
  EXPECT_GT(corners[3].y, 0);  // right high
  for (const CorridorSkyOffset& corner : corners) EXPECT_NEAR(corner.x, 0, 1e-9);

  // A body at the section's own corner sees that corner at its centre.
  const double elevation = sights[2].elevation * 180 / std::numbers::pi;
  const auto atCorner = skyOffsetOf(sights[2], sights[2].bearingDegrees, elevation);
  ASSERT_TRUE(atCorner);
  EXPECT_NEAR(atCorner->x, 0, 1e-9);
  EXPECT_NEAR(atCorner->y, 0, 1e-9);
}

TEST(SegmentSkyCorners, CornersMoreThan90DegreesFromTheBodyAreLeftOut) {
  const CorridorSection s = northSection();
  // The section stands in the north at roughly 23 to 33 degrees. From a body on the horizon it is
  // under 90 degrees away at azimuth 85 and over 90 at azimuth 180.
  EXPECT_TRUE(segmentSkyCorners(s, 0, 0, 0, 180, 0).empty());
  EXPECT_EQ(segmentSkyCorners(s, 0, 0, 0, 85, 0).size(), 4u);
  EXPECT_TRUE(segmentSkyCorners(s, 0, 0, 0, 100, -45).empty());
}

TEST(SegmentSkyCorners, AnObserverAboveTheLowAltitudeSeesThoseCornersBelowTheHorizon) {
  const CorridorSection s = northSection();
  // 30,000 ft is 9144 m, so this observer at 9244 m is 100 m above the low edge and about 2950 m
  // below the high one.
  const auto high = sectionCornerSights(s, 0, 0, 30000 * 0.3048 + 100);
  EXPECT_LT(high[0].elevation, 0);
  EXPECT_GT(high[1].elevation, 0);
}

}  // namespace
}  // namespace orvane::aerospace
