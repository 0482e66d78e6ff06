/*
 * Checks the steps around fetching a tile that need no network: reading a list of mirrors and
 * picking the fastest, reading back the stored host choice, ordering the hosts for one tile, and
 * telling an image from an error page by its bytes. The tests use literal input and share no
 * state. Unusable mirror lists and tile bytes are reported by exceptions that carry a kind and the
 * caller's name for the source, while unknown stored names fall back to a default.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/engines/core/google_tile_host_mode.h"
#include "map/engines/core/google_tile_mirror_list.h"
#include "map/engines/core/tile_host_order.h"
#include "map/engines/core/tile_bytes_check.h"
#include "support/deep_json.h"

namespace orvane::map {
namespace {

TEST(GoogleTileMirrorListTest, TakesTheFirstPresentKeyOfEachObject) {
  // Spaces around an address are trimmed, and entries without an address or that are no object are
  // skipped without failing the list. In the third entry urlTemplate is present but blank, which
  // ends the search, so its host is not used and the entry yields nothing.
  const std::string body = R"({"results": [
      {"host": "  only-host.example  "},
      {"label": "no address"},
      {"urlTemplate": "", "host": "never-consulted.example"},
      "not an object",
      {"template": "https://t.example/{z}/{x}/{y}", "host": "second.example"},
      {"url": "https://u.example"},
      {"urlTemplate": "https://first.example/{x}/{y}/{z}", "url": "x"}]})";
  EXPECT_EQ(parseGoogleTileMirrorList(body, "backend"),
            (std::vector<std::string>{"only-host.example", "https://t.example/{z}/{x}/{y}", "https://u.example",
                                      "https://first.example/{x}/{y}/{z}"}));
  // An empty list is a valid answer, unlike a missing one.
  EXPECT_TRUE(parseGoogleTileMirrorList(R"({"results": []})", "backend").empty());
}

TEST(GoogleTileMirrorListTest, RejectsAnswersThatAreNoListWithTheSourceNamed) {
  // 1e400 is valid JSON grammar but too large for a double, and it is reported as notJson as well.
  // A results value of the wrong type is treated like an absent one.
  const struct {
    std::string body;
    GoogleTileMirrorListErrorKind kind;
  } cases[] = {{"<html>", GoogleTileMirrorListErrorKind::notJson},
               {"", GoogleTileMirrorListErrorKind::notJson},
               // An entry that is no text is kept as its JSON text.
               {R"({"results": [{"host": )" + testing::deeplyNestedJson() + "}]}",
                GoogleTileMirrorListErrorKind::notJson},
               {R"({"results": [{"host": 1e400}]})", GoogleTileMirrorListErrorKind::notJson},
               {"[1, 2]", GoogleTileMirrorListErrorKind::notAnObject},
               {R"({"error": "unauthorized"})", GoogleTileMirrorListErrorKind::noResultsList},
               {R"({"results": {"host": "a"}})", GoogleTileMirrorListErrorKind::noResultsList}};
  for (const auto& c : cases) {
    try {
      parseGoogleTileMirrorList(c.body, "backend class GoogleTileMirror");
      // Reached only if nothing was thrown; the cut to 80 characters keeps the nested body from
      // flooding the output.
      ADD_FAILURE() << c.body.substr(0, 80);
    } catch (const GoogleTileMirrorListError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.body.substr(0, 80);
      EXPECT_NE(std::string(error.what()).find("backend class GoogleTileMirror"), std::string::npos);
    }
  }
}

TEST(GoogleTileMirrorListTest, TheFastestAnswerWinsAndTheEarlierEntryBreaksATie) {
  // A nullopt is a mirror that gave no answer and cannot win. The value 12 stands at indexes 2 and
  // 3, so 2 is returned.
  EXPECT_EQ(fastestMirrorIndex({std::nullopt, 40, 12, 12, 30}), 2u);
  EXPECT_EQ(fastestMirrorIndex({std::nullopt, std::nullopt}), std::nullopt);
  EXPECT_EQ(fastestMirrorIndex({}), std::nullopt);
}

TEST(GoogleTileHostModeTest, StoredNamesReadBackAndUnknownOnesFallBack) {
  EXPECT_EQ(parseGoogleTileHostMode("official"), GoogleTileHostMode::official);
  EXPECT_EQ(parseGoogleTileHostMode("china"), GoogleTileHostMode::china);
  EXPECT_EQ(parseGoogleTileHostMode("auto"), GoogleTileHostMode::automatic);
  // Names are compared with case, so this one is unknown. An unknown mode becomes automatic,
  // whereas an unknown host, below, becomes official.
  EXPECT_EQ(parseGoogleTileHostMode("CHINA"), GoogleTileHostMode::automatic);
  EXPECT_EQ(parseGoogleTileHostMode(std::nullopt), GoogleTileHostMode::automatic);
  EXPECT_EQ(parseGoogleTileHost("china"), GoogleTileHost::china);
  EXPECT_EQ(parseGoogleTileHost("mirror"), GoogleTileHost::official);
  EXPECT_EQ(googleTileHostName(GoogleTileHost::china), "china");
  EXPECT_EQ(googleTileHostModeName(GoogleTileHostMode::official), "official");
}

TEST(TileHostOrderTest, RotatesFromTheTileAndMovesRecentFailuresToTheEnd) {
  const std::vector<std::string> four{"0", "1", "2", "3"};
  using Order = std::vector<std::optional<std::string>>;
  // No hosts gives one empty entry rather than an empty order, so a loop over the result still
  // runs once.
  EXPECT_EQ(tileHostOrder({}, 5, 7, {}), (Order{std::nullopt}));
  // a, b, c at x 4, y 3: start 7 mod 3 = 1; with c failed recently, c goes last.
  const std::vector<std::string> abc{"a", "b", "c"};
  EXPECT_EQ(tileHostOrder(abc, 4, 3, {}), (Order{"b", "c", "a"}));
  EXPECT_EQ(tileHostOrder(abc, 4, 3, [](const std::string& s) { return s == "c"; }), (Order{"b", "a", "c"}));
  EXPECT_EQ(tileHostOrder(four, 1, 2, {}), (Order{"3", "0", "1", "2"}));
  EXPECT_EQ(tileHostOrder(four, 0, 0, [](const std::string& s) { return s == "1"; }), (Order{"0", "2", "3", "1"}));
  // The start is (2 + 0) mod 4 = 2, which gives 2, 3, 0, 1. The failed 2 and 0 then move behind
  // the others but keep their rotated order, hence 3, 1, 2, 0.
  EXPECT_EQ(tileHostOrder(four, 2, 0, [](const std::string& s) { return s == "2" || s == "0"; }),
            (Order{"3", "1", "2", "0"}));
  // The % operator of C++ gives -1 for -1 % 4, which is no index; the wrapped start is 3.
  EXPECT_EQ(tileHostOrder(four, -1, 0, {}), (Order{"3", "0", "1", "2"})) << "negative sums wrap";
}

TEST(TileBytesCheckTest, NamesTheImageFormatOrSaysWhatIsWrong) {
  EXPECT_EQ(checkTileBytes(std::string("\x89PNG\r\n\x1a\n....", 12), "t"), "png");
  EXPECT_EQ(checkTileBytes("\xff\xd8\xff\xe0rest", "t"), "jpeg");
  EXPECT_EQ(checkTileBytes("GIF89a", "t"), "gif");
  // The explicit length is needed because the size field holds zero bytes, at which a plain C
  // string would end.
  EXPECT_EQ(checkTileBytes(std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), "t"), "webp");
  // A cut-off PNG signature is told apart from foreign content: three of its bytes are truncated,
  // not notAnImage. RIFF alone proves nothing, since a WAVE file starts with it too.
  const struct {
    std::string bytes;
    TileBytesErrorKind kind;
  } bad[] = {{"", TileBytesErrorKind::empty},
             {"<html>quota</html>", TileBytesErrorKind::notAnImage},
             {R"({"error":1})", TileBytesErrorKind::notAnImage},
             {"\x89PN", TileBytesErrorKind::truncated},
             {std::string("RIFF\x10\0\0\0WAVE", 12), TileBytesErrorKind::notAnImage}};
  for (const auto& c : bad) {
    try {
      checkTileBytes(c.bytes, "tile 7/1/2 of osm");
      ADD_FAILURE() << c.bytes;
    } catch (const TileBytesError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.bytes;
      // The message has to begin with the caller's label, so that a failure can be traced to its
      // tile.
      EXPECT_EQ(std::string(error.what()).rfind("tile 7/1/2 of osm: ", 0), 0u);
    }
  }
}

}  // namespace
}  // namespace orvane::map
