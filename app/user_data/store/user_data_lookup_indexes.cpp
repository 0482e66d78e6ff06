#include "user_data/store/user_data_lookup_indexes.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/core/user_data_search_text.h"

namespace orvane::user_data {
namespace {

// "no such module", "no such tokenizer": what a SQLite built without the
// module answers.
constexpr int kSqliteError = 1;

// One lookup index beside user_data_items: a virtual table whose entries
// are keyed by the item row's rowid. `wanted` says which rows have an entry
// and `entry` what it holds, both with "$." before each column of the row;
// a change of a `watched` column moves the entry.
struct LookupIndex {
  const char* table;
  std::string module;
  std::string key;
  std::string insertColumns;
  std::vector<std::string> entry;
  std::string wanted;
  std::vector<std::string> watched;
};

// `text` with each "$." replaced by `row` ("new.", "old." or "").
std::string ofRow(std::string text, std::string_view row) {
  for (std::size_t at = text.find("$."); at != std::string::npos; at = text.find("$.", at + row.size())) {
    text.replace(at, 2, row);
  }
  return text;
}

std::string joined(const std::vector<std::string>& parts, std::string_view row, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += row;
    text += part;
  }
  return text;
}

std::string addEntry(const LookupIndex& index, std::string_view row) {
  return "INSERT INTO " + std::string(index.table) + index.insertColumns + " SELECT " + std::string(row) +
         "rowid, " + joined(index.entry, row, ", ") + " WHERE " + ofRow(index.wanted, row);
}

std::string removeEntry(const LookupIndex& index, std::string_view row) {
  return "DELETE FROM " + std::string(index.table) + " WHERE " + index.key + " = " + std::string(row) + "rowid";
}

// The statements that make the index, its triggers and its first entries.
// Each trigger that adds first removes, so a stale entry left under a rowid
// can never make a write fail.
std::vector<std::string> statementsOf(const LookupIndex& index) {
  const std::string table = index.table;
  const std::string trigger = "CREATE TRIGGER IF NOT EXISTS " + table;
  std::string changed;
  for (const std::string& column : index.watched) {
    if (!changed.empty()) changed += " OR ";
    changed += "old." + column + " IS NOT new." + column;
  }
  return {
      "CREATE VIRTUAL TABLE " + table + " USING " + index.module,
      trigger + "_insert AFTER INSERT ON user_data_items BEGIN " + removeEntry(index, "new.") + "; " +
          addEntry(index, "new.") + "; END",
      trigger + "_delete AFTER DELETE ON user_data_items WHEN " + ofRow(index.wanted, "old.") + " BEGIN " +
          removeEntry(index, "old.") + "; END",
      // Every upsert assigns the columns; only a change reaches the index.
      trigger + "_update AFTER UPDATE OF " + joined(index.watched, "", ", ") + " ON user_data_items WHEN " + changed +
          " BEGIN " + removeEntry(index, "old.") + "; " + addEntry(index, "new.") + "; END",
      "INSERT INTO " + table + index.insertColumns + " SELECT rowid, " + joined(index.entry, "", ", ") +
          " FROM user_data_items WHERE " + ofRow(index.wanted, ""),
  };
}

// Trigrams of every character (blanks too), case folded, so that any
// substring of three characters or more is a phrase of the index.
LookupIndex textIndex() {
  return {.table = kUserDataTextTable,
          .module = "fts5(title, tags, tokenize = 'trigram')",
          .key = "rowid",
          .insertColumns = "(rowid, title, tags)",
          .entry = {"title", "tags"},
          .wanted = "$.title IS NOT NULL OR $.tags IS NOT NULL",
          .watched = {"title", "tags"}};
}

LookupIndex markerAreaIndex() {
  const std::string marker = std::to_string(kindCode(OrvaneUserDataKind::marker));
  return {.table = kUserDataMarkerAreaTable,
          .module = "rtree(id, min_lat, max_lat, min_lng, max_lng)",
          .key = "id",
          .insertColumns = "",
          .entry = {"lat", "lat", "lng", "lng"},
          .wanted = "$.kind = " + marker + " AND $.lat IS NOT NULL AND $.lng IS NOT NULL",
          .watched = {"kind", "lat", "lng"}};
}

bool hasTable(UserDataStore& store, std::string_view table) {
  return !queryUserData(store, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(table)})
              .rows.empty();
}

void ensureLookupIndex(UserDataStore& store, const LookupIndex& index) {
  if (hasTable(store, index.table)) return;
  try {
    runUserDataTransaction(store, [&] {
      for (const std::string& statement : statementsOf(index)) executeUserData(store, statement);
    });
  } catch (const SQLite::Exception& error) {
    // Only a SQLite built without the module is tolerated; any other error
    // (a fault in these statements) must not pass for it.
    const std::string_view reason = error.what();
    if (primaryResultCode(error) != kSqliteError ||
        (reason.find("no such module") == std::string_view::npos &&
         reason.find("no such tokenizer") == std::string_view::npos)) {
      throw;
    }
    platform::logLine(std::string("user-data store: no ") + index.table +
                      " index, queries walk the table instead: " + error.what());
  }
}

}  // namespace

void ensureUserDataLookupIndexes(UserDataStore& store) {
  ensureLookupIndex(store, textIndex());
  ensureLookupIndex(store, markerAreaIndex());
}

bool hasUserDataTextIndex(UserDataStore& store) { return hasTable(store, kUserDataTextTable); }

bool hasUserDataMarkerAreaIndex(UserDataStore& store) { return hasTable(store, kUserDataMarkerAreaTable); }

}  // namespace orvane::user_data
