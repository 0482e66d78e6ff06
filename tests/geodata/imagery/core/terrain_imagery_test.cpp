// The imagery source descriptors, their tile arithmetic and the mosaic layout.
#include "geodata/imagery/core/terrain_imagery.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::geodata {
namespace {

using common::HomeMapTileCoordinateSystem;
using S = ViewfinderSatelliteSource;

// The second argument stays empty because no test in this file asks a descriptor for a tile
// address.
TerrainImagery imagery(S source) { return makeTerrainImagery(source, {}); }

TEST(TerrainImageryTest, DescriptorTableMatchesEverySource) {
  struct Row {
    S source;
    HomeMapTileCoordinateSystem datum;
    int maxZoom;
    const char* cacheId;
    int timeoutSeconds;
    const char* name;
  };
  const auto gcj = HomeMapTileCoordinateSystem::gcj;
  const auto wgs = HomeMapTileCoordinateSystem::wgs;
  // The two Google rows differ only in source and name. They share datum, highest zoom, time-out
  // and cacheId, so a change to one of them has to be made in both.
  const Row rows[] = {
      {S::googleOfficial, gcj, 22, "googleSatelliteImagery", 20, "googleOfficial"},
      {S::googleChina, gcj, 22, "googleSatelliteImagery", 20, "googleChina"},
      {S::amapSatellite, gcj, 20, "amapSatelliteImagery", 8, "amapSatellite"},
      {S::tencentSatellite, gcj, 18, "tencentSatelliteImagery", 8, "tencentSatellite"},
      {S::tiandituSatellite, wgs, 18, "tiandituSatelliteImagery", 20, "tiandituSatellite"},
      {S::geovisSatellite, wgs, 18, "geovisSatelliteImagery", 20, "geovisSatellite"},
  };
  for (const Row& row : rows) {
    const TerrainImagery descriptor = imagery(row.source);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(descriptor.source, row.source);
    EXPECT_EQ(descriptor.datum, row.datum);
    EXPECT_EQ(descriptor.maxZoom, row.maxZoom);
    EXPECT_EQ(descriptor.cacheId, row.cacheId);
    // The comparison converts units, so the table can stay in seconds although the field also
    // takes milliseconds.
    EXPECT_EQ(descriptor.timeout, std::chrono::seconds(row.timeoutSeconds));
    EXPECT_EQ(descriptor.name, row.name);
  }
}

// The pairing is symmetric: each Google source names the other, and the four remaining sources
// yield nullopt, not themselves.
TEST(TerrainImageryTest, FallbackPairsTheTwoGoogleSourcesOnly) {
  EXPECT_EQ(fallbackSatelliteSource(S::googleOfficial), S::googleChina);
  EXPECT_EQ(fallbackSatelliteSource(S::googleChina), S::googleOfficial);
  for (S other : {S::amapSatellite, S::tencentSatellite, S::tiandituSatellite, S::geovisSatellite}) {
    EXPECT_EQ(fallbackSatelliteSource(other), std::nullopt);
  }
}

TEST(TerrainImageryTest, TileOfAPointFollowsWebMercator) {
  // A wgs source is needed here: 45 N 90 E lies in China, where a gcj source would shift the point
  // and the hand-worked values would no longer hold.
  const TerrainImagery wgs = imagery(S::tiandituSatellite);
  const ImageryTilePoint origin = wgs.computeTileForPoint(1, 0, 0);
  EXPECT_DOUBLE_EQ(origin.x, 1.0);
  EXPECT_DOUBLE_EQ(origin.y, 1.0);
  EXPECT_DOUBLE_EQ(wgs.computeTileForPoint(5, 10, -180).x, 0.0);
  // 45 N at zoom 2: y = (1 - asinh(1) / pi) / 2 * 4, worked by hand.
  EXPECT_NEAR(wgs.computeTileForPoint(2, 45, 90).y, (1 - std::asinh(1.0) / std::acos(-1.0)) * 2, 1e-12);
  // 90 E is (90 + 180) / 360 = 0.75 of the way round, and 0.75 of the 4 columns at zoom 2 is 3.
  EXPECT_DOUBLE_EQ(wgs.computeTileForPoint(2, 45, 90).x, 3.0);
  EXPECT_DOUBLE_EQ(wgs.computeTileForPoint(64, 10, 10).x, 0.0);  // no tile count above 63
}

TEST(TerrainImageryTest, ChinaPointsShiftOnlyForGcjSources) {
  const double zurichLat = 47.37, zurichLon = 8.54;
  const double beijingLat = 39.9, beijingLon = 116.4;
  // A wgs descriptor serves as the unshifted reference. It is also one of the sources in the loop,
  // where it is compared with itself.
  const TerrainImagery reference = imagery(S::geovisSatellite);
  for (S source : {S::googleOfficial, S::googleChina, S::amapSatellite, S::tencentSatellite, S::tiandituSatellite,
                   S::geovisSatellite}) {
    const TerrainImagery descriptor = imagery(source);
    SCOPED_TRACE(descriptor.name);
    const ImageryTilePoint abroad = descriptor.computeTileForPoint(15, zurichLat, zurichLon);
    EXPECT_DOUBLE_EQ(abroad.x, reference.computeTileForPoint(15, zurichLat, zurichLon).x);
    EXPECT_DOUBLE_EQ(abroad.y, reference.computeTileForPoint(15, zurichLat, zurichLon).y);
    const ImageryTilePoint china = descriptor.computeTileForPoint(15, beijingLat, beijingLon);
    const ImageryTilePoint plain = reference.computeTileForPoint(15, beijingLat, beijingLon);
    // A tile at zoom 15 is 360 / 32768, about 0.011 degrees wide, so 0.01 of a tile is some 9 m
    // east to west at this latitude. The gcj offset in Beijing is hundreds of metres, far above
    // that limit, while rounding stays far below it.
    const bool shifted = std::abs(china.x - plain.x) > 0.01 || std::abs(china.y - plain.y) > 0.01;
    EXPECT_EQ(shifted, descriptor.datum == HomeMapTileCoordinateSystem::gcj);
  }
}

TEST(TerrainImageryTest, ZoomChoiceForSmallAndLargeBoxes) {
  const TerrainImagery google = imagery(S::googleOfficial);
  EXPECT_EQ(chooseImageryZoom(google, 46.505, 8.005, 46.5, 8.0), 16);
  // At zoom 8 this box is about 3.6 by 4.2 tiles, so the count used below still gives (3+2)*(4+2)
  // = 30. The choice nevertheless goes no lower than 8 for it.
  EXPECT_EQ(chooseImageryZoom(google, 49, 12, 45, 7), 8);
  // A box 3.5 tiles each way at 16 gives (3+2)*(3+2) = 25, too many: at 15
  // it is 1.75 tiles, (1+2)*(1+2) = 9.
  const TerrainImagery wgs = imagery(S::tiandituSatellite);
  // The width of one tile at zoom 16 in degrees. The box below is centred on the equator, where a
  // tile is practically as many degrees high as wide, so 1.75 widths to either side make 3.5 rows.
  const double tile16 = 360.0 / 65536;
  const double west = 8.0;
  EXPECT_EQ(chooseImageryZoom(wgs, 1.75 * tile16, west + 3.5 * tile16, -1.75 * tile16, west), 15);
  // (1+2)*(0+2) = 6 < 21 at 16 with one tile across.
  EXPECT_EQ(chooseImageryZoom(wgs, 0.0001, west + tile16, -0.0001, west), 16);
  // A source whose highest zoom is below 16 starts there.
  TerrainImagery low = wgs;
  low.maxZoom = 12;
  // The same box gets 16 from a source that reaches that far, so the 12 comes from maxZoom alone.
  EXPECT_EQ(chooseImageryZoom(low, 46.505, 8.005, 46.5, 8.0), 12);
}

TEST(TerrainImageryTest, MosaicRangeIsAtMostSixteenTilesEachWay) {
  const TerrainImagery wgs = imagery(S::tiandituSatellite);
  // 0.05 degrees: 36 tiles across at 18 (the cap), 18 at 17, 9 at 16.
  const ImageryTileRange small = mosaicTileRange(wgs, 30, 46.55, 8.05, 46.5, 8.0);
  EXPECT_EQ(small.zoom, 16);
  EXPECT_LT(small.x1 - small.x0, 16);
  // The zoom passed in is an upper limit: a box that already fits keeps it and is not raised to a
  // finer one.
  EXPECT_EQ(mosaicTileRange(wgs, 12, 46.55, 8.05, 46.5, 8.0).zoom, 12);
  // West edge east of the east edge: the box spans the world the other way.
  const ImageryTileRange world = mosaicTileRange(wgs, 14, 10, -170, -10, 170);
  EXPECT_LE(world.zoom, 4);
  EXPECT_LT(world.columns(), 17);
}

TEST(TerrainImageryTest, ASpanOfSixteenTilesLowersTheZoomAndFifteenKeepsIt) {
  const TerrainImagery wgs = imagery(S::tiandituSatellite);
  const double tile10 = 360.0 / 1024;
  const double west = 8.5 * tile10;  // the middle of column 520
  const auto spanning = [&](double tiles) { return mosaicTileRange(wgs, 10, 0.01, west + tiles * tile10, -0.01, west); };
  // From 520.5 the box ends at 535.5, so the columns run from 520 to 535. Starting in the middle
  // of a tile keeps both edges away from a tile border, where rounding could change the count.
  const ImageryTileRange fifteen = spanning(15);
  EXPECT_EQ(fifteen.zoom, 10);
  EXPECT_EQ(fifteen.x1 - fifteen.x0, 15);
  EXPECT_EQ(fifteen.columns(), 16);
  // Here the box ends at 536.5, and a difference of 16 is one too many. At zoom 9 it runs from
  // 260.25 to 268.25, which is columns 260 to 268.
  const ImageryTileRange sixteen = spanning(16);
  EXPECT_EQ(sixteen.zoom, 9);
  EXPECT_EQ(sixteen.x1 - sixteen.x0, 8);
}

TEST(TerrainImageryTest, JobsWrapAcrossTheAntimeridianColumnMajor) {
  const TerrainImagery wgs = imagery(S::tiandituSatellite);
  // Padded beyond 180: columns continue past the last tile and wrap to 0, 1.
  const ImageryTileRange range = tileRangeAt(wgs, 3, 10, 180 + 60, 5, 150);
  // A column at zoom 3 is 45 degrees wide: 150 E gives 330 / 45 = 7.33 and 240 gives 420 / 45 =
  // 9.33. The range keeps the unwrapped 7 to 9; only the jobs reduce them modulo 8.
  ASSERT_EQ(range.x0, 7);
  ASSERT_EQ(range.x1, 9);
  const auto jobs = mosaicTileJobs(range);
  ASSERT_EQ(jobs.size(), static_cast<std::size_t>(range.columns() * range.rows()));
  std::vector<long long> columns;
  for (const auto& job : jobs) {
    // Taking row 0 alone yields one entry per column. Reading x without a check is fine because 5
    // N to 10 N lies inside the world's rows.
    if (job.row == 0) columns.push_back(*job.x);
  }
  EXPECT_EQ(columns, (std::vector<long long>{7, 0, 1}));
  // Column-major: the rows of column 0 come first.
  EXPECT_EQ(jobs[0].column, 0);
  // Both latitudes fall into row 3 (3.78 and 3.89), so this range has a single row and the second
  // job already belongs to column 1.
  EXPECT_EQ(jobs[1].column, range.rows() > 1 ? 0 : 1);
}

TEST(TerrainImageryTest, RowsOutsideTheWorldHaveNoColumn) {
  const TerrainImagery wgs = imagery(S::tiandituSatellite);
  // 89.9 N lies above the last Mercator row (85.05 N): row -1 at zoom 2.
  const ImageryTileRange range = tileRangeAt(wgs, 2, 89.9, 10, 80, 0);
  ASSERT_LT(range.y0, 0);
  // Zoom 2 has rows 0 to 3. The southern edge at 80 N reaches row 0, so the range holds jobs of
  // both kinds, with and without a column.
  for (const auto& job : mosaicTileJobs(range)) {
    EXPECT_EQ(job.x.has_value(), job.y >= 0 && job.y < 4) << job.y;
  }
}

}  // namespace
}  // namespace orvane::geodata
