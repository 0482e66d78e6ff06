#pragma once

#include <cstdint>
#include <filesystem>

namespace orvane::user_data {

// What could be read from a damaged user-data database.
struct UserDataSalvage {
  // The new, prepared database holding the rescued items (none when nothing
  // could be read), closed.
  std::filesystem::path database;
  std::int64_t items = 0;
  // Every row of the items table was read; false when reading met damage
  // (rows were skipped) or the file could not be read as a database at all.
  bool complete = true;
};

// Rescues the items of the damaged database `damaged` (and of its "-wal"
// beside it, when there is one) into a new database inside `workFolder`,
// without changing either damaged file: the reading runs on copies in that
// folder, which SQLite may write to while it replays the log. A header that
// no longer says "SQLite database" is rewritten on the copy with the values
// this system's files carry, trying each page size, so that the pages behind
// it stay readable.
//
// The items are read in rowid order through SQLite. Where a page cannot be
// read, the walk finds the next readable row by seeking ever further (1, 2,
// 4, ... rowids) and then back by halves, so one damaged page costs about two
// seeks per bit of the rowid range, and every failed read moves the start
// forward: the walk ends after at most one failure per row, and stops early
// after a fixed number of failures. When the walk met damage, every page of
// the file that reads as a table leaf is read as well (database_page_scan.h),
// which finds the rows below a damaged interior page that no seek reaches. A
// row is kept only when it looks like one this system wrote (a known kind, an
// id, a JSON object); of two rows of one item the one written last wins.
//
// The sync state is not carried over: without it the next sync compares
// everything with the cloud again, which brings back the items that the
// damage took and the server still holds.
UserDataSalvage salvageUserData(const std::filesystem::path& damaged, const std::filesystem::path& workFolder);

}  // namespace orvane::user_data
