#include "geodata/elevation/core/hgt_tile_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace orvane::geodata {
namespace {

// A 1201 tile whose sample at (column c, row r counted from the north) is
// c + r, with one void sample.
std::shared_ptr<const HgtTile> rampTile(int latitude, int longitude) {
  HgtTile tile{latitude, longitude, std::vector<std::int16_t>(1201u * 1201), 1200};
  for (int r = 0; r < 1201; ++r) {
    for (int c = 0; c < 1201; ++c) tile.samples[std::size_t(r) * 1201 + c] = static_cast<std::int16_t>(c + r);
  }
  tile.samples[10 * 1201 + 20] = -32768;
  return std::make_shared<const HgtTile>(std::move(tile));
}

TEST(HgtTileStore, ReadsTheTileOfTheFlooredCell) {
  HgtTileStore store;
  store.tiles["N45E007"] = rampTile(45, 7);
  store.tiles["N46E007"] = rampTile(46, 7);
  store.tiles["N46E006"] = nullptr;

  // Latitude 46.0 is the south edge of N46E007 (its last row, r = 1200), not
  // the north edge of N45E007 (its first row, r = 0).
  EXPECT_DOUBLE_EQ(*hgtElevationAt(store, 46.0, 7.0), 1200.0);
  // Half-way between columns 3 and 4 of the last row: (1203 + 1204) / 2.
  EXPECT_DOUBLE_EQ(*hgtElevationAt(store, 46.0, 7.0 + 3.5 / 1200), 1203.5);
  // By hand: fx = 0.25 past column 30, fy = 0.5 past row 1200 - 601 from the
  // south (stored rows 600 and 599): (30+600)*.75+(31+600)*.25 = 630.25 and
  // (30+599)*.75+(31+599)*.25 = 629.25; their mean 629.75.
  EXPECT_NEAR(*hgtElevationAt(store, 45.0 + 600.5 / 1200, 7.0 + 30.25 / 1200), 629.75, 1e-9);
  // The void at stored row 10, column 20 reads as 0: blend of 29, 0, 31, 30 at the cell centre.
  EXPECT_NEAR(*hgtElevationAt(store, 46.0 + 1189.5 / 1200, 7.0 + 19.5 / 1200), (29 + 0 + 31 + 30) / 4.0, 1e-9);

  EXPECT_FALSE(hgtElevationAt(store, 46.5, 6.5)) << "a cell without data";
  EXPECT_FALSE(hgtElevationAt(store, 10.0, 10.0)) << "a cell outside the store";
  EXPECT_FALSE(hgtElevationAt(store, std::nan(""), 7.0));
}

// A small tile whose every sample is `metres`, so a reading tells which tile it came from.
std::shared_ptr<const HgtTile> flatTile(int latitude, int longitude, std::int16_t metres) {
  return std::make_shared<const HgtTile>(HgtTile{latitude, longitude, std::vector<std::int16_t>(9, metres), 2});
}

TEST(HgtTileStore, PicksTheCellSouthAndWestOfThePointOnEverySideOfZero) {
  // Each cell's name and corner are written by hand; the cells beside the
  // right ones are there too, so a wrong choice reads another height.
  struct Cell {
    const char* name;
    int south, west;
    std::int16_t metres;
  };
  const Cell cells[] = {
      {"N00E000", 0, 0, 1},        {"N00W001", 0, -1, 2},       {"S01E000", -1, 0, 3},
      {"S01W001", -1, -1, 4},      {"S34E151", -34, 151, 5},    {"S33E151", -33, 151, 6},
      {"N51W001", 51, -1, 7},      {"N51E000", 51, 0, 8},       {"S01W180", -1, -180, 9},
      {"S01W179", -1, -179, 10},   {"S02W002", -2, -2, 11},     {"S02W001", -2, -1, 12},
      {"S01W002", -1, -2, 13},
  };
  HgtTileStore store;
  for (const Cell& cell : cells) store.tiles[cell.name] = flatTile(cell.south, cell.west, cell.metres);

  struct Case {
    double latitude, longitude;
    std::int16_t metres;  // of the cell expected
  };
  const Case cases[] = {
      {0.5, 0.5, 1},             // N00E000
      {0.5, -0.5, 2},            // N00W001
      {-0.5, 0.5, 3},            // S01E000
      {-0.5, -0.5, 4},           // S01W001
      {-1e-9, -1e-9, 4},         // S01W001: just south and west of zero
      {-33.87, 151.21, 5},       // S34E151, Sydney
      {51.48, -0.0015, 7},       // N51W001, Greenwich
      {-0.5, -179.5, 9},         // S01W180
      // On the lines: a whole degree belongs to the cell it starts.
      {0.0, 0.0, 1},             // N00E000
      {0.0, -1.0, 2},            // N00W001
      {-1.0, 0.0, 3},            // S01E000
      {-1.0, -1.0, 4},           // S01W001
      {-1.5, -1.0, 12},          // S02W001
      {-1.0, -1.5, 13},          // S01W002
      {-2.0, -2.0, 11},          // S02W002
  };
  for (const Case& c : cases) {
    const std::optional<double> metres = hgtElevationAt(store, c.latitude, c.longitude);
    ASSERT_TRUE(metres) << c.latitude << ", " << c.longitude;
    EXPECT_DOUBLE_EQ(*metres, c.metres) << c.latitude << ", " << c.longitude;
  }
}

TEST(HgtTileStore, VersionDescriptorListsCellsInNameOrder) {
  HgtTileStore store;
  store.tiles["N46E007"] = rampTile(46, 7);
  store.tiles["N45E007"] = nullptr;
  const DemVersionDescriptor version = hgtVersionDescriptor(store);
  EXPECT_EQ(version.descriptor.dump(), R"(["hgt-v1",["N45E007",null,null,null],["N46E007",46,7,1200]])");
  ASSERT_EQ(version.dataArrays.size(), 1u);
  EXPECT_EQ(version.dataArrays[0].size(), 1201u * 1201 * 2);
  EXPECT_EQ(version.dataArrays[0].data(), static_cast<const void*>(store.tiles["N46E007"]->samples.data()));
}

}  // namespace
}  // namespace orvane::geodata
