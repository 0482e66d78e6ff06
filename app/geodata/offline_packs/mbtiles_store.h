#pragma once

#include <deque>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "geodata/offline_packs/core/mbtiles_pack.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace orvane::geodata {

// Which of the two pack stores: the home map's base-map tiles (offline) or the
// imagery tiles of the imagery loader. They share the file format and naming and
// differ in small read and write rules.
enum class MbtilesStoreKind { offline, imagery };

// The map packs of one store key: SQLite files in the MBTiles layout under one
// folder, one file per pack (see mbtiles_pack.h for the naming), with a tile
// cache and a memo of absent tiles so that panning over areas without packs
// touches the disk once per tile. Used on the UI loop. Reads and writes swallow
// their errors: a read yields no tile, a write is dropped.
class MbtilesStore {
 public:
  static constexpr std::size_t kTileCacheLimit = 1200;
  static constexpr std::size_t kMissingTileLimit = 4000;

  MbtilesStore(MbtilesStoreKind kind, std::string key, std::filesystem::path folder);
  ~MbtilesStore();
  MbtilesStore(const MbtilesStore&) = delete;
  MbtilesStore& operator=(const MbtilesStore&) = delete;

  const std::string& key() const { return key_; }
  const std::filesystem::path& folder() const { return folder_; }

  // The tile's bytes, or none when no pack holds it or its zoom is in no band.
  std::optional<std::string> readTile(common::TileKey tile);
  // Stores the tile in its pack (created when missing); false when nothing was
  // written (no band, empty bytes, already written by this imagery store, or a
  // database error).
  bool writeTile(common::TileKey tile, std::string_view bytes);
  // Closes every open pack and forgets the caches and memos.
  void close();

  // Tiles held in memory (tests and maintenance).
  std::size_t cachedTileCount() const { return cache_.size(); }

  // Journal mode WAL, the tables metadata and tiles and the unique tile index.
  static void prepareSchema(SQLite::Database& database);

 private:
  struct OpenPack;

  OpenPack* openPack(const MbtilesPackRef& ref, bool forWrite);
  void cacheTile(const std::string& cacheKey, std::string bytes);
  void rememberMissingTile(const std::string& cacheKey);

  MbtilesStoreKind kind_;
  std::string key_;
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<OpenPack>> packs_;
  std::set<std::string> missingPacks_;
  // Least recently used first.
  std::list<std::pair<std::string, std::string>> cache_;
  std::unordered_map<std::string, std::list<std::pair<std::string, std::string>>::iterator> cacheIndex_;
  std::set<std::string> missingTiles_;
  std::deque<std::string> missingTileQueue_;
  std::set<std::string> writtenKeys_;
};

// Writes the metadata rows of a pack (name, format, quality, zoom range,
// bounds, scheme and the store key as its tile source).
void writeMbtilesMetadata(SQLite::Database& database, const MbtilesPackRef& ref, const std::string& storeKey);

// Prepares a pack file that an offline download opened: WAL journal, the
// tables and index, the metadata rows; returns the prepared tile write
// (z, x, TMS row, bytes).
SQLite::Statement initDownloadPack(SQLite::Database& database, const MbtilesPackRef& ref, const std::string& storeKey);

// Whether the offline download marked the pack complete.
bool mbtilesPackComplete(SQLite::Database& database);

// The cache key of a tile in a pack: pack name, z, x and y joined by ":".
std::string mbtilesCacheKey(const MbtilesPackRef& ref, common::TileKey tile);

}  // namespace orvane::geodata
