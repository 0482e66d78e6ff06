/*
 * Checks that a tiled GeoTIFF header is read into levels and that a compressed tile is decoded
 * into heights. One route writes a real file with the fixture writer, reads its header, cuts a
 * tile out by the offset and byte count found there, and decodes it. The other route builds bare
 * headers byte by byte with tiffWith, to reach directory layouts and broken input that the fixture
 * writer is not asked for. Both readers answer with an empty optional when they refuse their
 * input.
 */
#include "geodata/elevation/core/copernicus_tile_header.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <span>
#include <string>

#include "support/elevation_fixtures.h"

namespace orvane::geodata {
namespace {

using testing::fixtureHeight;

// The span only views the text, so the string must outlive it. A temporary string is fine within a
// single call, because it lives to the end of the full expression.
std::span<const std::byte> bytesOf(const std::string& text) { return std::as_bytes(std::span(text.data(), text.size())); }

std::string tileBytes(const std::string& file, const CogLevel& level, std::size_t index) {
  return file.substr(level.tileOffsets[index], level.tileByteCounts[index]);
}

TEST(CopernicusTileHeader, ReadsEveryLevelOfALibtiffFileAndDecodesItsTiles) {
  // Written in no order of size (fixture heights carry the written index):
  // the reader sorts by width.
  const std::string file = testing::writeGeoTiffFixture({{40, 24, 16, 16}, {20, 12, 16, 16}, {80, 48, 32, 16}});
  // The widths go in as 40, 20, 80 and must come out as 80, 40, 20. The 80-wide level was written
  // third, so its heights carry index 2.
  const std::optional<CogHeader> header = readCogHeader(bytesOf(file));
  ASSERT_TRUE(header);
  ASSERT_EQ(header->levels.size(), 3u);
  EXPECT_EQ(header->levels[0].width, 80);
  EXPECT_EQ(header->levels[1].width, 40);
  EXPECT_EQ(header->levels[2].width, 20);
  const CogLevel& full = header->levels[0];
  EXPECT_EQ(full.height, 48);
  EXPECT_EQ(full.tileWidth, 32);
  EXPECT_EQ(full.tileLength, 16);
  // 80 / 32 rounds up to 3 tiles across and 48 / 16 is 3 down, hence the 9 offsets and byte counts
  // below.
  EXPECT_EQ(full.tilesAcross, 3);
  EXPECT_EQ(full.tileOffsets.size(), 9u);
  EXPECT_EQ(full.tileByteCounts.size(), 9u);
  // The tile at tile row 1, column 2 (index 5): pixels from column 64, row 16.
  const auto heights = decodeCopernicusTile(bytesOf(tileBytes(file, full, 5)), 32, 16);
  ASSERT_TRUE(heights);
  ASSERT_EQ(heights->size(), 32u * 16);
  EXPECT_EQ((*heights)[0], fixtureHeight(2, 16, 64));
  // Row 3, column 15 of this tile is image row 16 + 3 = 19, column 64 + 15 = 79, the last column
  // of the image. The next sample is already padding.
  EXPECT_EQ((*heights)[3 * 32 + 15], fixtureHeight(2, 19, 79));
  EXPECT_EQ((*heights)[3 * 32 + 16], -9999.0f) << "padding beyond the image's east edge";
  const CogLevel& smallest = header->levels[2];
  const auto overview = decodeCopernicusTile(bytesOf(tileBytes(file, smallest, 0)), 16, 16);
  ASSERT_TRUE(overview);
  // This level is 20 x 12, so row 11 is its last real row. It was written second and carries index
  // 1.
  EXPECT_EQ((*overview)[11 * 16 + 3], fixtureHeight(1, 11, 3));
}

// A little-endian TIFF of one directory with the given entries
// (tag, type, count, value), arrays placed after the directory by the caller.
std::string tiffWith(const std::vector<std::array<std::uint32_t, 4>>& entries, std::uint32_t firstDirectory = 8,
                     std::size_t length = 0) {
  // The size covers the header, a 2-byte entry count, 12 bytes per entry and a 4-byte link to the
  // next directory. With six entries at offset 8 that is 8 + 2 + 72 + 4 = 86 bytes. The link stays
  // zero, which in TIFF ends the chain of directories.
  std::string bytes(std::max<std::size_t>(length, firstDirectory + 2 + 12 * entries.size() + 4), '\0');
  const auto put16 = [&](std::size_t at, std::uint32_t v) { bytes[at] = char(v & 0xff); bytes[at + 1] = char(v >> 8 & 0xff); };
  const auto put32 = [&](std::size_t at, std::uint32_t v) { put16(at, v & 0xffff); put16(at + 2, v >> 16); };
  bytes[0] = bytes[1] = 'I';
  put16(2, 42);
  put32(4, firstDirectory);
  put16(firstDirectory, static_cast<std::uint32_t>(entries.size()));
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const std::size_t at = firstDirectory + 2 + 12 * k;
    put16(at, entries[k][0]);
    put16(at + 2, entries[k][1]);
    put32(at + 4, entries[k][2]);
    // A single SHORT fills only the first two bytes of the value field. Everything else is written
    // as 32 bits: a LONG, an offset to an array, or two SHORTs packed with the first in the low
    // half, so 0x00070005 reads back as 5, 7.
    if (entries[k][1] == 3 && entries[k][2] == 1) put16(at + 8, entries[k][3]); else put32(at + 8, entries[k][3]);
  }
  return bytes;
}

TEST(CopernicusTileHeader, TheMinimalReaderFollowsTheDirectoryRules) {
  // SHORT sizes, one tile whose offset and count sit in the entries.
  const auto one = readCogHeader(bytesOf(tiffWith({{256, 3, 1, 100}, {257, 3, 1, 50}, {322, 3, 1, 64}, {323, 3, 1, 64},
                                                   {324, 4, 1, 4000}, {325, 4, 1, 77}})));
  ASSERT_TRUE(one);
  // Width 100 over tiles of 64 rounds up to 2 across, yet the lists keep the single tile that the
  // directory names.
  EXPECT_EQ(one->levels.at(0), (CogLevel{.width = 100, .height = 50, .tileWidth = 64, .tileLength = 64,
                                         .tilesAcross = 2, .tileOffsets = {4000}, .tileByteCounts = {77}}));
  // SHORT byte counts, two of them inline in the entry.
  const auto shortCounts = readCogHeader(bytesOf(tiffWith({{256, 3, 1, 128}, {257, 3, 1, 64}, {322, 3, 1, 64},
                                                           {323, 3, 1, 64}, {324, 4, 1, 4000}, {325, 3, 2, 0x00070005}})));
  ASSERT_TRUE(shortCounts);
  EXPECT_EQ(shortCounts->levels[0].tileByteCounts, (std::vector<std::uint32_t>{5, 7}));
  // Offset arrays that run past the fetched bytes are cut there.
  std::string cut = tiffWith({{256, 4, 1, 200}, {257, 4, 1, 64}, {322, 4, 1, 64}, {323, 4, 1, 64},
                              {324, 4, 4, 100}, {325, 4, 4, 116}}, 8, 124);
  // The text is 124 bytes long. The four offsets at 100 end at 116 and fit; of the four byte
  // counts at 116 only 8 bytes remain, enough for two.
  const auto partial = readCogHeader(bytesOf(cut));
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->levels[0].tileOffsets.size(), 4u);
  EXPECT_EQ(partial->levels[0].tileByteCounts.size(), 2u);

  // The big-endian text is padded to 208 bytes, so its length cannot be the cause of the refusal.
  // Explicit lengths on the string literals keep their embedded zero bytes.
  const struct {
    const char* name;
    std::string bytes;
  } refused[] = {
      {"short", "II*\0"},
      {"big-endian", std::string("MM\0*\0\0\0\x08", 8) + std::string(200, '\0')},
      {"no tag 324", tiffWith({{256, 3, 1, 100}, {257, 3, 1, 50}, {322, 3, 1, 64}, {323, 3, 1, 64}})},
      {"width 0", tiffWith({{256, 3, 1, 0}, {257, 3, 1, 50}, {322, 3, 1, 64}, {323, 3, 1, 64}, {324, 4, 1, 9}})},
      {"tile length 0", tiffWith({{256, 3, 1, 10}, {257, 3, 1, 50}, {322, 3, 1, 64}, {323, 3, 1, 0}, {324, 4, 1, 9}})},
      {"first directory beyond 131072 bytes", std::string("II*\0\xe0\x22\x02\0", 8) + std::string(131064, '\0')},
      {"an HTML page", "<html>Access denied</html>"},
  };
  for (const auto& c : refused) EXPECT_FALSE(readCogHeader(bytesOf(c.bytes))) << c.name;
}

TEST(CopernicusTileHeader, ATileThatDoesNotGiveEverySampleIsNone) {
  const std::string file = testing::writeGeoTiffFixture({{16, 16, 16, 16}});
  const CogLevel level = readCogHeader(bytesOf(file))->levels.front();
  const std::string tile = tileBytes(file, level, 0);
  EXPECT_TRUE(decodeCopernicusTile(bytesOf(tile), 16, 16));
  // 16 x 17 needs 272 samples and the stream holds 256.
  EXPECT_FALSE(decodeCopernicusTile(bytesOf(tile), 16, 17)) << "too few samples for the size";
  EXPECT_FALSE(decodeCopernicusTile(bytesOf(tile.substr(0, tile.size() / 2)), 16, 16)) << "cut short";
  EXPECT_FALSE(decodeCopernicusTile(bytesOf("not deflated"), 16, 16));
  // A zero width is refused rather than answered with an empty array.
  EXPECT_FALSE(decodeCopernicusTile(bytesOf(tile), 0, 16));
  // At four bytes a sample this size would come to about 17 GB.
  EXPECT_FALSE(decodeCopernicusTile(bytesOf(tile), 65535, 65535)) << "a size beyond the limit";
  // A stream that goes on past the samples is read up to them.
  const auto shorter = decodeCopernicusTile(bytesOf(tile), 16, 15);
  ASSERT_TRUE(shorter);
  // 16 x 15 takes 240 samples, so the last one is row 14, column 15.
  EXPECT_EQ(shorter->back(), fixtureHeight(0, 14, 15));
}

}  // namespace
}  // namespace orvane::geodata
