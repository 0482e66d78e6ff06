#include "planning/measure/core/photo_edge_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "planning/measure/core/photo_canvas.h"

namespace orvane::planning {
namespace {

using namespace orvane::planning::testing;  // the drawn photos

TEST(PhotoEdgeMapTest, GreyWeighsTheChannelsAndIgnoresAlpha) {
  const struct {
    std::uint8_t r, g, b, a;
    std::uint8_t grey;
  } cases[] = {
      {255, 0, 0, 255, 76}, {0, 255, 0, 255, 149}, {0, 0, 255, 255, 28},
      {255, 255, 255, 0, 255}, {10, 20, 30, 7, 18}, {0, 0, 0, 255, 0},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> pixel{c.r, c.g, c.b, c.a};
    EXPECT_EQ(buildPhotoEdgeMap(pixel, 1, 1).grey.at(0), c.grey) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

TEST(PhotoEdgeMapTest, SobelGradientsAroundOneBrightPixel) {
  PhotoCanvas canvas(5, 5, 0);
  canvas.set(2, 2, 100);
  const PhotoEdgeMap map = canvas.edgeMap();
  // x grows to the right and y downwards: the bright pixel lies right of
  // (1, 2) and below (2, 1).
  const struct {
    int x, y, gx, gy;
  } cases[] = {
      {1, 2, 200, 0}, {3, 2, -200, 0}, {2, 1, 0, 200}, {2, 3, 0, -200},
      {1, 1, 100, 100}, {3, 1, -100, 100}, {1, 3, 100, -100}, {3, 3, -100, -100}, {2, 2, 0, 0},
  };
  for (const auto& c : cases) {
    const std::size_t i = map.indexOf(c.x, c.y);
    EXPECT_EQ(map.gx[i], c.gx) << c.x << "," << c.y;
    EXPECT_EQ(map.gy[i], c.gy) << c.x << "," << c.y;
  }
  EXPECT_EQ(map.maxMagnitude, 200);
}

TEST(PhotoEdgeMapTest, OutermostRowsAndColumnsHoldNoGradient) {
  PhotoCanvas canvas(6, 4, 0);
  canvas.fill(3, 0, 6, 4, 255);
  const PhotoEdgeMap map = canvas.edgeMap();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool border = x == 0 || y == 0 || x == 5 || y == 3;
      const std::size_t i = map.indexOf(x, y);
      if (border) {
        EXPECT_EQ(map.gx[i], 0) << x << "," << y;
        EXPECT_EQ(map.gy[i], 0) << x << "," << y;
      }
    }
  }
  // The strongest possible step: 4 × 255.
  EXPECT_EQ(map.gx[map.indexOf(2, 1)], 1020);
  EXPECT_EQ(map.maxMagnitude, 1020);
}

TEST(PhotoEdgeMapTest, DegeneratePicturesGiveAnEmptyOrFlatMap) {
  const PhotoEdgeMap empty = buildPhotoEdgeMap({}, 0, 0);
  EXPECT_EQ(empty.width, 0);
  EXPECT_TRUE(empty.grey.empty());
  EXPECT_EQ(empty.maxMagnitude, 1);

  const PhotoEdgeMap line = PhotoCanvas(7, 1, 255).edgeMap();
  EXPECT_EQ(line.gx, std::vector<std::int16_t>(7, 0));
  EXPECT_EQ(line.maxMagnitude, 1);

  const PhotoEdgeMap uniform = PhotoCanvas(40, 30, 128).edgeMap();
  EXPECT_EQ(uniform.maxMagnitude, 1);
  EXPECT_EQ(edgeStrength(uniform, 20, 15, 1, 0), 0);
}

TEST(PhotoEdgeMapTest, BytesThatDoNotFitTheSizeAreRefused) {
  const std::vector<std::uint8_t> bytes(4 * 6, 0);
  EXPECT_THROW(buildPhotoEdgeMap(bytes, 2, 2), std::invalid_argument);
  EXPECT_THROW(buildPhotoEdgeMap(bytes, 7, 1), std::invalid_argument);
  EXPECT_THROW(buildPhotoEdgeMap(bytes, -2, -3), std::invalid_argument);
  EXPECT_NO_THROW(buildPhotoEdgeMap(bytes, 3, 2));
}

TEST(PhotoEdgeMapTest, EdgeStrengthAcrossADirectionAtTheNearestPixel) {
  PhotoCanvas canvas(10, 10, 0);
  canvas.fill(5, 0, 10, 10, 255);
  const PhotoEdgeMap map = canvas.edgeMap();
  const struct {
    double px, py, ux, uy;
    double strength;
  } cases[] = {
      {4, 5, 1, 0, 1},         // across the step
      {4, 5, -1, 0, 1},        // the sign of the direction does not matter
      {4, 5, 0, 1, 0},         // along it
      {4, 5, 0.6, 0.8, 0.6},
      {4.4, 4.6, 1, 0, 1},     // rounded to (4, 5)
      {3.5, 5, 1, 0, 1},       // halves round away from zero: 4
      {3.49, 5, 1, 0, 0},
      {2, 5, 1, 0, 0},
      {4, 0, 1, 0, 0},         // outermost row
      {4, 9, 1, 0, 0},
      {-3, 5, 1, 0, 0},        // outside
      {4, 40, 1, 0, 0},
      {std::nan(""), 5, 1, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(edgeStrength(map, c.px, c.py, c.ux, c.uy), c.strength) << c.px << "," << c.py;
  }
}

TEST(PhotoSkyMaskTest, SkyStopsAtTheBuildingAndTheGround) {
  PhotoEdgeMap map = testing::buildingAgainstSky().edgeMap();
  const std::vector<std::uint8_t>* mask = skyMask(map);
  ASSERT_NE(mask, nullptr);
  const auto sky = [&](int x, int y) { return (*mask)[map.indexOf(x, y)] == 1; };
  EXPECT_TRUE(sky(10, 10));
  EXPECT_TRUE(sky(200, 30));
  EXPECT_TRUE(sky(20, 230));   // beside the building, above the ground line
  EXPECT_TRUE(sky(147, 150));  // just clear of the wall's edge
  EXPECT_FALSE(sky(149, 150)); // on the wall's edge
  EXPECT_FALSE(sky(200, 150)); // the building
  EXPECT_FALSE(sky(20, 239));  // the ground line
  EXPECT_FALSE(sky(20, 280));  // the ground
  EXPECT_EQ(skyMask(map), mask) << "computed once and kept";
  EXPECT_TRUE(map.skyMaskComputed);
}

TEST(PhotoSkyMaskTest, SkyMuchDarkerThanTheTopRowIsNotSky) {
  // A smooth sky darkening by one grey level a row: too weak for an edge,
  // so only the 70-level limit below the top row's mean (220) stops it.
  PhotoCanvas canvas(60, 200, 0);
  for (int y = 0; y < 200; ++y) canvas.fill(0, y, 60, y + 1, static_cast<std::uint8_t>(220 - y));
  PhotoEdgeMap map = canvas.edgeMap();
  const std::vector<std::uint8_t>* mask = skyMask(map);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ((*mask)[map.indexOf(30, 70)], 1);
  EXPECT_EQ((*mask)[map.indexOf(30, 71)], 0);
}

TEST(PhotoSkyMaskTest, TooLittleSkyCountsAsNone) {
  // Sky rows above an edge into dark ground: the row at the edge is not
  // sky, so a band of 10 rows leaves 9 (3 % of 300), one of 14 leaves 13.
  const struct {
    int skyRows;
    bool hasMask;
  } cases[] = {{10, false}, {14, true}};
  for (const auto& c : cases) {
    PhotoCanvas canvas(400, 300, 100);
    canvas.fill(0, 0, 400, c.skyRows, 200);
    PhotoEdgeMap map = canvas.edgeMap();
    EXPECT_EQ(skyMask(map) != nullptr, c.hasMask) << c.skyRows;
    EXPECT_TRUE(map.skyMaskComputed);
    EXPECT_EQ(skyMask(map) != nullptr, c.hasMask) << "kept: " << c.skyRows;
  }
}

TEST(PhotoSkyMaskTest, ADarkTopRowStillSeedsTheWholeRow) {
  PhotoCanvas canvas(100, 80, 12);
  canvas.fill(40, 30, 60, 70, 70);  // a lit tower in a night photo
  PhotoEdgeMap map = canvas.edgeMap();
  const std::vector<std::uint8_t>* mask = skyMask(map);
  ASSERT_NE(mask, nullptr);
  for (int x = 0; x < 100; ++x) EXPECT_EQ((*mask)[map.indexOf(x, 0)], 1) << x;
  EXPECT_EQ((*mask)[map.indexOf(50, 50)], 0);
}

TEST(PhotoSkyMaskTest, DegeneratePictures) {
  PhotoEdgeMap empty = buildPhotoEdgeMap({}, 0, 0);
  EXPECT_EQ(skyMask(empty), nullptr);
  EXPECT_TRUE(empty.skyMaskComputed);
  PhotoEdgeMap single = PhotoCanvas(1, 1, 90).edgeMap();
  const std::vector<std::uint8_t>* mask = skyMask(single);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(*mask, std::vector<std::uint8_t>{1});
}

TEST(PhotoEdgeMapTest, AnalysisSizeBoundsTheLongerSideNeverEnlarging) {
  struct Case {
    int width, height;
    std::optional<std::pair<int, int>> size;
  };
  const Case cases[] = {
      {6000, 4000, std::pair{1024, 683}},
      {4000, 6000, std::pair{683, 1024}},
      {800, 600, std::pair{800, 600}},
      {1024, 1024, std::pair{1024, 1024}},
      {1025, 8, std::pair{1024, 8}},     // the short side stays at least 8
      {20000, 100, std::pair{1024, 8}},  // 5.12 rounds to 5, then 8
      {5, 600, std::nullopt},
      {600, 7, std::nullopt},
      {8, 8, std::pair{8, 8}},
  };
  for (const Case& c : cases) EXPECT_EQ(photoAnalysisSize(c.width, c.height), c.size) << c.width << "×" << c.height;
}

}  // namespace
}  // namespace orvane::planning
