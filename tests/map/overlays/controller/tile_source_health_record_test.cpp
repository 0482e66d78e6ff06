/*
 * Tests the record of how well tile hosts respond: a table keyed by service, published to
 * listeners and stored as JSON text in the preferences. One test writes through the setter and
 * reads the stored text, the other stores text and loads it. Table and preference both outlive a
 * test, so they are cleared before and after.
 */
#include <gtest/gtest.h>

#include "map/state/tile_source_host_health.h"
#include "platform/core/listener_handle.h"
#include "platform/core/preferences.h"

namespace orvane::map {
namespace {

using H = HomeMapTileSourceHostHealth;

class TileSourceHealthRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    tileSourceHostHealth().setValue({});
    platform::Preferences::instance().remove(kPrefHomeMapTileSourceHealth);
  }
};

TEST_F(TileSourceHealthRecordTest, SubHostsOfOneServiceShareOneEntryAndTheTableIsSavedOnChange) {
  int published = 0;
  const platform::ListenerHandle listener = tileSourceHostHealth().addListener([&] { ++published; });
  setTileHostHealth("https://a.tile.openstreetmap.org/1/2/3.png", H::working);
  setTileHostHealth("https://b.tile.openstreetmap.org/4/5/6.png", H::working);
  EXPECT_EQ(published, 1) << "the second host has the same key and health";
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeMapTileSourceHealth),
            R"({"openstreetmap.org":"working"})");
  // This text yields no usable host, and the entry already there must survive it.
  setTileHostHealth("not a url with a host/", H::slow);
  // A lookup also takes a bare host name and shortens it to the same key, though this sub-host was
  // never recorded.
  EXPECT_EQ(tileHostHealthOf("c.tile.openstreetmap.org"), H::working);
  EXPECT_EQ(tileHostHealthOf("https://webrd01.is.autonavi.com/x"), H::unknown);
}

TEST_F(TileSourceHealthRecordTest, LoadingReplacesTheTableUnlessTheStoredTextIsNoObject) {
  platform::Preferences& store = platform::Preferences::instance();
  // Loading shortens t1.tianditu.gov.cn to its service key too, and drops osm.org because "fine"
  // names no health.
  store.setString(kPrefHomeMapTileSourceHealth, R"({"t1.tianditu.gov.cn": "slow", "osm.org": "fine"})");
  loadTileSourceHealth();
  EXPECT_EQ(tileSourceHostHealth().value(), (TileSourceHealthMap{{"tianditu.gov.cn", H::slow}}));

  // Valid JSON, but an array instead of an object.
  store.setString(kPrefHomeMapTileSourceHealth, "[1, 2]");
  loadTileSourceHealth();
  EXPECT_EQ(tileSourceHostHealth().value(), (TileSourceHealthMap{{"tianditu.gov.cn", H::slow}}))
      << "a corrupt value leaves the table as it was";
}

}  // namespace
}  // namespace orvane::map
