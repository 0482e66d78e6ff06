#include "geodata/offline_packs/mbtiles_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <system_error>

#include "platform/core/app_directories.h"
#include "platform/core/private_database_files.h"

namespace orvane::geodata {

namespace {

constexpr const char* kTileWriteSql =
    "INSERT OR REPLACE INTO tiles (zoom_level, tile_column, tile_row, tile_data) VALUES (?, ?, ?, ?)";

}  // namespace

void MbtilesStore::prepareSchema(SQLite::Database& database) {
  database.exec("PRAGMA journal_mode=WAL;");
  database.exec("CREATE TABLE IF NOT EXISTS metadata (name TEXT, value TEXT);");
  database.exec("CREATE TABLE IF NOT EXISTS tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);");
  database.exec("CREATE UNIQUE INDEX IF NOT EXISTS tile_index ON tiles (zoom_level, tile_column, tile_row);");
}

struct MbtilesStore::OpenPack {
  SQLite::Database database;
  SQLite::Statement write;
  SQLite::Statement read;

  OpenPack(const std::filesystem::path& path, const char* readSql)
      : database(privateFile(path).string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE),
        write(withSchema(database, path), kTileWriteSql),
        read(database, readSql) {}

  // A pack shows which places the user mapped, so its files are the user's
  // alone: narrowed before the opening (a pack of an older edition) and
  // after the schema (the files SQLite made).
  static const std::filesystem::path& privateFile(const std::filesystem::path& path) {
    platform::restrictDatabaseFileModes(path, "[offline-packs]");
    return path;
  }

  // The schema must exist before the statements are prepared against it.
  static SQLite::Database& withSchema(SQLite::Database& database, const std::filesystem::path& path) {
    prepareSchema(database);
    platform::restrictDatabaseFileModes(path, "[offline-packs]");
    return database;
  }
};

void writeMbtilesMetadata(SQLite::Database& database, const MbtilesPackRef& ref, const std::string& storeKey) {
  const auto& level = offlineMapLevel(ref.quality);
  const std::pair<const char*, std::string> rows[] = {
      {"name", ref.name},
      {"type", "baselayer"},
      {"version", "1.0"},
      {"description", ref.name},
      {"format", "mixed"},
      {"map_code", ref.name},
      {"tile_source", storeKey},
      {"quality", level.name},
      {"minzoom", std::to_string(level.lowestZoom)},
      {"maxzoom", std::to_string(level.highestZoom)},
      {"bounds", mbtilesBoundsText(mbtilesPackBounds(ref.packTile))},
      {"scheme", "tms"},
  };
  SQLite::Statement insert(database, "INSERT OR REPLACE INTO metadata (name, value) VALUES (?, ?);");
  for (const auto& [name, value] : rows) {
    insert.bind(1, name);
    insert.bind(2, value);
    insert.exec();
    insert.reset();
  }
}

SQLite::Statement initDownloadPack(SQLite::Database& database, const MbtilesPackRef& ref, const std::string& storeKey) {
  MbtilesStore::prepareSchema(database);
  writeMbtilesMetadata(database, ref, storeKey);
  return SQLite::Statement(database, kTileWriteSql);
}

bool mbtilesPackComplete(SQLite::Database& database) {
  SQLite::Statement query(database, "SELECT value FROM metadata WHERE name = 'complete' LIMIT 1;");
  return query.executeStep() && query.getColumn(0).getString() == "1";
}

std::string mbtilesCacheKey(const MbtilesPackRef& ref, common::TileKey tile) {
  return ref.name + ":" + std::to_string(tile.zoom) + ":" + std::to_string(tile.x) + ":" + std::to_string(tile.y);
}

MbtilesStore::MbtilesStore(MbtilesStoreKind kind, std::string key, std::filesystem::path folder)
    : kind_(kind), key_(std::move(key)), folder_(std::move(folder)) {}

MbtilesStore::~MbtilesStore() = default;

MbtilesStore::OpenPack* MbtilesStore::openPack(const MbtilesPackRef& ref, bool forWrite) {
  if (const auto open = packs_.find(ref.name); open != packs_.end()) return open->second.get();
  if (!forWrite && missingPacks_.contains(ref.name)) return nullptr;
  const auto path = folder_ / (ref.name + ".mbtiles");
  std::error_code error;
  if (!forWrite && !std::filesystem::exists(path, error)) {
    missingPacks_.insert(ref.name);
    return nullptr;
  }
  if (forWrite) platform::ensurePrivateDirectory(folder_);
  const char* readSql = kind_ == MbtilesStoreKind::offline
                            ? "SELECT tile_data FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ? LIMIT 1;"
                            : "SELECT tile_data FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?";
  auto pack = std::make_unique<OpenPack>(path, readSql);
  writeMbtilesMetadata(pack->database, ref, key_);
  missingPacks_.erase(ref.name);
  return packs_.emplace(ref.name, std::move(pack)).first->second.get();
}

void MbtilesStore::cacheTile(const std::string& cacheKey, std::string bytes) {
  missingTiles_.erase(cacheKey);
  if (const auto found = cacheIndex_.find(cacheKey); found != cacheIndex_.end()) {
    cache_.erase(found->second);
    cacheIndex_.erase(found);
  }
  cache_.emplace_back(cacheKey, std::move(bytes));
  cacheIndex_[cacheKey] = std::prev(cache_.end());
  while (cache_.size() > kTileCacheLimit) {
    cacheIndex_.erase(cache_.front().first);
    cache_.pop_front();
  }
}

void MbtilesStore::rememberMissingTile(const std::string& cacheKey) {
  if (!missingTiles_.insert(cacheKey).second) return;
  missingTileQueue_.push_back(cacheKey);
  while (missingTileQueue_.size() > kMissingTileLimit) {
    missingTiles_.erase(missingTileQueue_.front());
    missingTileQueue_.pop_front();
  }
}

std::optional<std::string> MbtilesStore::readTile(common::TileKey tile) {
  const auto ref = mbtilesPackFor(tile);
  if (!ref) return std::nullopt;
  const auto cacheKey = mbtilesCacheKey(*ref, tile);
  if (const auto hit = cacheIndex_.find(cacheKey); hit != cacheIndex_.end()) {
    cache_.splice(cache_.end(), cache_, hit->second);
    return hit->second->second;
  }
  if (missingTiles_.contains(cacheKey)) return std::nullopt;
  try {
    auto* pack = openPack(*ref, false);
    if (pack == nullptr) return std::nullopt;
    auto& read = pack->read;
    read.reset();
    read.bind(1, tile.zoom);
    read.bind(2, tile.x);
    read.bind(3, mbtilesTileRow(tile));
    if (!read.executeStep()) {
      rememberMissingTile(cacheKey);
      return std::nullopt;
    }
    const auto column = read.getColumn(0);
    // Blobs and text both carry the tile's bytes; anything else (a number, null) is no data.
    if (!column.isBlob() && !column.isText()) return std::nullopt;
    std::string bytes(static_cast<const char*>(column.getBlob()), static_cast<std::size_t>(column.getBytes()));
    cacheTile(cacheKey, bytes);
    return bytes;
  } catch (const std::exception&) {
    // A damaged or locked pack reads as no tile; the next read tries again.
    return std::nullopt;
  }
}

bool MbtilesStore::writeTile(common::TileKey tile, std::string_view bytes) {
  if (bytes.empty()) return false;
  const auto ref = mbtilesPackFor(tile);
  if (!ref) return false;
  const auto writtenKey =
      ref->name + ":" + std::to_string(tile.zoom) + "/" + std::to_string(tile.x) + "/" + std::to_string(tile.y);
  if (kind_ == MbtilesStoreKind::imagery && writtenKeys_.contains(writtenKey)) return false;
  try {
    auto* pack = openPack(*ref, true);
    auto& write = pack->write;
    write.reset();
    write.bind(1, tile.zoom);
    write.bind(2, tile.x);
    write.bind(3, mbtilesTileRow(tile));
    write.bind(4, bytes.data(), static_cast<int>(bytes.size()));
    write.exec();
  } catch (const std::exception&) {
    return false;
  }
  if (kind_ == MbtilesStoreKind::imagery) writtenKeys_.insert(writtenKey);
  cacheTile(mbtilesCacheKey(*ref, tile), std::string(bytes));
  return true;
}

void MbtilesStore::close() {
  packs_.clear();
  missingPacks_.clear();
  cache_.clear();
  cacheIndex_.clear();
  missingTiles_.clear();
  missingTileQueue_.clear();
  writtenKeys_.clear();
}

}  // namespace orvane::geodata
