/*
 * Builds gzip replies in memory, feeds them to readElevationTileReply and compares the tile or the
 * error message that comes back. The readable replies carry the grid from heights(), so one set of
 * expected samples fits the bare, the tar-wrapped and the over-long form. Unusable replies must
 * end in an ElevationDataError whose text holds the source label the caller passed in. The last
 * test pins the file names that tileFileName derives from a URL.
 */
#include "planning/skyglow/core/elevation_tile_reply.h"

#include <gtest/gtest.h>

#include "geodata/elevation/core/elevation_data_error.h"
#include "planning/skyglow/core/tile_file_name.h"
#include "support/gzip_writer.h"
#include "support/hgt_fixture.h"
#include "support/tar_writer.h"

namespace orvane::planning {
namespace {

const std::string& heights() {
  // Each sample is row minus column, so swapped axes show as a wrong sign: row 3, column 1 sits at
  // index 1201 * 3 + 1 and must read 2.
  static const std::string bytes = testing::hgtTileBytes([](int r, int c) { return std::int16_t(r - c); });
  return bytes;
}

TEST(ElevationTileReply, BareAndTarWrappedHeightsGiveTheSameTile) {
  const std::string bare = testing::gzipOf(heights());
  const std::string wrapped = testing::gzipOf(testing::tarOf("S05E010.hgt", heights()));
  // Bytes after the last height are ignored, while a single missing byte is an error in the next
  // test.
  const std::string longer = testing::gzipOf(heights() + "extra");
  for (const std::string& reply : {bare, wrapped, longer}) {
    const geodata::HgtTile tile = readElevationTileReply("S05E010", reply, "the test reply");
    EXPECT_EQ(tile.latitude, -5);
    EXPECT_EQ(tile.longitude, 10);
    EXPECT_EQ(tile.intervals, 1200);
    ASSERT_EQ(tile.samples.size(), 1201u * 1201u);
    EXPECT_EQ(tile.samples[0], 0);
    EXPECT_EQ(tile.samples[1201 * 3 + 1], 2);
    EXPECT_EQ(tile.samples[1200], -1200);
    EXPECT_EQ(tile.samples.back(), 0);
  }
}

TEST(ElevationTileReply, UnusableRepliesNameTheSourceAndTheFault) {
  const std::string gz = testing::gzipOf(heights());
  struct Case {
    const char* name;
    std::string tileName, bytes, message;
  };
  // A full grid is 1201 * 1201 * 2 = 2884802 bytes, so 2884801 is one byte short. The name cases
  // carry a good reply, which leaves the name as the only cause of the error.
  const Case cases[] = {
      {"html", "N37W122", "<html>busy</html>", "not gzip data"},
      {"two bytes", "N37W122", "\x1f\x8b", "not gzip data"},
      {"empty", "N37W122", "", "not gzip data"},
      {"cut short", "N37W122", gz.substr(0, gz.size() / 2), "tile.example"},
      {"too few heights", "N37W122", testing::gzipOf(heights().substr(0, 2884801)), "holds 2884801 bytes"},
      {"tar of a short file", "N37W122", testing::gzipOf(testing::tarOf("x.hgt", "abc")), "holds 3 bytes"},
      {"six-character name", "N3W122", gz, "\"N3W122\" is no tile name"},
      {"lower case", "n37w122", gz, "no tile name"},
  };
  for (const Case& c : cases) {
    try {
      readElevationTileReply(c.tileName, c.bytes, "tile.example");
      ADD_FAILURE() << c.name << ": no error";
    } catch (const geodata::ElevationDataError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("tile.example"), std::string::npos) << c.name << ": " << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
  }
}

TEST(TileFileName, FnvOneAOfTheUtf16CodeUnitsInHex) {
  struct Case {
    std::u16string url;
    std::string name;
  };
  // The empty string gives the plain FNV-1a start value 811c9dc5, since no code unit has been
  // mixed in.
  const Case cases[] = {
      {u"", "811c9dc5.tile"},
      {u"a", "e40c292c.tile"},
      {u"foobar", "bf9cf968.tile"},
      {u"http://127.0.0.1/x.png", "eaa58822.tile"},
      {u"\u4e2d\u6587", "5132b5ad.tile"},
      {u"u0", "342a660.tile"},  // no leading zero
  };
  for (const Case& c : cases) EXPECT_EQ(tileFileName(c.url), c.name) << c.name;
}

}  // namespace
}  // namespace orvane::planning
