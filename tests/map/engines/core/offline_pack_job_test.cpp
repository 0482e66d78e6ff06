/*
 * Checks how an area to download is cut into packs, how a pack's tiles are listed, ordered and
 * named, and which saved areas own a pack. A box gives pack tiles at zoom 7 for the overview and
 * zoom 12 for detail; each becomes a job with its own tile and the tiles below it, as far as the
 * source reaches. The job's name encodes the pack tile, and the ownership functions work from that
 * name alone, so the two formats have to stay in step. The item counts for other downloaded
 * contents are tested alongside.
 */
#include "map/engines/core/offline_pack_job.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "map/engines/core/offline_download_counts.h"
#include "map/engines/core/offline_pack_ownership.h"

namespace orvane::map {
namespace {

using geodata::OfflineMapQuality;

// At zoom 12 this box touches columns 2162 to 2166 and rows 1465 to 1470, 5 x 6 = 30 tiles; at
// zoom 7 it lies inside the single tile 67/45.
const common::GeoBox kBox{.south = 45.2, .west = 10.1, .north = 45.5, .east = 10.4};

// A source that differs between tests in its highest zoom alone, the value that clips a job.
TileSourceBinding sourceTo(int maxZoom) { return {{"https://tiles.test/{z}/{x}/{y}.png", {}, maxZoom, 256, {}, {}}, "osm", true}; }

TEST(OfflinePackJobTest, TheBoxOfTheExampleGivesOneOverviewJobAndThirtyDetailJobsFromTheCentre) {
  const auto overview = packTilesInBox(kBox, OfflineMapQuality::overview);
  ASSERT_EQ(overview.size(), 1u);
  const OfflinePackJob job = newOfflinePackJob(OfflineMapQuality::overview, overview[0], sourceTo(19));
  EXPECT_EQ(job.packTile, (common::TileKey{67, 45, 7}));
  // Two decimal digits of zoom, then x and y as four hex digits each: 07, 0043 = 67, 002D = 45.
  EXPECT_EQ(job.name, "070043002D");
  // Seven zooms from the pack tile down: 1 + 4 + 16 + 64 + 256 + 1024 + 4096 = 5461.
  EXPECT_EQ(job.tiles.size(), 5461u);

  const auto detail = packTilesInBox(kBox, OfflineMapQuality::detail);
  ASSERT_EQ(detail.size(), 30u);
  for (const auto& tile : detail) {
    EXPECT_EQ(tile.zoom, 12);
    EXPECT_TRUE(tile.x >= 2162 && tile.x <= 2166) << tile.x;
    EXPECT_TRUE(tile.y >= 1465 && tile.y <= 1470) << tile.y;
  }
  const common::GeoPoint centre = boxCentre(kBox);
  EXPECT_EQ(detail.front(), tileAt(centre.latitude, centre.longitude, 12)) << "the pack nearest the centre first";
  const OfflinePackJob first = newOfflinePackJob(OfflineMapQuality::detail, detail.front(), sourceTo(19));
  EXPECT_EQ(first.tiles.size(), 5461u);
  EXPECT_EQ(first.tiles.front(), detail.front()) << "the pack zoom comes first";
  // Detail ends at zoom 18 although the source goes on to 19, which keeps it at seven zooms as
  // well.
  EXPECT_EQ(first.tiles.back().zoom, 18);
}

TEST(OfflinePackJobTest, AJobClippedByItsSourceCarriesTheTopZoomInItsName) {
  const OfflinePackJob labels = newOfflinePackJob(OfflineMapQuality::detail, {2162, 1465, 12}, sourceTo(14));
  EXPECT_EQ(labels.topZoom(), 14);
  // The source ends at 14, before the level's own top of 18, so 14 is appended to 12, 0872 = 2162
  // and 05B9 = 1465. Clipped and full packs of one tile thus get different names.
  EXPECT_EQ(labels.name, "12087205B914");
  EXPECT_EQ(labels.tiles.size(), 1u + 4u + 16u);
  EXPECT_EQ(offlinePackJobTileCount(OfflineMapQuality::detail, 14), 21u);
  EXPECT_EQ(offlinePackJobTileCount(OfflineMapQuality::overview, 30), 5461u);
  // A source that ends at zoom 6 has nothing for a pack starting at 7, so the count is 0. In the
  // line above, a source reaching 30 adds nothing beyond the level's range.
  EXPECT_EQ(offlinePackJobTileCount(OfflineMapQuality::overview, 6), 0u);
  // The pack box is the pack tile's box.
  EXPECT_NEAR(labels.box.west, 2162.0 / 4096 * 360 - 180, 1e-12);
  // Zoom 12 has 4096 columns, so the east edge is the west edge of column 2163.
  EXPECT_NEAR(labels.box.east, 2163.0 / 4096 * 360 - 180, 1e-12);
  EXPECT_GT(labels.box.north, labels.box.south);
}

TEST(OfflinePackJobTest, TilesAroundTheCentreGoRingByRingInAscendingAngle) {
  // The nine tiles around 8/100/100, given from the north-west row by row.
  std::vector<common::TileKey> tiles;
  for (int y = 99; y <= 101; ++y) {
    for (int x = 99; x <= 101; ++x) tiles.push_back({x, y, 8});
  }
  // Added last and far from the centre, to show that zoom outranks both input order and distance.
  tiles.push_back({50, 50, 7});
  const common::GeoBox middle = tileRangeBox(100, 100, 100, 100, 8);
  const auto ordered = orderTilesFromCentre(tiles, boxCentre(middle));
  ASSERT_EQ(ordered.size(), 10u);
  EXPECT_EQ(ordered[0], (common::TileKey{50, 50, 7})) << "coarser zooms first";
  EXPECT_EQ(ordered[1], (common::TileKey{100, 100, 8}));
  // atan2(dy, dx) with y growing southward: from -3/4 pi (north-west) round to pi (west).
  const std::vector<common::TileKey> ring{{99, 99, 8},  {100, 99, 8},  {101, 99, 8}, {101, 100, 8},
                                          {101, 101, 8}, {100, 101, 8}, {99, 101, 8}, {99, 100, 8}};
  // Diagonal neighbours belong to the same ring as the straight ones, so the angle alone orders
  // these eight. The west tile has dy = 0 and dx = -1, an angle of pi, and therefore comes last.
  EXPECT_EQ(std::vector<common::TileKey>(ordered.begin() + 2, ordered.end()), ring);
  EXPECT_EQ(orderTilesFromCentre({{1, 2, 8}}, {0, 0}), (std::vector<common::TileKey>{{1, 2, 8}}));

  const OfflineTileJob a{{1, 1, 8}, 1, 0.5};
  EXPECT_LT(compareOfflineTileJobs(a, {{0, 0, 9}, 0, 0}), 0) << "zoom before ring";
  // The other job has the smaller x, y and angle and still loses: a later key is looked at only
  // when the earlier ones are equal.
  EXPECT_LT(compareOfflineTileJobs(a, {{0, 0, 8}, 2, -3}), 0) << "ring before angle";
  EXPECT_LT(compareOfflineTileJobs(a, {{0, 0, 8}, 1, 0.6}), 0);
  EXPECT_LT(compareOfflineTileJobs({{0, 5, 8}, 1, 0.5}, a), 0) << "then x";
  EXPECT_LT(compareOfflineTileJobs({{1, 0, 8}, 1, 0.5}, a), 0) << "then y";
  EXPECT_EQ(compareOfflineTileJobs(a, a), 0);
}

TEST(OfflinePackJobTest, BoxesAndPointsGiveTheirTiles) {
  // x outer, y inner, both ascending.
  const auto tiles = tilesInBox(kBox, 12);
  ASSERT_EQ(tiles.size(), 30u);
  EXPECT_EQ(tiles[0], (common::TileKey{2162, 1465, 12}));
  EXPECT_EQ(tiles[1], (common::TileKey{2162, 1466, 12}));
  // Each column holds six rows, so index 6 starts the second column.
  EXPECT_EQ(tiles[6], (common::TileKey{2163, 1465, 12}));
  EXPECT_EQ(tilesInBox({.south = 10, .west = 10, .north = 10, .east = 10}, 7).size(), 1u) << "a box of no size";
  // Latitude 90 and longitude 200 lie off the tile grid; at zoom 3 the indices are held within 0
  // to 7.
  EXPECT_EQ(tileAt(90, 200, 3), (common::TileKey{7, 0, 3})) << "clamped to the map";
  EXPECT_EQ(tileAt(-90, -200, 3), (common::TileKey{0, 7, 3}));
  // Two markers in one zoom-12 tile give one tile; a third elsewhere another, in point order.
  const auto unique = uniqueTilesOfPoints({{45.30, 10.20}, {45.3001, 10.2001}, {45.45, 10.35}, {45.30, 10.20}}, 12);
  // Four points give two tiles, as the last point repeats the first one. The order is that of
  // first appearance.
  ASSERT_EQ(unique.size(), 2u);
  EXPECT_EQ(unique[0], tileAt(45.30, 10.20, 12));
  EXPECT_EQ(unique[1], tileAt(45.45, 10.35, 12));
}

TEST(OfflineDownloadCountsTest, CountsTheItemsOfTheOtherContents) {
  // The arguments run north, east, south, west, unlike the fields of GeoBox. They are four plain
  // numbers, so a mix-up compiles.
  const auto cells = markerGridCells(45.5, 10.1, 45.0, 10.0);
  ASSERT_EQ(cells.size(), 3u) << "0.5 x 0.1 degrees: 3 rows, 1 column";
  EXPECT_DOUBLE_EQ(cells[0].south, 45.0);
  EXPECT_NEAR(cells[0].north, 45.0 + 0.5 / 3, 1e-12);
  EXPECT_DOUBLE_EQ(cells[2].north, 45.5);
  EXPECT_DOUBLE_EQ(cells[1].west, 10.0);
  EXPECT_DOUBLE_EQ(cells[1].east, 10.1);
  EXPECT_EQ(markerGridCells(1, 1, 1, 1).size(), 1u) << "a box of no size is one cell";
  const auto grid = markerGridCells(1.0, 1.0, 0.0, 0.5);
  ASSERT_EQ(grid.size(), 15u) << "5 rows of 3 columns";
  EXPECT_DOUBLE_EQ(grid[1].west, 0.5 + 0.5 / 3) << "row by row, each from the west";

  EXPECT_EQ(elevationCellCount(kBox), 1);
  // Whole degrees -1 to 1 and 9 to 11. The floor takes -0.5 down to -1; cutting off the fraction
  // would lose that row.
  EXPECT_EQ(elevationCellCount({.south = -0.5, .west = 9.5, .north = 1.0, .east = 11.2}), 3 * 3);
  EXPECT_EQ(elevationCellCount({.south = 45.0, .west = 10.0, .north = 46.0, .east = 10.0}), 2)
      << "floor(south) to floor(north), inclusive";

  // There are 256 rows counted from the north, and the equator opens the southern half. Latitudes
  // near the poles are held at the first and last row.
  EXPECT_EQ(tileRowAt(0.0), 128);
  EXPECT_EQ(tileRowAt(89.0), 0);
  EXPECT_EQ(tileRowAt(-89.0), 255);
  EXPECT_EQ(lightPollutionTileCount(45.5, 10.4, 45.2, 10.1), 1);
  // One degree is less than a tile here, but the box crosses the equator and the zero meridian,
  // which makes two rows and two columns.
  EXPECT_EQ(lightPollutionTileCount(1.0, 1.0, -1.0, -1.0), 2 * 2);
  // Longitude 180 would fall in column 256, one past the last, so it has to be held at 255 for the
  // count to come out right.
  EXPECT_EQ(lightPollutionTileCount(90, 180, -90, -180), 256 * 256);
}

TEST(OfflinePackOwnershipTest, AnAreaOwnsThePacksOfItsChosenLevelsInsideItsCornerTiles) {
  const OfflinePackOwner both{kBox, {.overview = true, .detail = true}};
  const OfflinePackOwner overviewOnly{kBox, {.overview = true, .detail = false}};
  struct Case {
    const char* name;
    const OfflinePackOwner* owner;
    bool owned;
  };
  const Case cases[] = {
      {"070043002D", &both, true},
      {"070043002D", &overviewOnly, true},
      {"12087205B9", &both, true},            // 12/2162/1465, the north-west corner
      {"12087605BE", &both, true},               // 12/2166/1470, the south-east corner
      {"12087705BE", &both, false},              // one column east
      {"12087605BF", &both, false},              // one row south
      {"12087205B8", &both, false},              // one row north
      {"12087205B9", &overviewOnly, false},      // detail not chosen
      {"1310E40B72", &both, false},              // zoom 13 is never owned
      {"070043002D14", &both, true},             // a suffixed name reads as its pack tile
      {"07004", &both, false},                   // too short
      {"07zz43002D", &both, false},              // does not parse
  };
  for (const Case& c : cases) EXPECT_EQ(regionOwnsPack(*c.owner, c.name), c.owned) << c.name;

  const OfflinePackOwner east{{.south = 45.2, .west = 10.3, .north = 45.5, .east = 11.0}, {.overview = true, .detail = true}};
  // The second area starts at column 2165 in zoom 12 but lies in the same zoom 7 tile 67/45, so
  // the two share the overview pack and not the north-west detail pack.
  EXPECT_FALSE(packOnlyInRemovedRegion(both, {east}, "070043002D")) << "the other area keeps the overview pack";
  EXPECT_TRUE(packOnlyInRemovedRegion(both, {east}, "12087205B9")) << "only the removed area holds 12/2162/1465";
  EXPECT_TRUE(packOnlyInRemovedRegion(both, {both}, "070043002D")) << "the same area counts as the removed one";
  // The removed area never owned detail packs, so the answer is false even with no other area left
  // to claim it.
  EXPECT_FALSE(packOnlyInRemovedRegion(overviewOnly, {}, "12087205B9"));
}

}  // namespace
}  // namespace orvane::map
