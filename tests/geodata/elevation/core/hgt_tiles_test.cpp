/*
 * Checks the steps that turn HGT files into heights: naming a cell by its corner, telling the grid
 * side from a byte count, cutting the tile out of a tar archive, decoding its samples and
 * recognising tile files by name and length. Each test feeds hand-made input straight to the
 * functions and shares no state with the others.
 */
#include "geodata/elevation/core/hgt_tiles.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "geodata/elevation/core/elevation_data_error.h"

namespace orvane::geodata {
namespace {

TEST(HgtTiles, TileNamesAndSampleCounts) {
  EXPECT_EQ(formatHgtTileName(37, -122), "N37W122");
  EXPECT_EQ(formatHgtTileName(-1, 7), "S01E007");
  EXPECT_EQ(formatHgtTileName(0, 0), "N00E000");
  EXPECT_EQ(formatHgtTileName(-1, -1), "S01W001");
  EXPECT_EQ(formatHgtTileName(-1, 6), "S01E006");

  // A full tile takes side x side x 2 bytes: 25,934,402 for 3601 and 2,884,802 for 1201. Surplus
  // bytes are tolerated, and one byte less than the larger size falls back to 1201.
  const struct {
    std::uint64_t bytes;
    std::optional<int> side;
  } cases[] = {
      {25934402, 3601}, {2884802, 1201}, {2884803, 1201}, {2884801, std::nullopt},
      {25934402 + 5, 3601}, {25934401, 1201}, {0, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(detectHgtSamplesPerSide(c.bytes), c.side) << c.bytes;
}

// A tar header block whose size field (byte 124 on) holds `sizeField`.
std::string tarWith(const std::string& sizeField, std::size_t payloadBytes) {
  std::string archive(512 + payloadBytes, '\0');
  archive.replace(0, 11, "N46E007.hgt");
  archive.replace(124, sizeField.size(), sizeField);
  // The period 251 does not divide 512, so a payload cut one block too early or late would show
  // other bytes.
  for (std::size_t i = 0; i < payloadBytes; ++i) archive[512 + i] = static_cast<char>(i % 251);
  return archive;
}

TEST(HgtTiles, TarPayloadFollowsTheOctalSizeField) {
  // 2,884,802 = octal 13002302.
  EXPECT_EQ(extractTarPayload(tarWith("00013002302 ", 2884802 + 1024)).size(), 2884802u);
  // A blank size falls back to the length of a 1201 tile, so the ten bytes after it are left off.
  EXPECT_EQ(extractTarPayload(tarWith("           ", 2884802 + 10)).size(), 2884802u) << "a blank size";
  const std::string small = tarWith("00000000012", 100);
  EXPECT_EQ(extractTarPayload(small), small.substr(512, 10));
  EXPECT_EQ(extractTarPayload(tarWith("00000000777", 100)).size(), 100u) << "too short for its size: cut at the end";
  EXPECT_TRUE(extractTarPayload(std::string(511, '0')).empty());
}

TEST(HgtTiles, DecodesBigEndianSignedSamples) {
  std::string bytes(1201 * 1201 * 2 + 3, '\0');
  bytes[0] = '\x01';  // 0x0102 = 258
  bytes[1] = '\x02';
  bytes[2] = '\xff';  // 0xff85 = -123
  bytes[3] = '\x85';
  const auto samples = decodeHgtSamples(std::as_bytes(std::span(bytes)), 1201, "N46E007.hgt");
  ASSERT_EQ(samples.size(), 1201u * 1201);
  EXPECT_EQ(samples[0], 258);
  EXPECT_EQ(samples[1], -123);
  EXPECT_EQ(samples[2], 0);

  try {
    decodeHgtSamples(std::as_bytes(std::span(bytes).first(1000)), 1201, "N46E007.hgt");
    ADD_FAILURE() << "a short file was decoded";
  } catch (const ElevationDataError& error) {
    // Searching back from position 0 can match only at the start, so the message must open with
    // the file name and the byte count.
    EXPECT_EQ(std::string(error.what()).rfind("N46E007.hgt: 1000 bytes", 0), 0u) << error.what();
  }
}

TEST(HgtTiles, FileNamesListedInAFolder) {
  constexpr std::uint64_t kFull = 3601ull * 3601 * 2;
  // A bare .hgt needs the length of a full tile, while .zip and .gz names pass even with 20 bytes,
  // since a compressed length does not tell the grid size.
  const struct {
    const char* file;
    std::uint64_t length;
    std::optional<std::string> tile;
  } cases[] = {
      {"n46e007.hgt", kFull, "N46E007"},
      {"n46e007.hgt", 1000, std::nullopt},
      {"N46E007.hgt.zip", 1000, "N46E007"},
      {"/data/dem/S01W001.HGT.GZ", 20, "S01W001"},
      {"srtm_N46E007_v3.zip", 20, "N46E007"},
      {"readme.gz", 20, std::nullopt},
      {"N46E007.tif", kFull, std::nullopt},
      {"N46E007.hgt", 1201ull * 1201 * 2, "N46E007"},
      {"N46E07.hgt", kFull, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(hgtTileNameOfFile(c.file, c.length), c.tile) << c.file << " " << c.length;
}

}  // namespace
}  // namespace orvane::geodata
