#include "common/geo/offline_pack_chunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <tuple>

namespace orvane::common {
namespace {

class FixedSource : public OfflineTileSource {
 public:
  explicit FixedSource(int maxZoom) : maxZoom_(maxZoom) {}
  int maxZoom() const override { return maxZoom_; }

 private:
  int maxZoom_;
};

TEST(TileKeys, TileForPointClampsToTheWorld) {
  EXPECT_EQ(tileForPoint({90, 0}, 5).y, 0);
  EXPECT_EQ(tileForPoint({-90, 0}, 5).y, 31);
  EXPECT_EQ(tileForPoint({0, 180}, 5).x, 31);
  EXPECT_EQ(tileForPoint({0, -180}, 5).x, 0);
}

// A NaN lies nowhere: it must not turn into a tile far outside the map (the
// cast of a NaN gives INT_MIN). An infinity clamps like any point beyond
// the world's edge.
TEST(TileKeys, NonFinitePointsAndImpossibleZooms) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (const GeoPoint& point : {GeoPoint{kNaN, 0}, GeoPoint{0, kNaN}, GeoPoint{kNaN, kNaN}, GeoPoint{kNaN, kInf}}) {
    EXPECT_THROW(tileForPoint(point, 7), std::invalid_argument) << point.latitude << ", " << point.longitude;
  }
  struct Case {
    GeoPoint point;
    TileKey tile;
  };
  const Case clamped[] = {
      {{kInf, 0}, {64, 0, 7}},     {{-kInf, 0}, {64, 127, 7}},  {{0, kInf}, {127, 64, 7}},
      {{0, -kInf}, {0, 64, 7}},    {{-kInf, kInf}, {127, 127, 7}},
  };
  for (const Case& c : clamped) {
    EXPECT_EQ(tileForPoint(c.point, 7), c.tile) << c.point.latitude << ", " << c.point.longitude;
  }
  for (int zoom : {-1, 31, 64, std::numeric_limits<int>::min()}) {
    EXPECT_THROW(tileForPoint({10, 10}, zoom), std::invalid_argument) << zoom;
  }
  EXPECT_EQ(tileForPoint({0, 180}, 30).x, (1 << 30) - 1);
  const std::vector<TileKey> four{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  EXPECT_THROW(orderTilesByNearness(four, {kNaN, 0}), std::invalid_argument);
  EXPECT_THROW(chunkTiles({1, 1, 1}, 2, {0, kNaN}), std::invalid_argument);
  // A zoom pair far apart would ask for 4^levels tiles (and shift past an int).
  EXPECT_THROW(chunkTiles({0, 0, 0}, 31, {0, 0}), std::invalid_argument);
  EXPECT_THROW(chunkTiles({0, 0, 2}, 11, {0, 0}), std::invalid_argument);
  EXPECT_EQ(chunkTiles({0, 0, 2}, 10, {0, 0}).size(), 87381u) << "eight levels still work";
}

TEST(TileKeys, CornerPointsInvertTileForPoint) {
  const GeoPoint corner = tileCornerPoint(16596, 11273, 15);  // the tile holds points just south-east of its corner
  EXPECT_EQ(tileForPoint({corner.latitude - 1e-9, corner.longitude + 1e-9}, 15), (TileKey{16596, 11273, 15}));
  EXPECT_NEAR(tileCornerPoint(0, 0, 0).latitude, 85.0511287798, 1e-9);
  EXPECT_EQ(tileCornerPoint(1, 1, 1), (GeoPoint{0, 0}));
}

TEST(ChunkKeys, TenCharactersForSixLevelsElseTwelve) {
  EXPECT_EQ(chunkKeyText({68, 45, 7}, 13), "070044002D");
  EXPECT_EQ(chunkKeyText({68, 45, 7}, 11), "070044002D11");
  EXPECT_EQ(chunkKeyText({10, 10, 7}, 13), "07000A000A");
  EXPECT_EQ(chunkKeyText({26000, 12000, 15}, 21), "1565902EE0");
}

TEST(ChunkTiles, SingleTileAndPyramidSize) {
  const std::vector<TileKey> one = chunkTiles({5, 6, 12}, 12, {0, 0});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], (TileKey{5, 6, 12}));
  EXPECT_EQ(chunkTiles({68, 45, 7}, 13, {40, 11}).size(), 5461u);
}

TEST(ChunkTiles, ZoomByZoomFromTheCentreTileOutwards) {
  // Centre of the 4x4 block of zoom 2 under tile (0, 0, 0) shifted to tile (1, 1).
  const GeoPoint centre = tileCornerPoint(1, 1, 2);
  const GeoPoint inside{centre.latitude - 1, centre.longitude + 1};
  const std::vector<TileKey> tiles = chunkTiles({0, 0, 0}, 2, inside);
  ASSERT_EQ(tiles.size(), 21u);
  EXPECT_EQ(tiles[0], (TileKey{0, 0, 0}));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(tiles[static_cast<std::size_t>(i)].zoom, 1);
  const std::vector<TileKey> zoom2(tiles.begin() + 5, tiles.end());
  const std::vector<TileKey> expectedStart{{1, 1, 2}, {0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {2, 1, 2},
                                           {2, 2, 2}, {1, 2, 2}, {0, 2, 2}, {0, 1, 2}};
  EXPECT_EQ(std::vector<TileKey>(zoom2.begin(), zoom2.begin() + 9), expectedStart);
  for (std::size_t i = 9; i < zoom2.size(); ++i) {
    const auto n = tileNearness(zoom2[i], {1, 1, 2});
    EXPECT_EQ(n.ring, 2);
  }
}

TEST(ChunkTiles, ShortListsKeepTheirOrder) {
  const std::vector<TileKey> three{{3, 3, 4}, {0, 0, 2}, {1, 1, 3}};
  EXPECT_EQ(orderTilesByNearness(three, {0, 0}), three);
}

TEST(OfflinePackChunk, KindLimitsBoundsAndKey) {
  EXPECT_EQ(offlineChunkKindInfo(OfflineChunkKind::overview).hiResTilesPerSide, 256);
  EXPECT_EQ(offlineChunkKindInfo(OfflineChunkKind::detail).baseZoom, 12);
  EXPECT_EQ(offlineChunkKindInfo(OfflineChunkKind::hiRes).maxZoom, 21);

  const auto source = std::make_shared<FixedSource>(11);
  const OfflinePackChunk chunk = newOfflinePackChunk({68, 45, 7}, true, OfflineChunkKind::overview, source);
  EXPECT_EQ(chunk.key, "070044002D11");
  EXPECT_TRUE(chunk.overlay);
  EXPECT_EQ(chunk.tileSource, source);
  EXPECT_EQ(chunk.tiles.size(), 1u + 4 + 16 + 64 + 256);
  EXPECT_EQ(chunk.tiles.front(), (TileKey{68, 45, 7}));
  EXPECT_NEAR(chunk.bounds.west, 68 / 128.0 * 360 - 180, 1e-12);
  EXPECT_NEAR(chunk.bounds.east, 69 / 128.0 * 360 - 180, 1e-12);
  EXPECT_NEAR(chunk.bounds.north, tileCornerPoint(68, 45, 7).latitude, 1e-12);
  EXPECT_NEAR(chunk.bounds.south, tileCornerPoint(68, 46, 7).latitude, 1e-12);

  const OfflinePackChunk deep =
      newOfflinePackChunk({26000, 12000, 15}, false, OfflineChunkKind::hiRes, std::make_shared<FixedSource>(22));
  EXPECT_EQ(deep.key, "1565902EE0");
  EXPECT_EQ(deep.tiles.size(), 5461u);
  EXPECT_THROW(newOfflinePackChunk({0, 0, 7}, false, OfflineChunkKind::overview, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace orvane::common
