#include "geodata/elevation/core/lerc_tile.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "geodata/elevation/core/elevation_data_error.h"
#include "support/elevation_fixtures.h"

namespace orvane::geodata {
namespace {

std::span<const std::byte> bytesOf(const std::string& text) { return std::as_bytes(std::span(text.data(), text.size())); }

std::vector<float> ramp(int width, int height) {
  std::vector<float> heights(std::size_t(width) * height);
  for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = 100.0f + static_cast<float>(i) * 0.5f;
  return heights;
}

TEST(LercTile, DecodesHeightsAndMask) {
  const std::vector<float> heights = ramp(257, 257);
  std::vector<unsigned char> mask(heights.size(), 1);
  mask[0] = 0;
  mask[300] = 0;
  const LercTile masked = decodeLerc(bytesOf(testing::encodeLercFixture(257, 257, heights, mask)), "tile");
  EXPECT_EQ(masked.width, 257);
  EXPECT_EQ(masked.height, 257);
  ASSERT_EQ(masked.mask.size(), heights.size());
  EXPECT_EQ(masked.mask[0], 0);
  EXPECT_EQ(masked.mask[300], 0);
  EXPECT_EQ(masked.mask[1], 1);
  EXPECT_EQ(masked.heights[1], heights[1]);
  EXPECT_EQ(masked.heights.back(), heights.back());

  const LercTile full = decodeLerc(bytesOf(testing::encodeLercFixture(5, 3, ramp(5, 3))), "tile");
  EXPECT_EQ(full.width, 5);
  EXPECT_EQ(full.height, 3);
  EXPECT_TRUE(full.mask.empty());
  EXPECT_EQ(full.heights, ramp(5, 3));
}

TEST(LercTile, RefusesWhatIsNoSingleBandTileNamingTheSource) {
  const std::string good = testing::encodeLercFixture(16, 16, ramp(16, 16));
  std::vector<float> twoBands = ramp(16, 16);
  twoBands.insert(twoBands.end(), twoBands.begin(), twoBands.end());
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"an error page", "<html>Tile not found</html>"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"two bands", testing::encodeLercFixture(16, 16, twoBands, {}, 2)},
      {"too large", testing::encodeLercFixture(kMaxLercTileSide + 1, 1, ramp(kMaxLercTileSide + 1, 1))},
  };
  for (const auto& c : cases) {
    try {
      decodeLerc(bytesOf(c.bytes), "https://terrain.test/tile/16/1/2");
      ADD_FAILURE() << c.name << " was decoded";
    } catch (const ElevationDataError& error) {
      EXPECT_EQ(std::string(error.what()).rfind("https://terrain.test/tile/16/1/2: ", 0), 0u) << c.name;
    }
  }
}

}  // namespace
}  // namespace orvane::geodata
