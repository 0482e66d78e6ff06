/*
 * Checks the key under which tile hosts are grouped and the stored text that maps such keys to a
 * health state. Sub-hosts of one provider share a key, so a state noted for one of them counts for
 * the others.
 */
#include "map/overlays/controller/core/tile_host_key.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

TEST(TileHostKeyTest, GroupsSubHostsAndKeepsChineseRegistrationsApart) {
  struct Case {
    const char* uri;
    const char* key;
  };
  // The key is the last two labels of the host, or three under endings such as com.cn and gov.cn,
  // where two would lump unrelated owners together. Scheme, user, port, letter case and empty
  // labels do not affect it.
  for (const Case c : {Case{"https://a.tile.openstreetmap.org/{z}/{x}/{y}.png", "openstreetmap.org"},
                       Case{"https://webrd01.is.autonavi.com/appmaptile?x=1", "autonavi.com"},
                       Case{"http://t0.tianditu.gov.cn/img_w/wmts", "tianditu.gov.cn"},
                       Case{"https://p0.map.gtimg.com.cn/x", "gtimg.com.cn"},
                       Case{"https://tiles.example.co.uk/1/2/3", "co.uk"},
                       Case{"com.cn", "com.cn"}, Case{"https://localhost:8080/tiles", "localhost"},
                       Case{"https://user@MT1.Google.COM:443/vt", "google.com"},
                       Case{"https://a..b.example.org./x", "example.org"}, Case{"", ""}, Case{"https:///x", ""}}) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(tileHostKey(c.uri), c.key);
  }
}

}  // namespace
}  // namespace orvane::map

#include "map/overlays/controller/core/tile_source_health_text.h"

namespace orvane::map {
namespace {

using H = HomeMapTileSourceHostHealth;

// A misspelt state, a number and the capitalised "Slow" are each skipped without spoiling the
// other entries.
TEST(TileSourceHealthTextTest, KeepsMemberNamesUnderNormalisedKeysAndSkipsTheRest) {
  const auto health = readTileSourceHealth(
      R"({"a.tile.openstreetmap.org": "slow", "autonavi.com": "unreachabel", "t0.tianditu.gov.cn": "working",
          "x.example.com": 3, "y.example.com": "Slow"})");
  ASSERT_TRUE(health);
  EXPECT_EQ(*health, (TileSourceHealthMap{{"openstreetmap.org", H::slow}, {"tianditu.gov.cn", H::working}}));
  EXPECT_EQ(readTileSourceHealth(tileSourceHealthText(*health)), health) << "the stored text reads back";
}

TEST(TileSourceHealthTextTest, TextThatIsNoObjectIsRefusedWithAReason) {
  for (const char* text : {"[]", "\"slow\"", "{not json", "", "null"}) {
    SCOPED_TRACE(text);
    // Declared inside the loop, so a reason left by an earlier text cannot satisfy the check.
    std::string problem;
    EXPECT_FALSE(readTileSourceHealth(text, &problem));
    EXPECT_FALSE(problem.empty());
  }
}

}  // namespace
}  // namespace orvane::map
