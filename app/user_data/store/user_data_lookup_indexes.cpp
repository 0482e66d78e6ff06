#include "user_data/store/user_data_lookup_indexes.h"

#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/core/user_data_search_text.h"

namespace orvane::user_data {
namespace {

// "no such module", "no such tokenizer": what a SQLite built without the
// module answers.
constexpr int kSqliteError = 1;

// One lookup index: the virtual table, the triggers that keep it in step
// with user_data_items, and the statement that fills it from stored rows.
// Each trigger first removes the row's entry, so a stale entry left under a
// rowid can never make a write fail.
struct LookupIndex {
  const char* table;
  std::string create;
  std::string onInsert;
  std::string onDelete;
  std::string onUpdate;
  std::string fill;
};

LookupIndex textIndex() {
  const std::string table = kUserDataTextTable;
  const std::string wanted = " WHERE new.title IS NOT NULL OR new.tags IS NOT NULL";
  const std::string add =
      "INSERT INTO " + table + "(rowid, title, tags) SELECT new.rowid, new.title, new.tags" + wanted;
  const std::string remove = "DELETE FROM " + table + " WHERE rowid = ";
  return {
      .table = kUserDataTextTable,
      // Trigrams of every character (blanks too), case folded, so that any
      // substring of three characters or more is a phrase of the index.
      .create = "CREATE VIRTUAL TABLE " + table + " USING fts5(title, tags, tokenize = 'trigram')",
      .onInsert = "CREATE TRIGGER IF NOT EXISTS " + table + "_insert AFTER INSERT ON user_data_items BEGIN " + remove +
                  "new.rowid; " + add + "; END",
      .onDelete = "CREATE TRIGGER IF NOT EXISTS " + table + "_delete AFTER DELETE ON user_data_items BEGIN " + remove +
                  "old.rowid; END",
      // Every upsert assigns title and tags; only a change reaches the index.
      .onUpdate = "CREATE TRIGGER IF NOT EXISTS " + table +
                  "_update AFTER UPDATE OF title, tags ON user_data_items "
                  "WHEN old.title IS NOT new.title OR old.tags IS NOT new.tags BEGIN " +
                  remove + "old.rowid; " + add + "; END",
      .fill = "INSERT INTO " + table +
              "(rowid, title, tags) SELECT rowid, title, tags FROM user_data_items "
              "WHERE title IS NOT NULL OR tags IS NOT NULL",
  };
}

LookupIndex markerAreaIndex() {
  const std::string table = kUserDataMarkerAreaTable;
  const std::string marker = std::to_string(kindCode(OrvaneUserDataKind::marker));
  const std::string add = "INSERT INTO " + table +
                          " SELECT new.rowid, new.lat, new.lat, new.lng, new.lng "
                          "WHERE new.kind = " +
                          marker + " AND new.lat IS NOT NULL AND new.lng IS NOT NULL";
  const std::string remove = "DELETE FROM " + table + " WHERE id = ";
  return {
      .table = kUserDataMarkerAreaTable,
      .create = "CREATE VIRTUAL TABLE " + table + " USING rtree(id, min_lat, max_lat, min_lng, max_lng)",
      .onInsert = "CREATE TRIGGER IF NOT EXISTS " + table + "_insert AFTER INSERT ON user_data_items BEGIN " + remove +
                  "new.rowid; " + add + "; END",
      .onDelete = "CREATE TRIGGER IF NOT EXISTS " + table + "_delete AFTER DELETE ON user_data_items WHEN old.kind = " +
                  marker + " BEGIN " + remove + "old.rowid; END",
      .onUpdate = "CREATE TRIGGER IF NOT EXISTS " + table +
                  "_update AFTER UPDATE OF kind, lat, lng ON user_data_items "
                  "WHEN old.kind IS NOT new.kind OR old.lat IS NOT new.lat OR old.lng IS NOT new.lng BEGIN " +
                  remove + "old.rowid; " + add + "; END",
      .fill = "INSERT INTO " + table +
              " SELECT rowid, lat, lat, lng, lng FROM user_data_items "
              "WHERE kind = " +
              marker + " AND lat IS NOT NULL AND lng IS NOT NULL",
  };
}

bool hasTable(UserDataStore& store, std::string_view table) {
  return !queryUserData(store, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(table)})
              .rows.empty();
}

void ensureLookupIndex(UserDataStore& store, const LookupIndex& index) {
  if (hasTable(store, index.table)) return;
  try {
    runUserDataTransaction(store, [&] {
      executeUserData(store, index.create);
      executeUserData(store, index.onInsert);
      executeUserData(store, index.onDelete);
      executeUserData(store, index.onUpdate);
      executeUserData(store, index.fill);
    });
  } catch (const SQLite::Exception& error) {
    if (primaryResultCode(error) != kSqliteError) throw;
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
