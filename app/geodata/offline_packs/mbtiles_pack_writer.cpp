#include "geodata/offline_packs/mbtiles_pack_writer.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <system_error>

#include "geodata/offline_packs/mbtiles_store.h"
#include "platform/core/app_directories.h"
#include "platform/core/private_database_files.h"

namespace orvane::geodata {

MbtilesPackWriter::MbtilesPackWriter(std::filesystem::path finalPath, const MbtilesPackRef& ref, std::string storeKey)
    : finalPath_(std::move(finalPath)), partPath_(finalPath_.string() + ".part") {
  platform::ensurePrivateDirectory(finalPath_.parent_path());
  std::filesystem::remove(partPath_);
  if (std::filesystem::exists(finalPath_)) {
    std::filesystem::copy_file(finalPath_, partPath_, std::filesystem::copy_options::overwrite_existing);
  }
  database_ = std::make_unique<SQLite::Database>(partPath_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // The copy keeps the old pack's mode, a new file SQLite's; the pack is the user's alone.
  platform::restrictDatabaseFileModes(partPath_, "[offline-packs]");
  // The rows of the copied pack (its "complete" mark too) are written afresh.
  if (database_->tableExists("metadata")) database_->exec("DELETE FROM metadata;");
  insert_ = std::make_unique<SQLite::Statement>(initDownloadPack(*database_, ref, storeKey));
  // A rollback journal leaves no side files behind the rename; the stores
  // open the pack in WAL mode again.
  database_->exec("PRAGMA journal_mode=DELETE;");
}

MbtilesPackWriter::~MbtilesPackWriter() {
  insert_.reset();
  database_.reset();
  if (finished_) return;
  std::error_code ignored;
  std::filesystem::remove(partPath_, ignored);
}

void MbtilesPackWriter::writeBatch(const std::vector<std::pair<common::TileKey, std::string>>& tiles) {
  SQLite::Transaction transaction(*database_);
  SQLite::Statement& insert = *insert_;
  for (const auto& [tile, bytes] : tiles) {
    insert.bind(1, tile.zoom);
    insert.bind(2, tile.x);
    insert.bind(3, mbtilesTileRow(tile));
    insert.bind(4, bytes.data(), static_cast<int>(bytes.size()));
    insert.exec();
    insert.reset();
  }
  transaction.commit();
}

std::set<std::tuple<int, int, int>> MbtilesPackWriter::storedTiles() {
  std::set<std::tuple<int, int, int>> tiles;
  SQLite::Statement rows(*database_, "SELECT zoom_level, tile_column, tile_row FROM tiles");
  while (rows.executeStep()) {
    const int z = rows.getColumn(0).getInt();
    if (z < 0 || z > 30) continue;
    // The stored row counts from the south.
    tiles.emplace(z, rows.getColumn(1).getInt(), (1 << z) - 1 - rows.getColumn(2).getInt());
  }
  return tiles;
}

void MbtilesPackWriter::markComplete() {
  database_->exec("INSERT OR REPLACE INTO metadata (name, value) VALUES ('complete', '1');");
}

void MbtilesPackWriter::finish() {
  insert_.reset();
  database_.reset();
  std::filesystem::rename(partPath_, finalPath_);
  finished_ = true;
}

}  // namespace orvane::geodata
