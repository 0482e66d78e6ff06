#include "user_data/store/user_data_schema.h"

#include <stdexcept>
#include <string>

#include "user_data/store/user_data_live_counts.h"
#include "user_data/store/user_data_lookup_indexes.h"

namespace orvane::user_data {
namespace {

constexpr int kSqliteIoError = 10;

constexpr std::string_view kCreateItems =
    "CREATE TABLE IF NOT EXISTS user_data_items ("
    "kind INTEGER NOT NULL, "
    "sid TEXT NOT NULL, "
    "user_object_id TEXT, "
    "server_object_id TEXT, "
    "server_timestamp INTEGER NOT NULL DEFAULT 0, "
    "base_server_timestamp INTEGER NOT NULL DEFAULT 0, "
    "local_updated_at INTEGER NOT NULL DEFAULT 0, "
    "data TEXT NOT NULL, "
    "title TEXT, "
    "tags TEXT, "
    "lat REAL, "
    "lng REAL, "
    "icon_id INTEGER, "
    "parent_sid TEXT, "
    "dirty INTEGER NOT NULL DEFAULT 0, "
    "deleted INTEGER NOT NULL DEFAULT 0, "
    "conflict INTEGER NOT NULL DEFAULT 0, "
    "created_at_ms INTEGER NOT NULL DEFAULT 0, "
    "updated_at_ms INTEGER NOT NULL DEFAULT 0, "
    "PRIMARY KEY(kind, sid)"
    ")";

// Box queries seek the marker position index (user_data_lookup_indexes.h);
// this index stays for the readers of the file that look boxes up by it.
constexpr std::string_view kCreateMarkerBoxIndex =
    "CREATE INDEX IF NOT EXISTS user_data_marker_bbox ON user_data_items(kind, deleted, lat, lng)";

constexpr std::string_view kCreateListFilterIndex =
    "CREATE INDEX IF NOT EXISTS user_data_list_filter ON user_data_items(kind, deleted, title, tags, local_updated_at)";

// Serves the newest-first list page: without it every first page sorts all
// live items of the kind (over 100 ms at 100,000 items). Title and tags ride
// along so that a text search walks the index in page order and tests each
// item there, reading the item's row only for a match; with the index of the
// order alone it read every row, documents and all.
constexpr std::string_view kCreateRecentIndex =
    "CREATE INDEX IF NOT EXISTS user_data_list_recent_text "
    "ON user_data_items(kind, deleted, local_updated_at, title, tags)";

// The narrower index of the order that files of earlier builds carry; the
// one above does its work.
constexpr std::string_view kDropNarrowRecentIndex = "DROP INDEX IF EXISTS user_data_list_recent";

constexpr std::string_view kCreateSyncState =
    "CREATE TABLE IF NOT EXISTS user_data_sync_state ("
    "user_object_id TEXT NOT NULL, "
    "kind INTEGER NOT NULL, "
    "last_server_timestamp INTEGER NOT NULL DEFAULT 0, "
    "last_full_sync_ms INTEGER NOT NULL DEFAULT 0, "
    "last_remote_revision INTEGER NOT NULL DEFAULT 0, "
    "last_feed_synced_at INTEGER NOT NULL DEFAULT 0, "
    "updated_at_ms INTEGER NOT NULL DEFAULT 0, "
    "PRIMARY KEY(user_object_id, kind)"
    ")";

// The columns that files of older versions lack; the only names the
// migration ever writes into SQL.
constexpr std::string_view kAddedSyncStateColumns[] = {"last_remote_revision", "last_feed_synced_at"};

bool isIoError(const SQLite::Exception& error) { return primaryResultCode(error) == kSqliteIoError; }

}  // namespace

void setUserDataJournalMode(UserDataStore& store) {
  try {
    executeUserData(store, "PRAGMA journal_mode=WAL");
  } catch (const SQLite::Exception& error) {
    if (!isIoError(error)) throw;
    try {
      executeUserData(store, "PRAGMA journal_mode=DELETE");
    } catch (const SQLite::Exception& fallbackError) {
      if (!isIoError(fallbackError)) throw;
    }
  }
}

void addMissingSyncStateColumn(UserDataStore& store, std::string_view column) {
  // A column name cannot be bound, so only the known names reach the SQL.
  bool known = false;
  for (const std::string_view name : kAddedSyncStateColumns) known = known || name == column;
  if (!known) throw std::invalid_argument("not a sync-state column: " + std::string(column));

  const UserDataResultSet columns = queryUserData(store, "PRAGMA table_info(user_data_sync_state)");
  for (const UserDataRow& row : columns.rows) {
    if (row.text("name") == column) return;
  }
  executeUserData(store, "ALTER TABLE user_data_sync_state ADD COLUMN " + std::string(column) +
                             " INTEGER NOT NULL DEFAULT 0");
}

void ensureUserDataSchema(UserDataStore& store) {
  setUserDataJournalMode(store);
  executeUserData(store, kCreateItems);
  executeUserData(store, kCreateMarkerBoxIndex);
  executeUserData(store, kCreateListFilterIndex);
  executeUserData(store, kDropNarrowRecentIndex);
  executeUserData(store, kCreateRecentIndex);
  executeUserData(store, kCreateSyncState);
  for (const std::string_view column : kAddedSyncStateColumns) addMissingSyncStateColumn(store, column);
  ensureUserDataLookupIndexes(store);
  ensureUserDataLiveCounts(store);
}

}  // namespace orvane::user_data
