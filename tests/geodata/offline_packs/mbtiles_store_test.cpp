#include "geodata/offline_packs/mbtiles_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "geodata/offline_packs/mbtiles_stores.h"
#include "support/test_isolation.h"

namespace orvane::geodata {
namespace {

namespace fs = std::filesystem;

class MbtilesStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetMbtilesStores();
    folder_ = testing::testHome() / "packs";
  }
  void TearDown() override { resetMbtilesStores(); }
  fs::path folder_;
};

TEST_F(MbtilesStoreTest, AWrittenTileIsStoredInItsPackAsTmsRowsWithMetadata) {
  MbtilesStore store(MbtilesStoreKind::offline, "osm", folder_);
  ASSERT_TRUE(store.writeTile({106, 49, 7}, "tile-bytes"));
  store.close();

  SQLite::Database pack((folder_ / "07006A0031.mbtiles").string());
  SQLite::Statement row(pack, "SELECT tile_row, tile_data FROM tiles WHERE zoom_level = 7 AND tile_column = 106");
  ASSERT_TRUE(row.executeStep());
  EXPECT_EQ(row.getColumn(0).getInt(), 127 - 49);
  EXPECT_EQ(row.getColumn(1).getString(), "tile-bytes");
  SQLite::Statement meta(pack, "SELECT value FROM metadata WHERE name = ?");
  const std::pair<const char*, const char*> expected[] = {
      {"name", "07006A0031"}, {"tile_source", "osm"}, {"quality", "overview"},
      {"minzoom", "7"},       {"maxzoom", "13"},      {"scheme", "tms"},
      {"format", "mixed"},
  };
  for (const auto& [name, value] : expected) {
    meta.reset();
    meta.bind(1, name);
    ASSERT_TRUE(meta.executeStep()) << name;
    EXPECT_EQ(meta.getColumn(0).getString(), value) << name;
  }

  MbtilesStore reopened(MbtilesStoreKind::offline, "osm", folder_);
  EXPECT_EQ(reopened.readTile({106, 49, 7}), "tile-bytes");
}

TEST_F(MbtilesStoreTest, ADownloadPackIsPreparedWithEveryMetadataRowInOrderAndMarkedComplete) {
  fs::create_directories(folder_);
  SQLite::Database database((folder_ / "12087205B914.mbtiles").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // A clipped detail pack of 12/2162/1465 (its source stops at zoom 14).
  const MbtilesPackRef ref{{2162, 1465, 12}, "12087205B914", OfflineMapQuality::detail};
  SQLite::Statement write = initDownloadPack(database, ref, "googleLabels_en");
  EXPECT_EQ(database.execAndGet("PRAGMA journal_mode;").getString(), "wal");
  write.bind(1, 12);
  write.bind(2, 2162);
  write.bind(3, mbtilesTileRow({2162, 1465, 12}));
  write.bind(4, std::string("label"));
  write.exec();
  EXPECT_FALSE(mbtilesPackComplete(database)) << "not before the download says so";

  const auto bounds = mbtilesBoundsText(mbtilesPackBounds(ref.packTile));
  const std::vector<std::pair<std::string, std::string>> expected{
      {"name", "12087205B914"}, {"type", "baselayer"},       {"version", "1.0"},  {"description", "12087205B914"},
      {"format", "mixed"},      {"map_code", "12087205B914"}, {"tile_source", "googleLabels_en"},
      {"quality", "detail"},    {"minzoom", "12"},            {"maxzoom", "18"},   {"bounds", bounds},
      {"scheme", "tms"}};
  std::vector<std::pair<std::string, std::string>> rows;
  SQLite::Statement all(database, "SELECT name, value FROM metadata ORDER BY rowid");
  while (all.executeStep()) rows.emplace_back(all.getColumn(0).getString(), all.getColumn(1).getString());
  EXPECT_EQ(rows, expected) << "maxzoom is the level's, also in a clipped pack";

  database.exec("INSERT OR REPLACE INTO metadata (name, value) VALUES ('complete', '1');");
  EXPECT_TRUE(mbtilesPackComplete(database));
  EXPECT_EQ(database.execAndGet("SELECT COUNT(*) FROM tiles").getInt(), 1);
}

TEST_F(MbtilesStoreTest, AbsentPacksAndTilesAreRememberedUntilWritten) {
  MbtilesStore store(MbtilesStoreKind::offline, "osm", folder_);
  EXPECT_EQ(store.readTile({10, 10, 8}), std::nullopt);
  EXPECT_FALSE(fs::exists(folder_ / "0700050005.mbtiles"));

  // Another writer creates the pack behind the store's back: the remembered
  // absence holds until this store writes.
  {
    MbtilesStore other(MbtilesStoreKind::offline, "osm", folder_);
    ASSERT_TRUE(other.writeTile({10, 10, 8}, "late"));
  }
  EXPECT_EQ(store.readTile({10, 10, 8}), std::nullopt);
  ASSERT_TRUE(store.writeTile({11, 10, 8}, "own"));
  EXPECT_EQ(store.readTile({10, 10, 8}), "late");
}

TEST_F(MbtilesStoreTest, OutOfBandZoomsAreNeitherReadNorWritten) {
  MbtilesStore store(MbtilesStoreKind::offline, "osm", folder_);
  EXPECT_FALSE(store.writeTile({5, 0, 3}, "x"));
  EXPECT_FALSE(store.writeTile({5, 0, 9}, ""));
  EXPECT_EQ(store.readTile({5, 0, 3}), std::nullopt);
  EXPECT_FALSE(fs::exists(folder_));
}

TEST_F(MbtilesStoreTest, TheTileCacheKeepsTheMostRecentTiles) {
  MbtilesStore store(MbtilesStoreKind::offline, "osm", folder_);
  for (int x = 0; x < int(MbtilesStore::kTileCacheLimit) + 10; ++x) ASSERT_TRUE(store.writeTile({x, 0, 12}, "t"));
  EXPECT_EQ(store.cachedTileCount(), MbtilesStore::kTileCacheLimit);
}

TEST_F(MbtilesStoreTest, AnImageryStoreWritesATileOncePerLifetime) {
  MbtilesStore store(MbtilesStoreKind::imagery, "esri", folder_);
  EXPECT_TRUE(store.writeTile({1, 1, 9}, "first"));
  EXPECT_FALSE(store.writeTile({1, 1, 9}, "second"));
  EXPECT_EQ(store.readTile({1, 1, 9}), "first");
}

TEST_F(MbtilesStoreTest, ADamagedPackReadsAsNoTile) {
  fs::create_directories(folder_);
  std::ofstream(folder_ / "07006A0031.mbtiles") << "this is not a database, only text long enough to look like one";
  MbtilesStore store(MbtilesStoreKind::offline, "osm", folder_);
  EXPECT_EQ(store.readTile({106, 49, 7}), std::nullopt);
}

TEST_F(MbtilesStoreTest, BlockingEveryKeyClosesAndRefusesTheOfflineStores) {
  ASSERT_NE(offlineStoreFor("osm"), nullptr);
  blockOfflineStoreKey("*");
  EXPECT_EQ(offlineStoreFor("osm"), nullptr);
  EXPECT_EQ(readOfflineTileFor("osm", {0, 0, 7}), std::nullopt);
  unblockOfflineStoreKey("*");
  EXPECT_NE(offlineStoreFor("osm"), nullptr);
}

TEST_F(MbtilesStoreTest, ImageryMaintenanceStopsReadsAndWrites) {
  auto* store = imageryStoreFor("google satellite");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->key(), "google_satellite");
  writeMbtilesTile(*store, 8, 1, 1, "tile");
  setImageryMaintenanceRunning(true);
  EXPECT_EQ(readMbtilesTile(*store, 8, 1, 1), std::nullopt);
  writeMbtilesTile(*store, 8, 2, 1, "tile");
  setImageryMaintenanceRunning(false);
  EXPECT_EQ(readMbtilesTile(*store, 8, 1, 1), "tile");
  EXPECT_EQ(readMbtilesTile(*store, 8, 2, 1), std::nullopt);
}

}  // namespace
}  // namespace orvane::geodata
