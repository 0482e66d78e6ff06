// The tile checks of the satellite mosaic loader.
#include "geodata/imagery/core/imagery_tile_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvane::geodata {
namespace {

// A 256 x 256 tile of one grey; of its 1024 samples (every 8th pixel both
// ways) the first counts of `groups` take their grey instead.
struct Tile {
  std::vector<std::uint8_t> bytes;
  ImageryPixels view() const { return {256, 256, bytes.data(), 256 * 4}; }
};

struct Group {
  int samples;
  int grey;
};

Tile greyTile(int grey, std::vector<Group> groups = {}) {
  Tile tile;
  tile.bytes.assign(256 * 256 * 4, 255);
  int sample = 0;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      int value = grey;
      if (x % 8 == 0 && y % 8 == 0) {
        int limit = 0;
        for (const Group& group : groups) {
          limit += group.samples;
          if (sample < limit) {
            value = group.grey;
            break;
          }
        }
        ++sample;
      }
      for (int c = 0; c < 3; ++c) tile.bytes[(y * 256 + x) * 4 + c] = static_cast<std::uint8_t>(value);
    }
  }
  return tile;
}

constexpr auto kAmap = ViewfinderSatelliteSource::amapSatellite;

TEST(ImageryTileChecks, PlaceholderRule) {
  // A uniform grey is flat and mid grey, but none of it is light grey.
  EXPECT_FALSE(isImageryPlaceholder(greyTile(128).view()));
  // Mostly 120 with 3% of the samples at 160 is AMap's placeholder, and only
  // AMap's tiles are refused for it.
  const Tile placeholder = greyTile(120, {{31, 160}});  // 3%
  EXPECT_TRUE(isImageryPlaceholder(placeholder.view()));
  EXPECT_FALSE(isUsableImageryTile(placeholder.view(), kAmap));
  for (const auto source : {ViewfinderSatelliteSource::googleOfficial, ViewfinderSatelliteSource::googleChina,
                            ViewfinderSatelliteSource::tencentSatellite, ViewfinderSatelliteSource::tiandituSatellite,
                            ViewfinderSatelliteSource::geovisSatellite}) {
    EXPECT_TRUE(isUsableImageryTile(placeholder.view(), source));
  }
  // Each of the three shares on both sides of its limit: light just at 2%
  // (not above) and just above; mid at 70% and above it (the rest flat but
  // outside mid); flat at 92% and above it.
  EXPECT_FALSE(isImageryPlaceholder(greyTile(120, {{20, 160}}).view()));  // 1.95% light
  EXPECT_TRUE(isImageryPlaceholder(greyTile(120, {{21, 160}}).view()));   // 2.05% light
  // Flat samples of 60 lie outside mid grey: with 3% light, 26% of them
  // leave 71% mid, 28% leave 69%.
  EXPECT_TRUE(isImageryPlaceholder(greyTile(120, {{31, 160}, {266, 60}}).view()));
  EXPECT_FALSE(isImageryPlaceholder(greyTile(120, {{31, 160}, {287, 60}}).view()));
  // Colourful samples break the flat share: 82 of them leave 91.99% flat,
  // 81 leave 92.09%.
  Tile coloured = greyTile(120, {{31, 160}});
  for (int i = 0; i < 82; ++i) {
    const int x = (i % 32) * 8;
    const int y = (31 - i / 32) * 8;
    auto* pixel = &coloured.bytes[(y * 256 + x) * 4];
    pixel[0] = 200;
    pixel[1] = 40;
    pixel[2] = 40;
  }
  EXPECT_FALSE(isImageryPlaceholder(coloured.view()));
  EXPECT_TRUE(isUsableImageryTile(coloured.view(), kAmap));
  Tile fewColours = greyTile(120, {{31, 160}});
  for (int i = 0; i < 81; ++i) {
    auto* pixel = &fewColours.bytes[((31 - i / 32) * 8 * 256 + (i % 32) * 8) * 4];
    pixel[0] = 200;
  }
  EXPECT_TRUE(isImageryPlaceholder(fewColours.view()));
  // An image without pixels counts as a placeholder.
  EXPECT_TRUE(isImageryPlaceholder({}));
  EXPECT_TRUE(isImageryPlaceholder({0, 256, placeholder.bytes.data(), 0}));
  EXPECT_FALSE(isUsableImageryTile({}, kAmap));
  EXPECT_TRUE(isUsableImageryTile({}, ViewfinderSatelliteSource::googleOfficial));
}

TEST(ImageryTileChecks, GroundSizeOfAPixel) {
  EXPECT_DOUBLE_EQ(metresPerImageryPixel(0, 0), 156543.03392);
  EXPECT_NEAR(metresPerImageryPixel(60, 1), 156543.03392 / 4, 1e-9);
  EXPECT_NEAR(metresPerImageryPixel(-60, 1), 156543.03392 / 4, 1e-9);
  EXPECT_DOUBLE_EQ(metresPerImageryPixel(0, 19), 156543.03392 / 524288);
}

}  // namespace
}  // namespace orvane::geodata
