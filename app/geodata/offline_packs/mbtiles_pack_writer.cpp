#include "geodata/offline_packs/mbtiles_pack_writer.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <system_error>

#include "geodata/offline_packs/mbtiles_store.h"

namespace orvane::geodata {

MbtilesPackWriter::MbtilesPackWriter(std::filesystem::path finalPath, const MbtilesPackRef& ref, std::string storeKey)
    : finalPath_(std::move(finalPath)), partPath_(finalPath_.string() + ".part") {
  std::filesystem::create_directories(finalPath_.parent_path());
  std::filesystem::remove(partPath_);
  if (std::filesystem::exists(finalPath_)) {
    std::filesystem::copy_file(finalPath_, partPath_, std::filesystem::copy_options::overwrite_existing);
  }
  database_ = std::make_unique<SQLite::Database>(partPath_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // A rollback journal leaves no side files behind the rename.
  database_->exec("PRAGMA journal_mode=DELETE;");
  database_->exec("CREATE TABLE IF NOT EXISTS metadata (name TEXT, value TEXT);");
  database_->exec(
      "CREATE TABLE IF NOT EXISTS tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);");
  database_->exec("CREATE UNIQUE INDEX IF NOT EXISTS tile_index ON tiles (zoom_level, tile_column, tile_row);");
  database_->exec("DELETE FROM metadata;");
  writeMbtilesMetadata(*database_, ref, storeKey);
}

MbtilesPackWriter::~MbtilesPackWriter() {
  database_.reset();
  if (finished_) return;
  std::error_code ignored;
  std::filesystem::remove(partPath_, ignored);
}

void MbtilesPackWriter::writeBatch(const std::vector<std::pair<common::TileKey, std::string>>& tiles) {
  SQLite::Transaction transaction(*database_);
  SQLite::Statement insert(*database_,
                           "INSERT OR REPLACE INTO tiles (zoom_level, tile_column, tile_row, tile_data) VALUES (?, ?, ?, ?)");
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

void MbtilesPackWriter::finish() {
  database_.reset();
  std::filesystem::rename(partPath_, finalPath_);
  finished_ = true;
}

}  // namespace orvane::geodata
