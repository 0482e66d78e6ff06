#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geodata/offline_packs/core/mbtiles_pack.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace orvane::geodata {

// Writes one downloaded map pack: an MBTiles file built aside under
// "<final>.part" (started from a copy of the existing pack, so its tiles are
// kept) and put in place by rename only when finish() is called; a writer
// dropped before that removes its part file. Each batch goes in one
// transaction. Blocking: use it off the UI loop, from one thread at a time.
// Errors are SQLite or filesystem exceptions naming the file.
class MbtilesPackWriter {
 public:
  MbtilesPackWriter(std::filesystem::path finalPath, const MbtilesPackRef& ref, std::string storeKey);
  ~MbtilesPackWriter();
  MbtilesPackWriter(const MbtilesPackWriter&) = delete;
  MbtilesPackWriter& operator=(const MbtilesPackWriter&) = delete;

  void writeBatch(const std::vector<std::pair<common::TileKey, std::string>>& tiles);
  // Marks the pack complete: every tile was handled without a failure.
  void markComplete();
  // Closes the file and renames it over the final path.
  void finish();
  const std::filesystem::path& partPath() const { return partPath_; }

 private:
  std::filesystem::path finalPath_;
  std::filesystem::path partPath_;
  std::unique_ptr<SQLite::Database> database_;
  std::unique_ptr<SQLite::Statement> insert_;
  bool finished_ = false;
};

}  // namespace orvane::geodata
