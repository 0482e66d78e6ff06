#include "weather/night_sky/core/aurora_tile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::weather {
namespace {

// An oval of 60 % at latitudes 64 to 68 north all round the globe.
AuroraCells northernOval() {
  std::vector<std::array<double, 3>> points;
  for (int longitude = 0; longitude < 360; ++longitude) {
    for (int latitude = 64; latitude <= 68; ++latitude) points.push_back({double(longitude), double(latitude), 60});
  }
  return AuroraCells(points);
}

TEST(AuroraTile, CellsAreWholeDegreesWithLongitudesWrapped) {
  const AuroraCells cells({{350, 65, 40}, {-10.4, 66, 20}, {10, 95, 99}, {12, 60, 1}});
  struct Case {
    double longitude, latitude, value;
  };
  const Case cases[] = {
      {-10, 65, 40},   // 350 east is 10 west
      {349.6, 64.6, 40},
      {350, 66, 20},   // -10.4 rounds to 350
      {10, 90, 0},     // off the globe: dropped
      {12, 60, 1},
      {100, 0, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(cells.at(c.longitude, c.latitude), c.value) << c.longitude << "," << c.latitude;
}

TEST(AuroraTile, ColoursRiseFromTransparentToOpaqueRed) {
  EXPECT_EQ(auroraColour(0), 0u);
  EXPECT_EQ(auroraColour(2.9), 0u);
  const std::uint32_t faint = auroraColour(3);
  EXPECT_NE(faint, 0u);
  EXPECT_LT(faint >> 24, 0xffu);
  EXPECT_GT((faint >> 8) & 0xff, (faint >> 16) & 0xff);  // green first
  const std::uint32_t strong = auroraColour(95);
  EXPECT_EQ(strong >> 24, 0xffu);
  EXPECT_EQ((strong >> 16) & 0xff, 0xffu);  // red
  EXPECT_LT((strong >> 8) & 0xff, 0x40u);
}

TEST(AuroraTile, OnlyTilesUnderTheOvalAreDrawn) {
  const AuroraCells cells = northernOval();
  struct Case {
    int x, y, zoom;
    bool drawn;
  };
  const Case cases[] = {
      {0, 0, 0, true},     // the whole world
      {0, 0, 2, true},     // the northern row reaches 66 north
      {1, 2, 2, false},    // south of the equator
      {5, 4, 3, false},    // 41 to 0 north
      {0, 0, 31, false},   // no such zoom
      {4, 0, 2, false},    // off the grid
  };
  for (const Case& c : cases) {
    EXPECT_EQ(auroraTilePixels(cells, c.x, c.y, c.zoom).has_value(), c.drawn) << c.zoom << "/" << c.x << "/" << c.y;
  }
}

TEST(AuroraTile, PixelsLieAtTheirMercatorLatitude) {
  const std::optional<std::vector<std::uint32_t>> pixels = auroraTilePixels(northernOval(), 0, 0, 0);
  ASSERT_TRUE(pixels);
  // Row of latitude 66 in the world tile: y = (1 - ln(tan + sec) / pi) / 2.
  const auto rowOf = [](double latitude) {
    const double phi = latitude * 3.14159265358979 / 180;
    return static_cast<int>((1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / 3.14159265358979) / 2 * 256);
  };
  EXPECT_NE((*pixels)[static_cast<std::size_t>(rowOf(66) * 256 + 10)], 0u);
  EXPECT_EQ((*pixels)[static_cast<std::size_t>(rowOf(55) * 256 + 10)], 0u);
  EXPECT_EQ((*pixels)[static_cast<std::size_t>(rowOf(75) * 256 + 10)], 0u);
}

}  // namespace
}  // namespace orvane::weather
