#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "geodata/elevation/core/hgt_tiles.h"
#include "planning/skyglow/core/night_light_tiles.h"
#include "planning/skyglow/core/skyglow_dome_grid.h"
#include "planning/skyglow/core/terrain_horizon.h"

namespace {

using namespace orvane;

constexpr double kLatitude = 47.37, kLongitude = 8.54;  // Zurich
constexpr int kDates = 3;

// The decoded night-light tiles of the place's tile and its eight neighbours
// for three dates, as the tile cache holds them: a dark floor with lit towns.
const std::vector<std::vector<std::vector<std::uint8_t>>>& cachedNightLights() {
  static const auto tiles = [] {
    std::vector<std::vector<std::vector<std::uint8_t>>> perTile(9);
    for (int t = 0; t < 9; ++t) {
      for (int d = 0; d < kDates; ++d) {
        std::vector<std::uint8_t> tile(256 * 256);
        for (int y = 0; y < 256; ++y) {
          for (int x = 0; x < 256; ++x) {
            const bool town = (x / 16 + y / 16 + t) % 5 == 0;
            tile[static_cast<std::size_t>(y) * 256 + x] = static_cast<std::uint8_t>(town ? 120 + 20 * d : 3);
          }
        }
        perTile[t].push_back(std::move(tile));
      }
    }
    return perTile;
  }();
  return tiles;
}

// The elevation tiles around the place (3 arc-seconds), rolling hills.
const planning::ElevationTileSet& cachedTerrain() {
  static const planning::ElevationTileSet set = [] {
    planning::ElevationTileSet tiles;
    for (const std::string& name : planning::elevationTileNamesAround(kLatitude, kLongitude)) {
      const auto corner = geodata::parseHgtTileName(name);
      if (!corner) continue;
      auto tile = std::make_shared<geodata::HgtTile>();
      tile->latitude = corner->first;
      tile->longitude = corner->second;
      tile->intervals = 1200;
      tile->samples.resize(1201 * 1201);
      for (int row = 0; row <= 1200; ++row) {
        for (int column = 0; column <= 1200; ++column) {
          tile->samples[static_cast<std::size_t>(row) * 1201 + column] =
              static_cast<std::int16_t>(500 + 300 * std::sin(row * 0.01) * std::cos(column * 0.013));
        }
      }
      tiles[name] = std::move(tile);
    }
    return tiles;
  }();
  return set;
}

// The dome of one place from its cached tiles: the median of the dates per
// tile, the lit pixels as light sources, the terrain horizon, the glow grid.
void BM_SkyglowDomeFromCachedTiles(benchmark::State& state) {
  const auto& nightLights = cachedNightLights();
  const planning::ElevationTileSet& terrain = cachedTerrain();
  const int column = planning::nightLightTileColumn(kLongitude), row = planning::nightLightTileRow(kLatitude);
  for (auto _ : state) {
    std::vector<planning::LightSource> sources;
    for (int t = 0; t < 9; ++t) {
      const auto median = planning::medianTile(nightLights[t]);
      planning::addLitPixels(*median, column + t % 3 - 1, row + t / 3 - 1, sources, kLatitude, kLongitude);
    }
    const std::vector<double> horizon = planning::horizonProfileOf(terrain, kLatitude, kLongitude);
    const planning::SkyglowDome dome = planning::computeDomeGrid(sources, horizon);
    benchmark::DoNotOptimize(dome);
  }
}
BENCHMARK(BM_SkyglowDomeFromCachedTiles)->Unit(benchmark::kMillisecond);

}  // namespace
