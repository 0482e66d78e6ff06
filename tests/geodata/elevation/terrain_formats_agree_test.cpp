// One synthetic terrain written as an HGT tile, a Copernicus cloud-optimised
// TIFF and Terrarium PNG tiles: each store reads it back at the same heights,
// within its format's quantisation.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cmath>
#include <fstream>
#include <numbers>

#include "elevation_test_server.h"
#include "geodata/elevation/copernicus_elevation_tiles.h"
#include "geodata/elevation/elevation_services.h"
#include "geodata/elevation/hgt_tile_loading.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "geodata/elevation/terrarium_tiles.h"
#include "platform/core/preferences.h"
#include "support/elevation_fixtures.h"
#include "support/task_runner.h"

namespace orvane::geodata {
namespace {

using testing::runTask;

// A tilted plane over the cell N46E007: linear in latitude and longitude, so
// a bilinear blend of exact samples gives it exactly.
double terrain(double latitude, double longitude) { return 1000 + 300 * (latitude - 46) + 200 * (longitude - 7); }

std::string hgtTile() {
  std::string bytes(std::size_t(1201) * 1201 * 2, '\0');
  for (int r = 0; r < 1201; ++r) {
    for (int c = 0; c < 1201; ++c) {
      const auto value = static_cast<std::int16_t>(std::lround(terrain(47.0 - r / 1200.0, 7.0 + c / 1200.0)));
      const std::size_t at = (std::size_t(r) * 1201 + c) * 2;
      bytes[at] = static_cast<char>(static_cast<std::uint16_t>(value) >> 8);
      bytes[at + 1] = static_cast<char>(value & 0xff);
    }
  }
  return bytes;
}

double mercatorLatitude(double y) { return std::atan(std::sinh(std::numbers::pi * (1 - 2 * y))) * 180 / std::numbers::pi; }

// Tile (x, y) at `zoom`, each pixel the terrain at its centre in metres and
// 1/256 m.
std::string terrariumTile(int x, int y, int zoom) {
  const double n = std::ldexp(1.0, zoom);
  QImage image(256, 256, QImage::Format_RGBA8888);
  for (int r = 0; r < 256; ++r) {
    for (int c = 0; c < 256; ++c) {
      const double latitude = mercatorLatitude((y + (r + 0.5) / 256) / n);
      const double longitude = (x + (c + 0.5) / 256) / n * 360 - 180;
      const double value = terrain(latitude, longitude) + 32768;
      const int whole = static_cast<int>(std::floor(value));
      image.setPixel(c, r, qRgba(whole >> 8, whole & 0xff, static_cast<int>((value - whole) * 256), 255));
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

TEST(TerrainFormatsAgree, HgtCopernicusAndTerrariumReadTheSameTerrain) {
  ElevationTestServer services;
  clearHgtMemoryCaches();
  clearCopernicusMemoryCaches();
  auto& preferences = platform::Preferences::instance();
  preferences.setString(kCopernicusBaseUrlKey, services.server.baseUrl());
  preferences.setString(kTerrariumHostKey, services.server.baseUrl());

  std::ofstream(*hgtTileFolder() / "N46E007.hgt", std::ios::binary) << hgtTile();
  const std::string name = copernicusTileName(46, 7);
  testing::GeoTiffFixtureOptions options;
  // Pixel (column c, row r) of a 360-pixel level sits at (7 + c / 360, 47 - r / 360).
  options.height = [](int, int row, int column) { return static_cast<float>(terrain(47.0 - row / 360.0, 7.0 + column / 360.0)); };
  services.serveFile("/" + name + "/" + name + ".tif", testing::writeGeoTiffFixture({{360, 360, 128, 128}}, options));
  const double north = 46.62, east = 7.63, south = 46.41, west = 7.38;
  const TerrariumHeightGrid layout = makeTerrariumGrid(10, north, east, south, west);
  for (int i = 0; i < layout.tilesAcross; ++i) {
    for (int j = 0; j < layout.tilesDown; ++j) {
      const int x = layout.firstTileX + i, y = layout.firstTileY + j;
      services.server.route("GET", "/elevation-tiles-prod/terrarium/10/" + std::to_string(x) + "/" + std::to_string(y) + ".png",
                            {.body = terrariumTile(x, y, 10)});
    }
  }

  const HgtTileStore hgt = runTask(downloadElevationCells(north, east, south, west));
  const CopernicusDemSource copernicus = runTask(fetchElevationTilesForBox(north, east, south, west));
  const std::optional<TerrariumHeightGrid> terrarium = runTask(loadTerrariumGrid(10, north, east, south, west));
  ASSERT_TRUE(terrarium);

  const struct {
    double latitude, longitude;
  } points[] = {{46.5, 7.5}, {46.4321, 7.4567}, {46.6012, 7.6111}, {46.5 + 0.4 / 1200, 7.5 + 0.7 / 1200}};
  for (const auto& p : points) {
    const double expected = terrain(p.latitude, p.longitude);
    // HGT holds whole metres: a blend of four values each within 0.5 m.
    EXPECT_NEAR(*hgtElevationAt(hgt, p.latitude, p.longitude), expected, 0.5) << p.latitude << " " << p.longitude;
    // Copernicus holds floats: exact up to float rounding of about 1e-4 m.
    EXPECT_NEAR(*copernicusElevationAt(copernicus, p.latitude, p.longitude), expected, 1e-3) << p.latitude;
    // Terrarium rounds to whole metres; the plane is not quite linear in
    // Mercator rows, by far less than a millimetre across one pixel.
    EXPECT_NEAR(*sampleTerrariumHeight(*terrarium, p.latitude, p.longitude), expected, 0.5 + 1e-3) << p.latitude;
  }
  // By hand in the HGT cell of column 601, row 600 from the south: sample
  // (c, r) is 1000 + 0.25 r + c / 6 rounded, so (601, 600) 1250.17 -> 1250,
  // (602, 600) 1250.33 -> 1250, (601, 601) 1250.42 -> 1250, (602, 601)
  // 1250.58 -> 1251. With wx = 0.3 and wy = 0.6: 1250 * 0.6 + (1250 * 0.3 +
  // 1251 * 0.7) * 0.4 = 1250.28.
  EXPECT_NEAR(*hgtElevationAt(hgt, 46.5 + 0.4 / 1200, 7.0 + 601.7 / 1200), 1250.28, 1e-6);
  clearHgtMemoryCaches();
  clearCopernicusMemoryCaches();
}

}  // namespace
}  // namespace orvane::geodata
