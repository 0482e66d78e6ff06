#include "user_data/store/user_data_live_counts.h"

#include <string>

namespace orvane::user_data {
namespace {

const std::string kTable = kUserDataLiveCountsTable;

// Any stored kind value keeps its own count, as the count query would see it.
const std::string kCreateTable =
    "CREATE TABLE " + kTable + " (kind INTEGER NOT NULL PRIMARY KEY, live INTEGER NOT NULL) WITHOUT ROWID";

std::string addOne(const std::string& row) {
  return "INSERT INTO " + kTable + " (kind, live) SELECT " + row + "kind, 1 WHERE " + row +
         "deleted = 0 ON CONFLICT(kind) DO UPDATE SET live = live + 1";
}

std::string removeOne(const std::string& row) {
  return "UPDATE " + kTable + " SET live = live - 1 WHERE kind = " + row + "kind AND " + row + "deleted = 0";
}

std::string trigger(const std::string& name, const std::string& event, const std::string& body) {
  return "CREATE TRIGGER " + kTable + "_" + name + " " + event + " BEGIN " + body + "; END";
}

bool hasTable(UserDataStore& store) {
  return !queryUserData(store, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {kTable}).rows.empty();
}

}  // namespace

void ensureUserDataLiveCounts(UserDataStore& store) {
  if (hasTable(store)) return;
  runUserDataTransaction(store, [&] {
    executeUserData(store, kCreateTable);
    executeUserData(store, trigger("insert", "AFTER INSERT ON user_data_items", addOne("new.")));
    executeUserData(store, trigger("delete", "AFTER DELETE ON user_data_items", removeOne("old.")));
    // Every upsert assigns both columns; only a change of the count runs.
    executeUserData(store, trigger("update",
                                   "AFTER UPDATE OF kind, deleted ON user_data_items WHEN old.kind IS NOT new.kind "
                                   "OR (old.deleted = 0) IS NOT (new.deleted = 0)",
                                   removeOne("old.") + "; " + addOne("new.")));
    executeUserData(store, "INSERT INTO " + kTable + " (kind, live) SELECT kind, count(*) FROM user_data_items " +
                               "WHERE deleted = 0 GROUP BY kind");
  });
}

std::optional<std::int64_t> keptLiveItemCount(UserDataStore& store, OrvaneUserDataKind kind) {
  if (!hasTable(store)) return std::nullopt;
  const UserDataResultSet rows =
      queryUserData(store, "SELECT live FROM " + kTable + " WHERE kind = ?", {kindCode(kind)});
  return rows.rows.empty() ? 0 : rows.rows.front().integer("live");
}

}  // namespace orvane::user_data
