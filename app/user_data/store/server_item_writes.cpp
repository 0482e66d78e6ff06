#include "user_data/store/server_item_writes.h"

#include <vector>

#include "user_data/store/core/server_item_merge.h"
#include "user_data/store/document_values.h"
#include "user_data/store/item_index_fields.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

const nlohmann::json& member(const nlohmann::json& record, const char* key) {
  static const nlohmann::json kNull;
  if (!record.is_object()) return kNull;
  const auto found = record.find(key);
  return found == record.end() ? kNull : *found;
}

}  // namespace

void applyServerItem(UserDataStore& store, std::string_view userObjectId, bool force, const nlohmann::json& record) {
  // A missing code reads as -1, which names no kind.
  const std::optional<OrvaneUserDataKind> kind = kindFromCode(documentInteger(member(record, "type")).value_or(-1));
  const auto sid = documentText(member(record, "sid"));
  const auto data = documentText(member(record, "data"));
  if (!kind || !sid || sid->empty() || !data) return;
  const std::int64_t serverTimestamp = documentInteger(member(record, "timestamp")).value_or(0);

  refuseWritesToDamagedStore(store);
  const auto stored = readStoredItem(store, *kind, *sid);
  const ServerItemMerge merge = mergeServerItem(stored, *data, serverTimestamp, force);
  switch (merge.action) {
    case ServerItemMerge::Action::ignore: return;
    case ServerItemMerge::Action::keepLocal:
      if (merge.clearConflict) clearItemConflict(store, *kind, *sid);
      return;
    case ServerItemMerge::Action::writeServer: break;
  }
  if (merge.kindChanged) store.addChangedKind(*kind);
  upsertUserDataItem(store, {.kind = *kind,
                             .sid = *sid,
                             .data = *data,
                             .dirty = false,
                             .index = extractItemIndexFields(*kind, *data),
                             .localUpdatedAt = serverTimestamp,
                             .userObjectId = std::string(userObjectId),
                             .serverObjectId = documentText(member(record, "objectId")),
                             .serverTimestamp = serverTimestamp,
                             .baseServerTimestamp = serverTimestamp});
  if (merge.markConflict) markItemConflict(store, *kind, *sid);
}

std::map<std::string, RemoteUserDataEntry> readServerIndex(UserDataStore& store, OrvaneUserDataKind kind) {
  const UserDataResultSet rows = queryUserData(
      store, "SELECT sid, server_object_id, server_timestamp FROM user_data_items WHERE kind = ?", {kindCode(kind)});
  std::map<std::string, RemoteUserDataEntry> index;
  for (const UserDataRow& row : rows.rows) {
    index.emplace(row.text("sid"), RemoteUserDataEntry{.serverObjectId = row.optionalText("server_object_id"),
                                                    .serverTimestamp = row.integer("server_timestamp")});
  }
  return index;
}

void pruneUnlistedItems(UserDataStore& store, std::string_view userObjectId, OrvaneUserDataKind kind,
                        const std::set<std::string>& listedSids) {
  const UserDataResultSet rows = queryUserData(store,
                                               "SELECT sid FROM user_data_items "
                                               "WHERE kind = ? "
                                               "AND user_object_id = ? "
                                               "AND dirty = 0 "
                                               "AND conflict = 0",
                                               {kindCode(kind), std::string(userObjectId)});
  std::vector<std::string> stale;
  for (const UserDataRow& row : rows.rows) {
    std::string sid = row.text("sid");
    if (!listedSids.contains(sid)) stale.push_back(std::move(sid));
  }
  if (stale.empty()) return;
  store.addChangedKind(kind);
  // One transaction: the removals land together, and a large prune does not
  // pay one journal commit per row.
  runUserDataTransaction(store, [&] {
    UserDataStatement remove(store, "DELETE FROM user_data_items WHERE kind = ? AND sid = ?");
    for (const std::string& sid : stale) remove.execute({kindCode(kind), sid});
  });
}

}  // namespace orvane::user_data
