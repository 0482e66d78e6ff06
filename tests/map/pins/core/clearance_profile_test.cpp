/*
 * Checks the terrain profile between the camera and scene pins, from the tiles it needs to the
 * lookup of a sample by its place on the line. clearanceProfileTiles names the tiles by their
 * south-west corner, and buildClearanceProfile reads up to 96 evenly spaced positions from them
 * through a lookup. The end samples supply the ground at the pins unless the inputs bring their
 * own. The tests build small synthetic tiles, so expected elevations can be worked out by hand.
 */
#include "map/pins/core/clearance_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "common/geo/geodesy.h"

namespace orvane::map {
namespace {

// A tile of n = 2 intervals whose heights rise to the east: column c holds
// 100 c metres.
geodata::HgtTile risingTile(int lat, int lng) {
  geodata::HgtTile tile{lat, lng, {}, 2};
  // Two intervals need three samples a side. All rows are alike, so the elevation depends on
  // longitude alone: 7.0 gives 0, 7.5 gives 100.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) tile.samples.push_back(static_cast<std::int16_t>(100 * col));
  }
  return tile;
}

// The lookup captures this object and hands out pointers into its map, so a Tiles must outlive
// each lookup made from it. A tile that is not in the map gives a null pointer.
struct Tiles {
  std::map<std::pair<int, int>, geodata::HgtTile> tiles;
  HgtTileLookup lookup() const {
    return [this](int lat, int lng) -> const geodata::HgtTile* {
      auto it = tiles.find({lat, lng});
      return it == tiles.end() ? nullptr : &it->second;
    };
  }
};

ClearanceInputs inputs(common::GeoPoint camera, common::GeoPoint scene) {
  ClearanceInputs in;
  in.camera = camera;
  in.scene = scene;
  in.cameraEyeElevation = 1.5;
  return in;
}

TEST(ClearanceProfile, TilesOfThePinsBox) {
  const auto tiles = clearanceProfileTiles({46.5, 7.9}, {45.2, 8.1});
  // The line crosses 8 E south of 46 N, so the north-east tile is never touched.
  const std::vector<std::pair<int, int>> expected{{45, 7}, {45, 8}, {46, 7}};
  EXPECT_EQ(tiles, expected);
  // Negative coordinates are rounded down: -0.5 belongs to tile -1, not to tile 0.
  EXPECT_EQ(clearanceProfileTiles({-0.5, -0.5}, {-0.4, -0.4}), (std::vector<std::pair<int, int>>{{-1, -1}}));
  // Pins far apart still need at most one tile per position.
  EXPECT_LE(clearanceProfileTiles({10, 10}, {60, 80}).size(), 96u);
}

TEST(ClearanceProfile, SamplesAlongTheLineWithGroundsFromTheEnds) {
  Tiles t;
  t.tiles.emplace(std::pair{46, 7}, risingTile(46, 7));
  const auto profile = buildClearanceProfile(inputs({46.5, 7.0}, {46.5, 7.5}), t.lookup());
  ASSERT_TRUE(profile);
  ASSERT_EQ(profile->samples.size(), 96u);
  EXPECT_NEAR(profile->distance, common::distanceBetween({46.5, 7.0}, {46.5, 7.5}), 1e-6);
  EXPECT_DOUBLE_EQ(profile->samples.front().along, 0);
  EXPECT_DOUBLE_EQ(profile->samples.back().along, profile->distance);
  EXPECT_NEAR(profile->samples.front().elevation, 0, 1e-9);
  EXPECT_NEAR(profile->samples.back().elevation, 100, 1e-9);
  // 96 samples leave 95 gaps, so sample 19 lies a fifth of the way along, at 7.1.
  EXPECT_NEAR(profile->samples[19].point.longitude, 7.0 + 0.5 * 19 / 95, 1e-12);
  EXPECT_NEAR(profile->eyeElevation, 1.5, 1e-9);
  EXPECT_NEAR(profile->sceneTopElevation, 100, 1e-9);
}

TEST(ClearanceProfile, OverridesAndHeightsReplaceTheTerrainAtTheEnds) {
  Tiles t;
  t.tiles.emplace(std::pair{46, 7}, risingTile(46, 7));
  // Without the values set below, the terrain would give an eye at 0 + 1.5 and a scene top at 100.
  // With them it is 500 + 1.5 and 300 + 25.
  auto in = inputs({46.5, 7.0}, {46.5, 7.5});
  in.cameraGroundOverride = 500;
  in.sceneGroundElevation = 300;
  in.sceneHeight = 25;
  const auto profile = buildClearanceProfile(in, t.lookup());
  ASSERT_TRUE(profile);
  EXPECT_DOUBLE_EQ(profile->eyeElevation, 501.5);
  EXPECT_DOUBLE_EQ(profile->sceneTopElevation, 325);
}

TEST(ClearanceProfile, PositionsOnMissingTilesAreSkipped) {
  Tiles t;
  t.tiles.emplace(std::pair{46, 7}, risingTile(46, 7));
  // From 7.5 to 8.5: only the western half falls on the loaded tile.
  const auto profile = buildClearanceProfile(inputs({46.5, 7.5}, {46.5, 8.5}), t.lookup());
  ASSERT_TRUE(profile);
  // Position i lies at 7.5 + i / 95, which stays under 8 up to i = 47.
  EXPECT_EQ(profile->samples.size(), 48u);
  EXPECT_LT(profile->samples.back().point.longitude, 8.0);
  // The scene's ground then comes from the last sample that was read.
  EXPECT_NEAR(profile->sceneTopElevation, profile->samples.back().elevation, 1e-9);
}

TEST(ClearanceProfile, TooFewSamplesGiveNone) {
  Tiles none;
  EXPECT_FALSE(buildClearanceProfile(inputs({46.5, 7.0}, {46.5, 7.5}), none.lookup()));
  Tiles t;
  t.tiles.emplace(std::pair{46, 7}, risingTile(46, 7));
  // Only the very first position (7.99...) is on the tile.
  const common::GeoPoint camera{46.5, 7.0 + 0.999999};
  // The second position is already past 8 E, and a single sample is not enough for a profile.
  EXPECT_FALSE(buildClearanceProfile(inputs(camera, {46.5, 9.0}), t.lookup()));
  EXPECT_FALSE(buildClearanceProfile(inputs({NAN, 7}, {46.5, 7.5}), t.lookup()));
}

ClearanceProfile profileOf(std::vector<double> alongs, double distance) {
  ClearanceProfile p;
  p.distance = distance;
  for (double a : alongs) p.samples.push_back({a, 0, {}});
  return p;
}

// A fraction is compared with each sample's share of the distance: 0.2 of 100 is 20, nearer to 25
// than to 0. Fractions outside 0 to 1 give the end samples. An empty profile also gives 0, so a
// caller must check for samples before using the index.
TEST(ClearanceProfile, NearestSampleByFraction) {
  const auto p = profileOf({0, 25, 50, 75, 100}, 100);
  const struct {
    double fraction;
    std::size_t index;
  } cases[] = {{0, 0}, {0.1, 0}, {0.2, 1}, {0.51, 2}, {1.0, 4}, {1.5, 4}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(nearestSampleIndex(p, c.fraction), c.index) << c.fraction;
  // Exactly between two samples: the first wins.
  EXPECT_EQ(nearestSampleIndex(p, 0.125), 0u);
  EXPECT_EQ(nearestSampleIndex(profileOf({}, 100), 0.5), 0u);
}

// Dividing by a distance of 0 would give no usable share, so the index is used: sample 1 of 3
// stands at 1 / 2.
TEST(ClearanceProfile, ZeroDistancePlacesSamplesByIndex) {
  const auto p = profileOf({0, 0, 0}, 0);
  EXPECT_DOUBLE_EQ(profileSampleFraction(p, 1), 0.5);
  EXPECT_EQ(nearestSampleIndex(p, 0.9), 2u);
  EXPECT_EQ(nearestSampleIndex(p, 0.4), 1u);
}

}  // namespace
}  // namespace orvane::map
