#include "viewfinder/painter/core/label_footprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(LabelFootprint, TurnedBoxLiftsItsRightEnd) {
  const LabelFootprint f = rotatedLabelFootprint({100, 100}, 60, 20);
  // The top-right corner lies right of and above the origin.
  EXPECT_GT(f.corners[1].x, 100);
  EXPECT_LT(f.corners[1].y, 100);
  EXPECT_NEAR(f.corners[1].y, 100 + (60 + 1.5) * std::sin(kLabelAngle) + (-1.5) * std::cos(kLabelAngle), 1e-9);
  EXPECT_LE(f.bounds.top, f.corners[1].y);
  EXPECT_NEAR(labelRise(60, 20),
              std::min(60 * std::sin(kLabelAngle), 60 * std::sin(kLabelAngle) + 20 * std::cos(kLabelAngle)), 1e-12);
}

TEST(LabelFootprint, OverlapNeedsMoreThanTouchingBoxes) {
  const LabelFootprint placed = rotatedLabelFootprint({100, 100}, 80, 20);
  struct Case {
    const char* name;
    LabelFootprint candidate;
    bool overlaps;
  };
  const Case cases[] = {
      {"same place", rotatedLabelFootprint({100, 100}, 80, 20), true},
      {"far away", rotatedLabelFootprint({400, 400}, 80, 20), false},
      // Parallel slanted boxes one above the other: their bounding boxes
      // overlap, but the long edges separate them.
      {"parallel, apart", rotatedLabelFootprint({100, 65}, 80, 20), false},
      {"parallel, touching through", rotatedLabelFootprint({100, 90}, 80, 20), true},
      {"upright box under the slant", boxLabelFootprint({100, 130, 120, 150}), false},
      {"upright box on the slant", boxLabelFootprint({120, 70, 140, 90}), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlapsPlacedLabel({placed}, c.candidate), c.overlaps) << c.name;
  }
  EXPECT_FALSE(overlapsPlacedLabel({}, placed));
  // Bounding boxes that only share an edge do not overlap.
  EXPECT_FALSE(overlapsPlacedLabel({boxLabelFootprint({0, 0, 10, 10})}, boxLabelFootprint({10, 0, 20, 10})));
}

// A footprint from its corners, in order around it.
LabelFootprint footprintOf(std::array<common::PlanePoint, 4> corners) {
  LabelFootprint f;
  f.corners = corners;
  f.bounds = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const common::PlanePoint& p : corners) {
    f.bounds.left = std::min(f.bounds.left, p.x);
    f.bounds.top = std::min(f.bounds.top, p.y);
    f.bounds.right = std::max(f.bounds.right, p.x);
    f.bounds.bottom = std::max(f.bounds.bottom, p.y);
  }
  return f;
}

TEST(LabelFootprint, TiltedFootprintsTouchingAlongAnEdgeOverlap) {
  // Two squares turned by 45°, sharing the edge (1, 0)–(0, 1) exactly.
  const LabelFootprint a = footprintOf({{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}});
  const LabelFootprint b = footprintOf({{{1, 0}, {2, 1}, {1, 2}, {0, 1}}});
  EXPECT_TRUE(overlapsPlacedLabel({a}, b));
  EXPECT_TRUE(overlapsPlacedLabel({b}, a));
  EXPECT_FALSE(separatedByEdgesOf(a.corners, b.corners));
  // Moved apart by a hair along the shared edge's normal, they no longer do.
  const LabelFootprint apart = footprintOf({{{1.001, 0.001}, {2.001, 1.001}, {1.001, 2.001}, {0.001, 1.001}}});
  EXPECT_FALSE(overlapsPlacedLabel({a}, apart));
}

TEST(LabelFootprint, EitherFootprintsEdgesMaySeparate) {
  // A square, and a diamond off its corner whose box overlaps the square's:
  // only the diamond's slanted edges separate the two, so both directions of
  // the test are needed whichever footprint was placed first.
  const LabelFootprint square = boxLabelFootprint({0, 0, 10, 10});
  const LabelFootprint diamond = footprintOf({{{13, 9.5}, {16.5, 13}, {13, 16.5}, {9.5, 13}}});
  EXPECT_FALSE(separatedByEdgesOf(square.corners, diamond.corners));
  EXPECT_TRUE(separatedByEdgesOf(diamond.corners, square.corners));
  EXPECT_FALSE(overlapsPlacedLabel({square}, diamond));
  EXPECT_FALSE(overlapsPlacedLabel({diamond}, square));
  // Pushed onto the corner it overlaps.
  const LabelFootprint onCorner = footprintOf({{{10, 6.5}, {13.5, 10}, {10, 13.5}, {6.5, 10}}});
  EXPECT_TRUE(overlapsPlacedLabel({square}, onCorner));
  EXPECT_TRUE(overlapsPlacedLabel({onCorner}, square));
  // Any one overlapping footprint of the list is enough, wherever it stands.
  EXPECT_TRUE(overlapsPlacedLabel({diamond, boxLabelFootprint({40, 40, 50, 50}), onCorner}, square));
}

TEST(LabelFootprint, AnyConvexPolygonCanBeTested) {
  // A triangle against a square: the triangle's hypotenuse separates them.
  const std::vector<common::PlanePoint> triangle{{0, 0}, {4, 0}, {0, 4}};
  const std::vector<common::PlanePoint> square{{3, 3}, {5, 3}, {5, 5}, {3, 5}};
  EXPECT_TRUE(separatedByEdgesOf(triangle, square));
  EXPECT_FALSE(separatedByEdgesOf(square, triangle));
}

TEST(LabelFootprint, StemLengthGrowsWithDistanceWithinBounds) {
  struct Case {
    double metres;
    double stem;
  };
  const Case cases[] = {{0, 92}, {1680, 92}, {4200, 98}, {33600, 168}, {90000, 168}};
  for (const Case& c : cases) EXPECT_NEAR(labelStemLength(c.metres), c.stem, 1e-9) << c.metres;
}

TEST(LabelFootprint, PointsUpTo80PxOutsideTheCanvasAreLabelled) {
  EXPECT_TRUE(isNearCanvas({-80, 10}, 400, 300));
  EXPECT_FALSE(isNearCanvas({-80.5, 10}, 400, 300));
  EXPECT_TRUE(isNearCanvas({480, 380}, 400, 300));
  EXPECT_FALSE(isNearCanvas({200, 380.5}, 400, 300));
}

TEST(LabelFootprint, AnchorStaysBetweenTopMarginAndFoot) {
  const double rise = labelRise(80, 20);
  struct Case {
    const char* name;
    double pointY, stem, margin, height, anchor;
  };
  const Case cases[] = {
      {"free", 300, 100, 10, 400, 200},
      {"held under the margin", 120, 100, 40, 400, 42 - rise},
      {"held above the foot", 600, 100, 0, 400, 382},
      {"canvas too small: the foot wins", 50, 100, 300, 200, 182},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(labelAnchorY(c.pointY, c.stem, c.margin, rise, c.height), c.anchor, 1e-9) << c.name;
  }
}

TEST(LabelFootprint, PeakTextsFollowTheUnitSystem) {
  EXPECT_EQ(peakLabelText("Tödi", 2000, true), "Tödi 6562 ft");
  EXPECT_EQ(peakLabelText("Tödi", 3613.6, false), "Tödi 3614 m");
}

}  // namespace
}  // namespace orvane::viewfinder
