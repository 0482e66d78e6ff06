#include "planning/skyglow/core/terrain_horizon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace orvane::planning {
namespace {

// A 1201-sample tile whose heights come from (latitude, longitude) of each sample.
std::shared_ptr<const geodata::HgtTile> tileOf(int latitude, int longitude,
                                               const std::function<double(double, double)>& height) {
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = latitude;
  tile->longitude = longitude;
  tile->intervals = 1200;
  tile->samples.resize(1201 * 1201);
  for (int r = 0; r <= 1200; ++r) {    // stored row r from the north edge
    for (int c = 0; c <= 1200; ++c) {
      tile->samples[static_cast<std::size_t>(r) * 1201 + c] =
          static_cast<std::int16_t>(std::lround(height(latitude + 1 - r / 1200.0, longitude + c / 1200.0)));
    }
  }
  return tile;
}

TEST(TerrainHorizon, SamplesBilinearlyInsideTheTileOnly) {
  const auto tile = tileOf(45, 7, [](double lat, double lng) { return (lat - 45) * 1200 * 2 + (lng - 7) * 1200; });
  struct Case {
    double latitude, longitude;
    std::optional<double> height;
  };
  const Case cases[] = {
      {45.0, 7.0, 0.0},
      {45.5, 7.25, 1200 + 300},
      {45.5 + 0.5 / 1200, 7.25 + 0.25 / 1200, 1201 + 300.25},
      {45.999999, 7.0, 2400},
      {46.0, 7.5, std::nullopt},
      {45.5, 6.99, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto h = sampleHgtTileBilinear(*tile, c.latitude, c.longitude);
    ASSERT_EQ(h.has_value(), c.height.has_value()) << c.latitude << " " << c.longitude;
    if (h) EXPECT_NEAR(*h, *c.height, 0.01) << c.latitude << " " << c.longitude;
  }
  const ElevationTileSet set = {{"N45E007", tile}, {"N46E007", nullptr}};
  EXPECT_NEAR(*elevationAt(set, 45.5, 7.25), 1500, 0.01);
  EXPECT_FALSE(elevationAt(set, 46.5, 7.25));
  EXPECT_FALSE(elevationAt(set, 44.5, 7.25));
  EXPECT_FALSE(elevationAt(set, 91, 7.25));
}

TEST(TerrainHorizon, TheNorthEastCornerCellIsClampedAndTheCornerBelongsToTheNextTile) {
  // Flat zero but for the four samples of the north-east cell: stored rows 1
  // and 0 (the north edge), columns 1199 and 1200.
  auto cornerTile = [](std::int16_t southWest) {
    auto tile = std::make_shared<geodata::HgtTile>();
    tile->latitude = 45;
    tile->longitude = 7;
    tile->intervals = 1200;
    tile->samples.assign(1201 * 1201, 0);
    tile->samples[1 * 1201 + 1199] = southWest;
    tile->samples[1 * 1201 + 1200] = 200;
    tile->samples[0 * 1201 + 1199] = 500;
    tile->samples[0 * 1201 + 1200] = 1000;
    return tile;
  };
  struct Case {
    std::int16_t southWest;
    double latitude, longitude;
    std::optional<double> height;
  };
  // 0.0001 degrees short of the corner lies 0.12 of a cell from it in each
  // direction: (100·0.12 + 200·0.88)·0.12 + (500·0.12 + 1000·0.88)·0.88.
  const Case cases[] = {
      {100, 46 - 0.0001, 8 - 0.0001, 849.76},
      {-32768, 46 - 0.0001, 8 - 0.0001, 849.76 - 100 * 0.12 * 0.12},  // a void reads as 0
      {100, 46, 8, std::nullopt},
      {100, 46 - 0.0001, 8, std::nullopt},
      {100, 46, 8 - 0.0001, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto h = sampleHgtTileBilinear(*cornerTile(c.southWest), c.latitude, c.longitude);
    ASSERT_EQ(h.has_value(), c.height.has_value()) << c.latitude << " " << c.longitude;
    if (h) EXPECT_NEAR(*h, *c.height, 1e-6) << c.southWest;
  }
}

TEST(TerrainHorizon, SmoothingLowersLoneSpikesOnly) {
  struct Case {
    std::vector<double> in, out;
  };
  const Case cases[] = {
      {{0, 0, 20, 0, 0, 0}, {0, 0, 2, 0, 0, 0}},
      {{0, 0, 8, 0, 0, 0}, {0, 0, 8, 0, 0, 0}},
      {{0, 0, 9, 0, 0, 0}, {0, 0, 2, 0, 0, 0}},
      {{30, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}},     // wraps round
      {{0, 0, 20, 20, 0, 0}, {0, 0, 20, 20, 0, 0}},  // a two-degree peak stays
      {{5, 0, 40, 0, 9, 0}, {5, 0, 11, 0, 9, 0}},
      {{0, 50, 0, 0}, {0, 50, 0, 0}},                // fewer than 5 values
      {{10, 5, 25, 8, 3, 0}, {10, 5, 12, 8, 3, 0}},  // a lone 25 among at most 10
      {{0, 10, 18, 0, 0, 0}, {0, 10, 18, 0, 0, 0}},  // exactly 8 above its neighbour stays
      {{0, 10, 18.5, 0, 0, 0}, {0, 10, 12, 0, 0, 0}},
      {{0, 0, 20, 25, 0, 0, 0}, {0, 0, 20, 25, 0, 0, 0}},  // adjacent spikes within 8 of each other
  };
  for (const Case& c : cases) EXPECT_EQ(removeHorizonSpikes(c.in), c.out);
}

TEST(TerrainHorizon, TheAreaCoversFiftyKilometresWithoutWrappingTheAntimeridian) {
  EXPECT_EQ(elevationTileNamesAround(45.5, 7.5),
            (std::vector<std::string>{"N45E006", "N45E007", "N45E008"}));
  EXPECT_EQ(elevationTileNamesAround(0.2, 179.9),
            (std::vector<std::string>{"S01E179", "N00E179"}));
  EXPECT_EQ(elevationTileNamesAround(-33.9, -151.0),
            (std::vector<std::string>{"S35W152", "S35W151", "S34W152", "S34W151"}));
}

TEST(TerrainHorizon, ARidgeNorthOfThePlaceRisesAboveTheHorizon) {
  // A 1000 m plateau from 0.09 degrees (about 10 km) north of the place on.
  const double place = 45.5;
  const auto tile = tileOf(45, 7, [&](double lat, double) { return lat >= place + 0.09 ? 1000.0 : 0.0; });
  const std::vector<double> profile = horizonProfileOf({{"N45E007", tile}}, place, 7.5);
  ASSERT_EQ(profile.size(), 360u);
  struct Case {
    int azimuth;
    double degrees, tolerance;
  };
  const double edgeKm = 0.09 * std::numbers::pi / 180 * 6371;
  const Case cases[] = {
      {0, std::atan(1000 / (edgeKm * 1000)) * 180 / std::numbers::pi, 0.2},
      {60, std::atan(1000 / (edgeKm / std::cos(std::numbers::pi / 3) * 1000)) * 180 / std::numbers::pi, 0.2},
      {90, 0, 0},
      {180, 0, 0},
      {250, 0, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(profile[c.azimuth], c.degrees, c.tolerance) << c.azimuth;
  EXPECT_NEAR(profile[300], profile[60], 0.02);  // mirror images across north
}

TEST(TerrainHorizon, LevelTerrainSinksBelowTheHorizonWithCurvature) {
  const auto tile = tileOf(45, 7, [](double, double) { return 500.0; });
  const std::vector<double> profile = horizonProfileOf({{"N45E007", tile}}, 45.5, 7.5);
  EXPECT_EQ(profile, std::vector<double>(360, 0.0));
}

TEST(TerrainHorizon, AWalkStopsWhereTheSetHasNoTile) {
  // The plateau lies in the northern tile, which could not be had.
  const auto south = tileOf(45, 7, [](double, double) { return 0.0; });
  const auto north = tileOf(46, 7, [](double, double) { return 3000.0; });
  const std::vector<double> without = horizonProfileOf({{"N45E007", south}, {"N46E007", nullptr}}, 45.9, 7.5);
  EXPECT_EQ(without[0], 0);
  const std::vector<double> with = horizonProfileOf({{"N45E007", south}, {"N46E007", north}}, 45.9, 7.5);
  EXPECT_GT(with[0], 14);
}

TEST(TerrainHorizon, NoTileUnderThePlaceMeasuresFromSeaLevel) {
  const auto north = tileOf(46, 7, [](double, double) { return 100.0; });
  const std::vector<double> profile = horizonProfileOf({{"N46E007", north}}, 45.99, 7.5);
  // The walk north starts outside the set's tiles, so it stops at once.
  EXPECT_EQ(profile[0], 0);
}

}  // namespace
}  // namespace orvane::planning
