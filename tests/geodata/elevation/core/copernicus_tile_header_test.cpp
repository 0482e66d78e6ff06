#include "geodata/elevation/core/copernicus_tile_header.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <span>
#include <string>

#include "geodata/elevation/core/elevation_data_error.h"
#include "support/elevation_fixtures.h"

namespace orvane::geodata {
namespace {

using testing::fixtureHeight;
using testing::GeoTiffFixtureLevel;
using testing::GeoTiffFixtureOptions;
using testing::writeGeoTiffFixture;

std::span<const std::byte> bytesOf(const std::string& text) { return std::as_bytes(std::span(text.data(), text.size())); }

std::string blockBytes(const std::string& file, const CopernicusLevel& level, int index) {
  return file.substr(level.blockOffsets[index], level.blockByteCounts[index]);
}

// Every pixel of every block of every level decodes to the value the writer stored.
void expectLevelsDecode(const std::string& file, const std::vector<GeoTiffFixtureLevel>& written) {
  const std::vector<CopernicusLevel> levels = readCopernicusLevels(bytesOf(file), "fixture.tif");
  ASSERT_EQ(levels.size(), written.size());
  for (std::size_t l = 0; l < levels.size(); ++l) {
    const CopernicusLevel& level = levels[l];
    EXPECT_EQ(level.width, written[l].width);
    EXPECT_EQ(level.height, written[l].height);
    EXPECT_EQ(level.blockWidth, written[l].blockWidth);
    const int across = (level.width + level.blockWidth - 1) / level.blockWidth;
    const int down = (level.height + level.blockHeight - 1) / level.blockHeight;
    EXPECT_EQ(level.blocksAcross, across);
    ASSERT_EQ(level.blockOffsets.size(), std::size_t(across * down));
    for (int index = 0; index < across * down; ++index) {
      const std::vector<float> heights = decodeCopernicusBlock(bytesOf(blockBytes(file, level, index)), level, "block");
      ASSERT_EQ(heights.size(), std::size_t(level.blockWidth * level.blockHeight));
      const int top = index / across * level.blockHeight;
      const int left = index % across * level.blockWidth;
      for (int r = 0; r < level.blockHeight && top + r < level.height; ++r) {
        for (int c = 0; c < level.blockWidth && left + c < level.width; ++c) {
          ASSERT_EQ(heights[r * level.blockWidth + c], fixtureHeight(int(l), top + r, left + c))
              << "level " << l << " block " << index << " pixel " << r << "," << c;
        }
      }
    }
  }
}

TEST(CopernicusTileHeader, ReadsEveryLevelAndDecodesItsBlocksAsTheWriterStoredThem) {
  const std::vector<GeoTiffFixtureLevel> levels = {{64, 48, 16, 16}, {32, 24, 16, 16}, {16, 12, 16, 16}};
  const struct {
    const char* name;
    GeoTiffFixtureOptions options;
  } encodings[] = {
      {"deflate with the floating-point predictor", {}},
      {"deflate without predictor", {.predictor = PREDICTOR_NONE}},
      {"old deflate code", {.compression = COMPRESSION_DEFLATE}},
      {"uncompressed", {.compression = COMPRESSION_NONE, .predictor = PREDICTOR_NONE}},
      {"uncompressed big-endian", {.compression = COMPRESSION_NONE, .predictor = PREDICTOR_NONE, .bigEndian = true}},
      {"big-endian with the predictor", {.bigEndian = true}},
  };
  for (const auto& encoding : encodings) {
    SCOPED_TRACE(encoding.name);
    expectLevelsDecode(writeGeoTiffFixture(levels, encoding.options), levels);
  }
}

TEST(CopernicusTileHeader, RefusesFilesItCannotReadNamingTheSource) {
  const std::string good = writeGeoTiffFixture({{32, 32, 16, 16}});
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a TIFF", "<html>Access denied</html>"},
      {"cut inside the first header", good.substr(0, 12)},
      {"a header beyond the bytes read", writeGeoTiffFixture({{256, 256, 16, 16}}, {.compression = COMPRESSION_NONE,
                                                                                      .predictor = PREDICTOR_NONE})
                                             .substr(0, 131072)},
      {"strips instead of blocks", writeGeoTiffFixture({{32, 32}}, {.tiled = false})},
      {"16-bit integers", writeGeoTiffFixture({{32, 32}}, {.predictor = PREDICTOR_NONE, .bitsPerSample = 16})},
      {"a horizontal predictor", writeGeoTiffFixture({{32, 32}}, {.predictor = PREDICTOR_HORIZONTAL})},
      {"LZW", writeGeoTiffFixture({{32, 32}}, {.compression = COMPRESSION_LZW, .predictor = PREDICTOR_NONE})},
  };
  for (const auto& c : cases) {
    try {
      readCopernicusLevels(bytesOf(c.bytes), "https://tiles.test/N46.tif");
      ADD_FAILURE() << c.name << " was read";
    } catch (const ElevationDataError& error) {
      EXPECT_NE(std::string(error.what()).find("https://tiles.test/N46.tif: "), std::string::npos)
          << c.name << ": " << error.what();
    }
  }
}

TEST(CopernicusTileHeader, RefusesBlocksThatDoNotGiveEverySample) {
  const std::string file = writeGeoTiffFixture({{32, 32, 16, 16}});
  const CopernicusLevel level = readCopernicusLevels(bytesOf(file), "fixture.tif").front();
  const std::string block = blockBytes(file, level, 0);
  CopernicusLevel raw = level;
  raw.compression = 1;
  raw.predictor = 1;
  // A deflate stream of too few samples.
  std::string shortRaw(100, '\0');
  uLongf packedSize = compressBound(shortRaw.size());
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(shortRaw.data()),
           shortRaw.size());
  packed.resize(packedSize);
  const struct {
    const char* name;
    std::string bytes;
    const CopernicusLevel& level;
    const char* says;
  } cases[] = {
      {"empty", "", level, "empty"},
      {"cut short", block.substr(0, block.size() / 2), level, "inflates to"},
      {"not deflated", std::string(200, 'x'), level, "not deflated"},
      {"too few samples", packed, level, "inflates to 100 bytes, 1024 needed"},
      {"raw and short", std::string(1000, '\0'), raw, "1000 bytes, 1024 needed"},
  };
  for (const auto& c : cases) {
    try {
      decodeCopernicusBlock(bytesOf(c.bytes), c.level, "tile block 0");
      ADD_FAILURE() << c.name << " was decoded";
    } catch (const ElevationDataError& error) {
      EXPECT_NE(std::string(error.what()).find("tile block 0: "), std::string::npos) << c.name;
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << c.name << ": " << error.what();
    }
  }
}

TEST(CopernicusTileHeader, ABlockStreamLongerThanTheBlockIsReadUpToIt) {
  const std::string file = writeGeoTiffFixture({{16, 16, 16, 16}}, {.compression = COMPRESSION_NONE, .predictor = PREDICTOR_NONE});
  const CopernicusLevel level = readCopernicusLevels(bytesOf(file), "fixture.tif").front();
  const std::string longer = blockBytes(file, level, 0) + std::string(64, '\x7f');
  EXPECT_EQ(decodeCopernicusBlock(bytesOf(longer), level, "block").at(255), fixtureHeight(0, 15, 15));
}

}  // namespace
}  // namespace orvane::geodata
