#include "geodata/elevation/core/hgt_tile_sampling.h"

#include <gtest/gtest.h>

namespace orvane::geodata {
namespace {

// A tile of `n` intervals; the sample of grid column c and grid row r
// (counted from the south) holds 10 r + c, stored north row first.
HgtTile gridTile(int n) {
  HgtTile tile{46, 7, {}, n};
  for (int stored = 0; stored <= n; ++stored) {
    const int r = n - stored;
    for (int c = 0; c <= n; ++c) tile.samples.push_back(static_cast<std::int16_t>(10 * r + c));
  }
  return tile;
}

TEST(HgtTileSampling, CornersEdgesAndInterpolation) {
  const HgtTile tile = gridTile(4);
  const struct {
    double lat, lng, value;
  } cases[] = {
      {46.0, 7.0, 0},           // south-west corner: wx = wy = 1
      {46.25, 7.5, 12},         // a grid node
      {46.125, 7.125, 5.5},     // the middle of the first cell
      {47.0, 7.0, 40},          // north edge: top cell row, wy = 0
      {47.0, 8.0, 44},          // north-east corner
      {46.0, 7.875, 3.5},       // along the south edge
  };
  for (const auto& c : cases) EXPECT_NEAR(sampleHgtTile(tile, c.lat, c.lng), c.value, 1e-9) << c.lat << " " << c.lng;
}

TEST(HgtTileSampling, SouthWestCornerOfA1200Tile) {
  HgtTile tile{10, 20, std::vector<std::int16_t>(1201 * 1201, 7), 1200};
  tile.samples[1200 * 1201] = 321;  // the south-west sample is the first of the last stored row
  EXPECT_DOUBLE_EQ(sampleHgtTile(tile, 10.0, 20.0), 321);
}

TEST(HgtTileSampling, VoidsCountAsZero) {
  HgtTile tile{0, 0, {100, kHgtVoid, 100, 100}, 1};
  // Stored north row first: the void is the north-east sample.
  EXPECT_DOUBLE_EQ(sampleHgtTile(tile, 1.0, 1.0), 0);
  EXPECT_DOUBLE_EQ(sampleHgtTile(tile, 1.0, 0.5), 50);
}

TEST(HgtTileSampling, MalformedTilesReadZero) {
  EXPECT_DOUBLE_EQ(sampleHgtTile(HgtTile{0, 0, {1, 2, 3}, 1}, 0.5, 0.5), 0);
  EXPECT_DOUBLE_EQ(sampleHgtTile(HgtTile{0, 0, {5}, 0}, 0.5, 0.5), 0);
}

}  // namespace
}  // namespace orvane::geodata
