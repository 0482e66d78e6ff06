#include "user_data/store/user_data_writes.h"

#include <utility>

#include "base/date_time.h"
#include "user_data/sync/new_sync_id.h"

namespace orvane::user_data {
namespace {

constexpr std::string_view kUpsertSql =
    "INSERT INTO user_data_items ("
    "kind, sid, user_object_id, server_object_id, server_timestamp, "
    "base_server_timestamp, local_updated_at, data, title, tags, lat, lng, "
    "icon_id, parent_sid, dirty, deleted, conflict, created_at_ms, updated_at_ms"
    ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT(kind, sid) DO UPDATE SET "
    "user_object_id = coalesce(excluded.user_object_id, user_object_id), "
    "server_object_id = coalesce(excluded.server_object_id, server_object_id), "
    "server_timestamp = CASE WHEN excluded.server_timestamp > 0 THEN excluded.server_timestamp "
    "ELSE server_timestamp END, "
    "base_server_timestamp = CASE WHEN excluded.base_server_timestamp > 0 THEN excluded.base_server_timestamp "
    "ELSE base_server_timestamp END, "
    "local_updated_at = excluded.local_updated_at, "
    "data = excluded.data, "
    "title = excluded.title, "
    "tags = excluded.tags, "
    "lat = excluded.lat, "
    "lng = excluded.lng, "
    "icon_id = excluded.icon_id, "
    "parent_sid = excluded.parent_sid, "
    "dirty = excluded.dirty, "
    "deleted = excluded.deleted, "
    "conflict = excluded.conflict, "
    "updated_at_ms = excluded.updated_at_ms";

constexpr std::string_view kSelectItemSql = "SELECT * FROM user_data_items WHERE kind = ? AND sid = ?";
constexpr std::string_view kSelectBatchStateSql =
    "SELECT data, deleted, conflict FROM user_data_items WHERE kind = ? AND sid = ?";
constexpr std::string_view kMarkDeletedSql =
    "UPDATE user_data_items SET deleted = 1, dirty = 1, local_updated_at = ?, updated_at_ms = ? "
    "WHERE kind = ? AND sid = ?";

std::int64_t nowMs() { return base::DateTime::now().millisecondsSinceEpoch(); }

template <typename T>
UserDataValue optionalValue(const std::optional<T>& value) {
  if (!value) return nullptr;
  return UserDataValue(*value);
}

std::vector<UserDataValue> upsertArguments(const UserDataUpsert& values, std::int64_t now) {
  return {
      kindCode(values.kind),
      values.sid,
      optionalValue(values.userObjectId),
      optionalValue(values.serverObjectId),
      values.serverTimestamp,
      values.baseServerTimestamp,
      values.localUpdatedAt,
      values.data,
      optionalValue(values.index.title),
      optionalValue(values.index.tags),
      optionalValue(values.index.lat),
      optionalValue(values.index.lng),
      optionalValue(values.index.iconId),
      optionalValue(values.index.parentSid),
      std::int64_t{values.dirty ? 1 : 0},
      std::int64_t{0},
      std::int64_t{0},
      now,
      now,
  };
}

std::vector<UserDataValue> keyArguments(OrvaneUserDataKind kind, std::string_view sid) {
  return {kindCode(kind), std::string(sid)};
}

// Whether a stored row already holds exactly this live, settled content.
bool holdsUnchanged(const UserDataRow& row, std::string_view json) {
  return row.integer("deleted") == 0 && row.integer("conflict") == 0 && row.text("data") == json;
}

}  // namespace

void upsertUserDataItem(UserDataStore& store, const UserDataUpsert& values) {
  executeUserData(store, kUpsertSql, upsertArguments(values, nowMs()));
}

std::optional<UserDataItem> readStoredItem(UserDataStore& store, OrvaneUserDataKind kind, std::string_view sid) {
  const UserDataResultSet rows = queryUserData(store, kSelectItemSql, keyArguments(kind, sid));
  if (rows.rows.empty()) return std::nullopt;
  return userDataItemFromRow(rows.rows.front());
}

UserDataItem writeUserDataItem(UserDataStore& store, std::string_view json, OrvaneUserDataKind kind,
                               std::optional<std::string> sid, std::optional<std::int64_t> localUpdatedAt) {
  refuseWritesToDamagedStore(store);
  const std::int64_t time = localUpdatedAt.value_or(nowMs());
  ItemIndexFields index = extractItemIndexFields(kind, json);
  const std::string id = sid ? std::move(*sid) : newSyncId();
  store.addChangedKind(kind);

  const UserDataResultSet stored = queryUserData(store, kSelectItemSql, keyArguments(kind, id));
  if (!stored.rows.empty() && holdsUnchanged(stored.rows.front(), json)) {
    return userDataItemFromRow(stored.rows.front());
  }
  upsertUserDataItem(store, {.kind = kind,
                             .sid = id,
                             .data = std::string(json),
                             .dirty = true,
                             .index = std::move(index),
                             .localUpdatedAt = time});
  // The row was just written, so it is there unless the statement failed.
  return readStoredItem(store, kind, id).value();
}

std::vector<std::string> writeUserDataItems(UserDataStore& store, const std::vector<UserDataBatchEntry>& entries,
                                            OrvaneUserDataKind kind) {
  if (entries.empty()) return {};
  refuseWritesToDamagedStore(store);
  const std::int64_t batchTime = nowMs();
  store.addChangedKind(kind);
  return runUserDataTransaction(store, [&] {
    UserDataStatement select(store, kSelectBatchStateSql);
    UserDataStatement upsert(store, kUpsertSql);
    std::vector<std::string> sids;
    sids.reserve(entries.size());
    for (const UserDataBatchEntry& entry : entries) {
      std::string sid = entry.sid ? *entry.sid : newSyncId();
      sids.push_back(sid);
      const UserDataResultSet stored = select.query(keyArguments(kind, sid));
      if (!stored.rows.empty() && holdsUnchanged(stored.rows.front(), entry.json)) continue;
      upsert.execute(upsertArguments({.kind = kind,
                                      .sid = std::move(sid),
                                      .data = entry.json,
                                      .dirty = true,
                                      .index = extractItemIndexFields(kind, entry.json),
                                      .localUpdatedAt = batchTime},
                                     batchTime));
    }
    return sids;
  });
}

std::optional<UserDataItem> updateMarkerItemData(UserDataStore& store, std::string_view json, bool forceDirty,
                                                 std::string_view sid) {
  refuseWritesToDamagedStore(store);
  const auto stored = readStoredItem(store, OrvaneUserDataKind::marker, sid);
  if (!stored) return std::nullopt;
  const ItemIndexFields index = extractItemIndexFields(OrvaneUserDataKind::marker, json);
  if (stored->data != json) store.addChangedKind(OrvaneUserDataKind::marker);
  executeUserData(store,
                  "UPDATE user_data_items "
                  "SET data = ?, title = ?, tags = ?, lat = ?, lng = ?, icon_id = ?, "
                  "parent_sid = ?, dirty = ?, updated_at_ms = ? "
                  "WHERE kind = ? AND sid = ?",
                  {std::string(json), optionalValue(index.title), optionalValue(index.tags), optionalValue(index.lat),
                   optionalValue(index.lng), optionalValue(index.iconId), optionalValue(index.parentSid),
                   std::int64_t{stored->dirty || forceDirty ? 1 : 0}, nowMs(), kindCode(OrvaneUserDataKind::marker),
                   std::string(sid)});
  return readStoredItem(store, OrvaneUserDataKind::marker, sid);
}

void markUserDataItemDeleted(UserDataStore& store, OrvaneUserDataKind kind, std::string_view sid,
                             std::optional<std::int64_t> deletedAt) {
  store.addChangedKind(kind);
  const std::int64_t now = nowMs();
  executeUserData(store, kMarkDeletedSql, {deletedAt.value_or(now), now, kindCode(kind), std::string(sid)});
}

void markUserDataItemsDeleted(UserDataStore& store, OrvaneUserDataKind kind, const std::vector<std::string>& sids) {
  const std::int64_t now = nowMs();
  store.addChangedKind(kind);
  runUserDataTransaction(store, [&] {
    UserDataStatement update(store, kMarkDeletedSql);
    for (const std::string& sid : sids) update.execute({now, now, kindCode(kind), sid});
  });
}

void clearItemConflict(UserDataStore& store, OrvaneUserDataKind kind, std::string_view sid) {
  executeUserData(store, "UPDATE user_data_items SET conflict = 0, updated_at_ms = ? WHERE kind = ? AND sid = ?",
                  {nowMs(), kindCode(kind), std::string(sid)});
}

void markItemConflict(UserDataStore& store, OrvaneUserDataKind kind, std::string_view sid) {
  store.addChangedKind(kind);
  executeUserData(store, "UPDATE user_data_items SET conflict = 1, updated_at_ms = ? WHERE kind = ? AND sid = ?",
                  {nowMs(), kindCode(kind), std::string(sid)});
}

void purgeUserDataItem(UserDataStore& store, OrvaneUserDataKind kind, std::string_view sid) {
  const int removedLive = executeUserData(
      store, "DELETE FROM user_data_items WHERE kind = ? AND sid = ? AND deleted = 0", keyArguments(kind, sid));
  if (removedLive > 0) store.addChangedKind(kind);
  executeUserData(store, "DELETE FROM user_data_items WHERE kind = ? AND sid = ?", keyArguments(kind, sid));
}

}  // namespace orvane::user_data
