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

const std::string kTextTable = kUserDataTextTable;

// Whether the item of `row` ("new.", "old." or "" before each column) has an
// entry.
std::string wantedText(const std::string& row) { return row + "title IS NOT NULL OR " + row + "tags IS NOT NULL"; }

// `how` ("INSERT", "INSERT OR REPLACE") the entry of the item of `row`, read
// `from` a table or none for a trigger's row.
std::string addTextEntry(std::string_view how, const std::string& row, std::string_view from = "") {
  return std::string(how) + " INTO " + kTextTable + " (rowid, title, tags) SELECT " + row + "rowid, " + row +
         "title, " + row + "tags" + std::string(from) + " WHERE " + wantedText(row);
}

std::string removeTextEntry(const std::string& row) {
  return "DELETE FROM " + kTextTable + " WHERE rowid = " + row + "rowid";
}

// A new row's entry in one statement: REPLACE takes the place of a stale
// entry left under its rowid, so such an entry can never make a write fail.
// Removing first in a statement of its own doubled the text index's share of
// a write.
std::string addTextTrigger() {
  return "CREATE TRIGGER IF NOT EXISTS " + kTextTable + "_add AFTER INSERT ON user_data_items BEGIN " +
         addTextEntry("INSERT OR REPLACE", "new.") + "; END";
}

// The trigger of earlier versions that the one above replaces.
const std::string kDropRemoveThenAddTrigger = "DROP TRIGGER IF EXISTS " + kTextTable + "_insert";

std::vector<std::string> textIndexStatements() {
  const std::string trigger = "CREATE TRIGGER IF NOT EXISTS " + kTextTable;
  return {
      // Trigrams of every character (blanks too), case folded, so that any
      // substring of three characters or more is a phrase of the index.
      "CREATE VIRTUAL TABLE " + kTextTable + " USING fts5(title, tags, tokenize = 'trigram')",
      addTextTrigger(),
      trigger + "_delete AFTER DELETE ON user_data_items WHEN " + wantedText("old.") + " BEGIN " +
          removeTextEntry("old.") + "; END",
      // Every upsert assigns the columns; only a change reaches the index.
      trigger + "_update AFTER UPDATE OF title, tags ON user_data_items " +
          "WHEN old.title IS NOT new.title OR old.tags IS NOT new.tags BEGIN " + removeTextEntry("old.") + "; " +
          addTextEntry("INSERT", "new.") + "; END",
      addTextEntry("INSERT", "", " FROM user_data_items"),
  };
}

// The R*Tree of marker positions of earlier versions, with its triggers.
constexpr const char* kOldAreaTable = "user_data_marker_area";
constexpr const char* kOldAreaTriggers[] = {"user_data_marker_area_insert", "user_data_marker_area_delete",
                                            "user_data_marker_area_update"};

bool hasSchemaEntry(UserDataStore& store, std::string_view type, std::string_view name) {
  return !queryUserData(store, "SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?",
                        {std::string(type), std::string(name)})
              .rows.empty();
}

// Whether `error` is a SQLite without the module that a statement needs; any
// other error (a fault in these statements) must not pass for it.
bool isMissingModule(const SQLite::Exception& error) {
  const std::string_view reason = error.what();
  return primaryResultCode(error) == kSqliteError && (reason.find("no such module") != std::string_view::npos ||
                                                      reason.find("no such tokenizer") != std::string_view::npos);
}

void runInOneTransaction(UserDataStore& store, const std::vector<std::string>& statements) {
  runUserDataTransaction(store, [&] {
    for (const std::string& statement : statements) executeUserData(store, statement);
  });
}

void ensureTextIndex(UserDataStore& store) {
  if (hasSchemaEntry(store, "table", kTextTable)) {
    if (hasSchemaEntry(store, "trigger", kTextTable + "_insert")) {
      runInOneTransaction(store, {kDropRemoveThenAddTrigger, addTextTrigger()});
    }
    return;
  }
  try {
    runInOneTransaction(store, textIndexStatements());
  } catch (const SQLite::Exception& error) {
    if (!isMissingModule(error)) throw;
    platform::logLine("user-data store: no " + kTextTable + " index, searches walk the table instead: " +
                      error.what());
  }
}

void dropOldAreaTable(UserDataStore& store) {
  if (!hasSchemaEntry(store, "table", kOldAreaTable)) return;
  std::vector<std::string> dropTriggers;
  for (const char* trigger : kOldAreaTriggers) dropTriggers.push_back(std::string("DROP TRIGGER IF EXISTS ") + trigger);
  std::vector<std::string> dropAll = dropTriggers;
  dropAll.push_back(std::string("DROP TABLE ") + kOldAreaTable);
  try {
    runInOneTransaction(store, dropAll);
  } catch (const SQLite::Exception& error) {
    // Without the module the table cannot be dropped; without its triggers
    // it no longer costs a write anything.
    if (!isMissingModule(error)) throw;
    runInOneTransaction(store, dropTriggers);
    platform::logLine(std::string("user-data store: the old ") + kOldAreaTable + " table stays: " + error.what());
  }
}

}  // namespace

std::string markerLatitudeBand(std::string_view latitude) {
  return "CAST((min(max(" + std::string(latitude) + ", -90.0), 90.0) + 90.0) * 10.0 AS INTEGER)";
}

void ensureUserDataLookupIndexes(UserDataStore& store) {
  ensureTextIndex(store);
  dropOldAreaTable(store);
  // Partial, so that items of the other kinds cost it nothing. The latitude
  // rides along so that a band's markers outside the box are passed over
  // without reading their rows, and the local change time so that the
  // newest of them are picked without reading them either.
  executeUserData(store, std::string("CREATE INDEX IF NOT EXISTS ") + kUserDataMarkerAreaIndex +
                             " ON user_data_items(deleted, " + markerLatitudeBand("lat") +
                             ", lng, lat, local_updated_at) WHERE kind = " +
                             std::to_string(kindCode(OrvaneUserDataKind::marker)));
}

bool hasUserDataTextIndex(UserDataStore& store) { return hasSchemaEntry(store, "table", kTextTable); }

}  // namespace orvane::user_data
