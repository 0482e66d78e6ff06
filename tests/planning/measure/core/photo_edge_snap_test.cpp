#include "planning/measure/core/photo_edge_snap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "planning/measure/core/photo_canvas.h"

namespace orvane::planning {
namespace {

using namespace orvane::planning::testing;  // the drawn photos

// A snapped x lies on a step between columns `edge − 1` and `edge` when it is
// within half a pixel of the boundary between their centres.
void expectOnVerticalEdge(const PhotoEdgeMap& map, ImageFraction p, int edge, const std::string& what) {
  EXPECT_NEAR(p.x * map.width, edge - 0.5, 0.5 + 1e-9) << what;
}

TEST(PhotoEdgeSnapTest, ParabolaPeakOffset) {
  const struct {
    double a, b, c, offset;
  } cases[] = {
      {0, 1, 0, 0},           // symmetric
      {0.5, 1, 0, -1.0 / 6},  // leans towards a
      {0, 1, 0.5, 1.0 / 6},
      {1, 1, 0, -0.5},
      {1, 2, 3, 0},           // on a line: no peak
      {3, 2, 0, 0},           // peak 1.5 steps away: too far
      {2, 2, 2, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(parabolaPeakOffset(c.a, c.b, c.c), c.offset) << c.a << "," << c.b << "," << c.c;
  }
}

TEST(PhotoEdgeSnapTest, SnapsToTheWallWithinTheReachOnEitherSide) {
  // The reach is 3 % of 400 = 12 pixels; the wall's step lies between
  // columns 149 and 150, whose gradients are the strongest.
  const PhotoEdgeMap map = testing::buildingAgainstSky().edgeMap();
  const double row = 150.0 / kSceneHeight;
  const struct {
    double startColumn;
    bool snaps;
  } cases[] = {
      {140, true}, {137, true}, {136, false}, {120, false},  // from the sky
      {158, true}, {162, true}, {163, false}, {180, false},  // from inside
      {149.5, true},
  };
  for (const auto& c : cases) {
    for (const ImageFraction direction : {ImageFraction{1, 0}, ImageFraction{-1, 0}, ImageFraction{0.3, 0}}) {
      const ImageFraction start{c.startColumn / kSceneWidth, row};
      const ImageFraction snapped = snapToEdge(map, start, direction);
      const std::string what = std::to_string(c.startColumn) + " along " + std::to_string(direction.x);
      if (c.snaps) {
        expectOnVerticalEdge(map, snapped, kBuildingLeft, what);
        EXPECT_DOUBLE_EQ(snapped.y, row) << what;
      } else {
        EXPECT_EQ(snapped, start) << what;
      }
    }
  }
}

TEST(PhotoEdgeSnapTest, TheStrongestEdgeWinsAndOfEqualOnesTheNearest) {
  // A bright stripe over columns 100..109: two equally strong edges.
  PhotoCanvas stripe(200, 100, 0);
  stripe.fill(100, 0, 110, 100, 255);
  // The same stripe with a fainter right side (grey 128 beyond it).
  PhotoCanvas fainter = stripe;
  fainter.fill(110, 0, 200, 100, 128);
  const struct {
    const PhotoCanvas* canvas;
    double startColumn;
    ImageFraction direction;
    int edge;
  } cases[] = {
      {&stripe, 103, {1, 0}, 100},  {&stripe, 103, {-1, 0}, 100},
      {&stripe, 106.5, {1, 0}, 110}, {&stripe, 106.5, {-1, 0}, 110},
      {&fainter, 105.5, {1, 0}, 100}, {&fainter, 105.5, {-1, 0}, 100},
  };
  for (const auto& c : cases) {
    const PhotoEdgeMap map = c.canvas->edgeMap();
    const ImageFraction snapped = snapToEdge(map, {c.startColumn / 200, 0.5}, c.direction);
    expectOnVerticalEdge(map, snapped, c.edge, std::to_string(c.startColumn) + " along " + std::to_string(c.direction.x));
  }
}

TEST(PhotoEdgeSnapTest, WeakEdgesBelowATenthOfTheStrongestAreIgnored) {
  // A full step (strength 1) elsewhere sets the scale; a step of 25 grey
  // levels has strength 100 / 1020 < 0.1, one of 26 has 104 / 1020.
  const struct {
    int step;
    bool snaps;
  } cases[] = {{25, false}, {26, true}};
  for (const auto& c : cases) {
    PhotoCanvas canvas(200, 100, 0);
    canvas.fill(150, 0, 200, 100, 255);
    canvas.fill(50, 0, 100, 100, static_cast<std::uint8_t>(c.step));
    const PhotoEdgeMap map = canvas.edgeMap();
    const ImageFraction start{47.0 / 200, 0.5};
    const ImageFraction snapped = snapToEdge(map, start, {1, 0});
    if (c.snaps) {
      expectOnVerticalEdge(map, snapped, 50, std::to_string(c.step));
    } else {
      EXPECT_EQ(snapped, start) << c.step;
    }
  }
}

TEST(PhotoEdgeSnapTest, PointsStayPutWithoutAUsableSearch) {
  const PhotoEdgeMap building = testing::buildingAgainstSky().edgeMap();
  const ImageFraction onWall{149.0 / kSceneWidth, 0.5};
  EXPECT_EQ(snapToEdge(building, onWall, {0, 0}), onWall) << "no direction";
  EXPECT_EQ(snapToEdge(building, onWall, {std::nan(""), 0}), onWall) << "no direction";

  const PhotoEdgeMap uniform = PhotoCanvas(120, 90, 128).edgeMap();
  EXPECT_EQ(snapToEdge(uniform, {0.5, 0.5}, {1, 0}), (ImageFraction{0.5, 0.5}));

  EXPECT_EQ(snapToEdge(buildPhotoEdgeMap({}, 0, 0), {0.5, 0.5}, {1, 0}), (ImageFraction{0.5, 0.5}));
  const PhotoEdgeMap single = PhotoCanvas(1, 1, 0).edgeMap();
  EXPECT_EQ(snapToEdge(single, {0.5, 0.5}, {1, 0}), (ImageFraction{0.5, 0.5}));

  // 3 % of the longer side must reach a pixel: 33 pixels give 0.99.
  const struct {
    int side;
    bool snaps;
  } sizes[] = {{33, false}, {34, true}};
  for (const auto& s : sizes) {
    PhotoCanvas canvas(s.side, 20, 0);
    canvas.fill(s.side / 2, 0, s.side, 20, 255);
    const PhotoEdgeMap map = canvas.edgeMap();
    const ImageFraction start{(s.side / 2 - 0.5) / s.side, 0.5};
    const ImageFraction snapped = snapToEdge(map, start, {1, 0});
    if (s.snaps) {
      expectOnVerticalEdge(map, snapped, s.side / 2, std::to_string(s.side));
    } else {
      EXPECT_EQ(snapped, start) << s.side;
    }
  }
}

TEST(PhotoEdgeSnapTest, NearTheBorderTheResultStaysInsideThePhoto) {
  PhotoCanvas canvas(200, 100, 0);
  canvas.fill(4, 0, 200, 100, 255);
  const PhotoEdgeMap map = canvas.edgeMap();
  for (const double x : {0.0, 0.005, 0.01, 1.0}) {
    const ImageFraction snapped = snapToEdge(map, {x, 0.5}, {1, 0});
    EXPECT_GE(snapped.x, 0) << x;
    EXPECT_LE(snapped.x, 1) << x;
  }
  expectOnVerticalEdge(map, snapToEdge(map, {0.0, 0.5}, {1, 0}), 4, "from the left border");
  const ImageFraction outside{1.0, 0.5};
  EXPECT_EQ(snapToEdge(map, outside, {1, 0}), outside) << "only the unsampled border around it";
}

TEST(PhotoEdgeSnapTest, LineEndsSnapOutwardsFromWhereTheLineWas) {
  const PhotoEdgeMap map = testing::buildingAgainstSky().edgeMap();
  const double row = 150.0 / kSceneHeight;
  MeasureLine across;
  across.start = {155.0 / kSceneWidth, row};
  across.end = {244.0 / kSceneWidth, row};
  snapLineToEdges(map, across);
  expectOnVerticalEdge(map, across.start, kBuildingLeft, "start");
  expectOnVerticalEdge(map, across.end, kBuildingRight, "end");
  EXPECT_DOUBLE_EQ(across.start.y, row);
  EXPECT_DOUBLE_EQ(across.end.y, row);

  // A vertical line up the wall from the ground to the roof.
  MeasureLine up;
  up.start = {200.0 / kSceneWidth, 236.0 / kSceneHeight};
  up.end = {200.0 / kSceneWidth, 66.0 / kSceneHeight};
  snapLineToEdges(map, up);
  EXPECT_NEAR(up.start.y * kSceneHeight, kGroundRow - 0.5, 0.5 + 1e-9);
  EXPECT_NEAR(up.end.y * kSceneHeight, kBuildingTop - 0.5, 0.5 + 1e-9);

  MeasureLine point;
  point.start = {149.0 / kSceneWidth, row};
  point.end = point.start;
  snapLineToEdges(map, point);
  EXPECT_EQ(point.start, (ImageFraction{149.0 / kSceneWidth, row})) << "a point has no direction";
  EXPECT_EQ(point.end, point.start);
}

TEST(PhotoEdgeSnapTest, GuideRowFollowsTheMedianOfThreeColumns) {
  // The ground line at row 240 across the photo, and a dark stone in column
  // 0.35 whose top edge (row 231) is nearer to the guide than the ground.
  PhotoCanvas canvas(400, 300, 200);
  canvas.fill(0, 240, 400, 300, 90);
  canvas.fill(130, 231, 150, 240, 20);
  const PhotoEdgeMap map = canvas.edgeMap();
  const double guide = 234.0 / 300;
  EXPECT_NEAR(snapToEdge(map, {0.35, guide}, {0, 1}).y * 300, 230.5, 0.5 + 1e-9) << "the stone alone";
  EXPECT_NEAR(snapGuideRow(map, guide) * 300, 239.5, 0.5 + 1e-9);

  const PhotoEdgeMap uniform = PhotoCanvas(400, 300, 90).edgeMap();
  EXPECT_DOUBLE_EQ(snapGuideRow(uniform, guide), guide);
}

}  // namespace
}  // namespace orvane::planning
