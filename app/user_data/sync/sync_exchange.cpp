#include "user_data/sync/sync_exchange.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/account/account_request_errors.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/store/server_item_writes.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/kind_sync_state.h"
#include "user_data/sync/sync_reply_decoding.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kTombstonePage = 1000;
constexpr std::chrono::milliseconds kTombstoneTimeout{20000};
constexpr std::size_t kDeleteBatch = 50;
// Saves per batch request at most (Parse's long-standing limit of a batch).
constexpr std::size_t kUploadBatch = 50;
constexpr std::size_t kIdBatchLimit = 1000;
constexpr std::int64_t kDeletionsPerYield = 500;

QCoro::Task<> yieldToLoop(const UserDataSyncRun& run) {
  co_await platform::delay(std::chrono::milliseconds(0));
  run.checkGeneration();
}

std::string stampKey(OrvaneUserDataKind kind, const std::string& sid) {
  return std::to_string(kindCode(kind)) + ":" + sid;
}

std::optional<std::int64_t> atLeastOne(std::int64_t value) {
  if (value < 1) return std::nullopt;
  return value;
}

// An edit made here before another device's deletion of the item reached the
// backend: the deletion stands there, and the edit stays here as the user left
// it, no longer waiting to upload and in conflict, based on the deletion so
// that saving it again uploads it (unless it changed meanwhile).
void keepDeletionOverOlderEdit(UserDataStore& store, const UserDataItem& item, std::int64_t deletedAt) {
  const int kept = executeUserData(store,
                                   "UPDATE user_data_items\n"
                                   "SET dirty = 0,\n"
                                   "    conflict = 1,\n"
                                   "    server_timestamp = ?,\n"
                                   "    base_server_timestamp = ?,\n"
                                   "    updated_at_ms = ?\n"
                                   "WHERE kind = ? AND sid = ? AND local_updated_at = ? AND deleted = 0 AND data = ?\n",
                                   {deletedAt, deletedAt, syncNowMs(), kindCode(item.kind), item.sid,
                                    item.localUpdatedAt, item.data});
  if (kept == 0) return;
  store.addChangedKind(item.kind);
  platform::logLine("Orvane user data: " + std::string(kindName(item.kind)) + " " + item.sid +
                    " was deleted on another device after this edit; the deletion stands and the edit is kept here "
                    "in conflict");
}

// One item on its way up: the version it is stamped with, the deletion
// elsewhere that it outweighs (0 for none) and its save.
struct Upload {
  const UserDataItem* item = nullptr;
  std::int64_t version = 0;
  std::int64_t deletedAt = 0;
  UserDataSave save;
};

// Records an item the backend stored under `serverObjectId`. The item is
// clean only when nothing touched it while it travelled: an edit or deletion
// made during the upload keeps its pending flags and the next push sends it
// with a stamp above this one.
void recordUpload(UserDataStore& store, const Upload& upload, const std::string& serverObjectId) {
  const UserDataItem& item = *upload.item;
  const std::int64_t version = upload.version;
  const int cleaned = executeUserData(
      store,
      "UPDATE user_data_items\n"
      "SET server_object_id = ?,\n"
      "    server_timestamp = ?,\n"
      "    base_server_timestamp = ?,\n"
      "    local_updated_at = ?,\n"
      "    dirty = 0,\n"
      "    deleted = 0,\n"
      "    conflict = ?,\n"
      "    updated_at_ms = ?\n"
      "WHERE kind = ? AND sid = ? AND local_updated_at = ? AND deleted = 0 AND data = ?\n",
      {serverObjectId, version, version, version, std::int64_t{upload.deletedAt > 0 ? 1 : 0}, syncNowMs(),
       kindCode(item.kind), item.sid, item.localUpdatedAt, item.data});
  if (upload.deletedAt > 0) {
    // The user hears that the item came back over a deletion made elsewhere.
    store.addChangedKind(item.kind);
    platform::logLine("Orvane user data: " + std::string(kindName(item.kind)) + " " + item.sid +
                      " was deleted on another device before this newer edit; the edit brought it back");
  }
  if (cleaned == 0) {
    executeUserData(store,
                    "UPDATE user_data_items SET server_object_id = ?, server_timestamp = ?, "
                    "base_server_timestamp = ?, updated_at_ms = ? WHERE kind = ? AND sid = ?",
                    {serverObjectId, version, version, syncNowMs(), kindCode(item.kind), item.sid});
  }
}

// Uploads one item by its own request.
QCoro::Task<> uploadOne(UserDataStore& store, UserDataSyncClient& client, const Upload& upload) {
  const UserDataItem& item = *upload.item;
  Json body = upload.save.body;
  Json answer;
  if (upload.save.objectId) {
    std::string id = *upload.save.objectId;
    std::string sid = item.sid;
    answer = co_await client.putUserDataItem(std::move(id), std::move(body), item.kind, std::move(sid));
  } else {
    std::string method = "POST";
    std::string path = "/classes/UserData";
    answer = co_await client.postBackendJson(std::move(method), std::move(path), std::move(body));
  }
  const std::string answeredId = remoteText(answer, "objectId");
  recordUpload(store, upload, answeredId.empty() ? upload.save.objectId.value_or("") : answeredId);
}

// Uploads the items (one request for one, a batch for several) and answers
// how many were recorded: every item whose own result is a success, also
// after a refused one. A save whose object vanished (101) goes to the
// object found by kind and sid, else to a new one, as a single save does.
// The first other refusal is told to the account and raised after the rest
// are recorded.
QCoro::Task<std::int64_t> uploadBatch(UserDataStore& store, UserDataSyncClient& client,
                                      const std::vector<Upload>& uploads) {
  if (uploads.size() == 1) {
    co_await uploadOne(store, client, uploads.front());
    co_return 1;
  }
  std::vector<UserDataSave> saves;
  for (const Upload& upload : uploads) saves.push_back(upload.save);
  // Answered even when the run ended meanwhile: what the backend stored is
  // recorded before the run stops.
  const std::vector<BatchSaveResult> results = co_await client.saveUserDataItems(std::move(saves));
  std::vector<std::size_t> vanished;
  std::optional<CloudRequestException> refusal;
  std::int64_t recorded = 0;
  // One transaction for the batch's records; a stop before its commit
  // leaves the items pending, and the next push finds their objects by sid.
  runUserDataTransaction(store, [&] {
    for (std::size_t i = 0; i < uploads.size(); ++i) {
      const BatchSaveResult& result = results[i];
      if (!result.refusal) {
        recordUpload(store, uploads[i], result.objectId.value_or(uploads[i].save.objectId.value_or("")));
        ++recorded;
      } else if (uploads[i].save.objectId && isObjectNotFound(*result.refusal)) {
        vanished.push_back(i);
      } else if (!refusal) {
        refusal = result.refusal;
      }
    }
  });
  for (const std::size_t i : vanished) {
    const Upload& upload = uploads[i];
    std::string id = *upload.save.objectId;
    Json body = upload.save.body;
    std::string sid = upload.item->sid;
    const Json answer =
        co_await client.replaceVanishedUserDataItem(std::move(id), std::move(body), upload.item->kind, std::move(sid));
    const std::string answeredId = remoteText(answer, "objectId");
    recordUpload(store, upload, answeredId.empty() ? *upload.save.objectId : answeredId);
    ++recorded;
  }
  client.run().checkGeneration();
  if (refusal) {
    if (refusal->code()) co_await client.reportRefusal(*refusal->code());
    throw *refusal;
  }
  co_return recorded;
}

bool isCleanLocalItem(UserDataStore& store, OrvaneUserDataKind kind, const std::string& sid) {
  const auto stored = readStoredItem(store, kind, sid);
  return stored && !stored->dirty && !stored->conflict;
}

}  // namespace

std::vector<UserDataItem> readPendingItems(UserDataStore& store, std::optional<OrvaneUserDataKind> kind) {
  const UserDataResultSet rows = queryUserData(store,
                                               "SELECT * FROM user_data_items\n"
                                               "WHERE dirty = 1 OR deleted = 1\n"
                                               "ORDER BY updated_at_ms ASC\n");
  std::vector<UserDataItem> items;
  for (const UserDataRow& row : rows.rows) {
    UserDataItem item = userDataItemFromRow(row);
    if (!kind || item.kind == *kind) items.push_back(std::move(item));
  }
  return items;
}

QCoro::Task<std::optional<std::string>> applyRemoteItem(UserDataStore& store, UserDataSyncClient& client, Json object,
                                                        bool replace) {
  const UserDataSyncRun& run = client.run();
  const auto code = object.is_object() ? remoteNumber(object, "type") : -1;
  const auto kind = object.is_object() && object.contains("type") ? kindFromCode(code) : std::nullopt;
  std::string sid = object.is_object() ? remoteText(object, "sid") : std::string();
  if (run.incomingData && kind && !sid.empty() && object.contains("data") && object["data"].is_string()) {
    auto hook = run.incomingData;
    std::string data = object["data"].get<std::string>();
    std::string hookSid = sid;
    object["data"] = co_await hook(*kind, std::move(hookSid), std::move(data));
    run.checkGeneration();
  }
  applyServerItem(store, client.user().objectId, replace, object);
  if (sid.empty()) co_return std::nullopt;
  co_return sid;
}

QCoro::Task<std::int64_t> pullTombstones(UserDataStore& store, UserDataSyncClient& client, OrvaneUserDataKind kind,
                                         std::int64_t since) {
  const UserDataSyncRun& run = client.run();
  std::int64_t largestSyncedAt = 0;
  std::vector<std::string> candidates;
  for (std::int64_t offset = 0;; ) {
    const Json where = {{"userObjectId", client.user().objectId},
                        {"type", kindCode(kind)},
                        {"syncedAt", {{"$gte", since}}}};
    std::vector<std::pair<std::string, std::string>> query = {{"where", where.dump()},
                                                              {"keys", "sid,syncedAt"},
                                                              {"order", "syncedAt,objectId"},
                                                              {"limit", std::to_string(kTombstonePage)},
                                                              {"skip", std::to_string(offset)}};
    std::string path = "/classes/UserDataTombstone";
    std::string source = "UserDataTombstone page";
    const Json reply = co_await client.getJson(std::move(path), std::move(query), kTombstoneTimeout, std::move(source));
    const Json& tombstones = replyResults(reply, "UserDataTombstone page");
    const std::int64_t now = syncNowMs();
    for (const Json& tombstone : tombstones) {
      largestSyncedAt = std::max(largestSyncedAt, trustedSyncedAt(remoteNumber(tombstone, "syncedAt"), now));
      std::string sid = remoteText(tombstone, "sid");
      if (sid.empty() || std::find(candidates.begin(), candidates.end(), sid) != candidates.end()) continue;
      if (isCleanLocalItem(store, kind, sid)) candidates.push_back(std::move(sid));
    }
    if (static_cast<std::int64_t>(tombstones.size()) < kTombstonePage) break;
    offset += static_cast<std::int64_t>(tombstones.size());
  }
  if (candidates.empty()) co_return largestSyncedAt;

  // An id may have been deleted and created again: only ids without a live
  // object are removed, checked by id batches or by one listing, whichever
  // needs fewer requests.
  const std::optional<std::int64_t> totalBefore = run.currentTotal ? run.currentTotal() : std::nullopt;
  const auto batchSize = static_cast<std::size_t>(remoteBatchSize(kind));
  const std::size_t batches = (candidates.size() + batchSize - 1) / batchSize;
  const auto localCount = static_cast<std::size_t>(readItemSids(store, kind).size());
  if (localCount / 1000 + 1 < batches) {
    run.publishTotal(std::nullopt, 0);
    const auto listing = co_await client.listRemoteUserData(kind);
    std::int64_t deletions = 0;
    for (const std::string& sid : candidates) {
      if (listing.first.contains(sid)) continue;
      purgeUserDataItem(store, kind, sid);
      if (++deletions % kDeletionsPerYield == 0) co_await yieldToLoop(run);
    }
  } else {
    run.publishTotal(static_cast<std::int64_t>(candidates.size()), 0);
    for (std::size_t start = 0; start < candidates.size(); start += batchSize) {
      const std::size_t end = std::min(candidates.size(), start + batchSize);
      std::vector<std::string> batch(candidates.begin() + static_cast<std::ptrdiff_t>(start),
                                     candidates.begin() + static_cast<std::ptrdiff_t>(end));
      std::vector<std::string> ids = batch;
      const Json live = co_await client.fetchRemoteUserDataBySids(kind, std::move(ids), true);
      std::set<std::string> alive;
      for (const Json& object : live) alive.insert(remoteText(object, "sid"));
      for (const std::string& sid : batch) {
        if (!alive.contains(sid)) purgeUserDataItem(store, kind, sid);
      }
      run.publishDone(static_cast<std::int64_t>(end));
    }
  }
  run.publishTotal(totalBefore, 0);
  co_return largestSyncedAt;
}

QCoro::Task<std::optional<std::int64_t>> pullByIndexDiff(UserDataStore& store, UserDataSyncClient& client,
                                                         OrvaneUserDataKind kind,
                                                         std::optional<std::int64_t> changeFeedStart,
                                                         std::optional<std::int64_t> remoteRevision) {
  const UserDataSyncRun& run = client.run();
  const std::string& userObjectId = client.user().objectId;
  auto [remote, largestSyncedAt] = co_await client.listRemoteUserData(kind);
  const auto local = readServerIndex(store, kind);

  std::vector<std::pair<std::string, std::int64_t>> changed;
  std::int64_t largestTimestamp = 0;
  for (const auto& [sid, entry] : remote) {
    largestTimestamp = std::max(largestTimestamp, entry.serverTimestamp);
    const auto known = local.find(sid);
    if (known == local.end() || known->second.serverTimestamp != entry.serverTimestamp ||
        known->second.serverObjectId.value_or("") != entry.serverObjectId.value_or("")) {
      changed.emplace_back(sid, entry.serverTimestamp);
    }
  }
  const auto changedCount = static_cast<std::int64_t>(changed.size());
  if (changedCount > remotePageSize(kind) && changedCount * 2 > static_cast<std::int64_t>(remote.size())) {
    co_return std::nullopt;
  }
  std::stable_sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  run.publishTotal(changedCount, 0);

  const auto batchSize = static_cast<std::size_t>(remoteBatchSize(kind));
  std::int64_t done = 0;
  for (std::size_t start = 0; start < changed.size(); start += batchSize) {
    const std::size_t end = std::min(changed.size(), start + batchSize);
    std::vector<std::string> ids;
    for (std::size_t i = start; i < end; ++i) ids.push_back(changed[i].first);
    const Json objects = co_await client.fetchRemoteUserDataBySids(kind, std::move(ids), false);
    if (objects.size() >= kIdBatchLimit) co_return std::nullopt;
    for (const Json& object : objects) {
      Json copy = object;
      co_await applyRemoteItem(store, client, std::move(copy), false);
      if (kind == OrvaneUserDataKind::marker) co_await yieldToLoop(run);
    }
    done += static_cast<std::int64_t>(end - start);
    run.publishCounts(done);
    saveKindSyncState(store, kind, changed[end - 1].second, userObjectId);
  }

  std::set<std::string> listed;
  for (const auto& [sid, entry] : remote) listed.insert(sid);
  pruneUnlistedItems(store, userObjectId, kind, listed);

  const auto feedTime = atLeastOne(std::max(largestSyncedAt, changeFeedStart.value_or(0)));
  saveKindSyncState(store, kind, largestTimestamp, userObjectId, remoteRevision, true, feedTime, true);
  co_return changedCount;
}

QCoro::Task<std::int64_t> pullKind(UserDataStore& store, UserDataSyncClient& client, OrvaneUserDataKind kind,
                                   std::optional<std::int64_t> changeFeedStart, bool full,
                                   std::optional<std::int64_t> remoteRevision, std::optional<std::int64_t> since,
                                   bool replace) {
  const UserDataSyncRun& run = client.run();
  const std::string& userObjectId = client.user().objectId;
  const std::int64_t tombstoneTime = since ? co_await pullTombstones(store, client, kind, *since) : 0;
  if (full && !replace) {
    const auto diffed = co_await pullByIndexDiff(store, client, kind, changeFeedStart, remoteRevision);
    if (diffed) co_return std::as_const(*diffed);
  }

  std::set<std::string> seen;
  const std::int64_t pageSize = remotePageSize(kind);
  std::int64_t applied = 0;
  std::int64_t largestTimestamp = 0;
  std::int64_t largestSyncedAt = 0;
  std::int64_t savedTimestamp = 0;
  std::int64_t savedSyncedAt = 0;
  for (std::int64_t offset = 0;;) {
    Json conditions = Json::object();
    if (since) conditions["syncedAt"] = {{"$gte", *since}};
    std::vector<std::pair<std::string, std::string>> query = {
        {"where", client.whereOf(kind, std::move(conditions))},
        {"order", since ? "syncedAt,objectId" : "timestamp,updatedAt,objectId"},
        {"limit", std::to_string(pageSize)},
        {"skip", std::to_string(offset)}};
    std::string path = "/classes/UserData";
    std::string source = "UserData page";
    const Json reply = co_await client.getJson(std::move(path), std::move(query), itemDownloadTimeout(kind),
                                               std::move(source));
    const Json& objects = replyResults(reply, "UserData page");
    std::int64_t inPage = 0;
    for (const Json& object : objects) {
      Json copy = object;
      const auto sid = co_await applyRemoteItem(store, client, std::move(copy), replace);
      if (sid && full) seen.insert(*sid);
      ++applied;
      ++inPage;
      largestTimestamp = std::max(largestTimestamp, remoteNumber(object, "timestamp"));
      largestSyncedAt = std::max(largestSyncedAt, trustedSyncedAt(remoteNumber(object, "syncedAt"), syncNowMs()));
      if (kind == OrvaneUserDataKind::marker) co_await yieldToLoop(run);
      if (inPage % 5 == 0) run.publishDone(offset + inPage);
    }
    run.publishCounts(offset + inPage);
    if (largestTimestamp > savedTimestamp) {
      saveKindSyncState(store, kind, largestTimestamp, userObjectId);
      savedTimestamp = largestTimestamp;
    }
    if (since && largestSyncedAt > savedSyncedAt) {
      saveKindSyncState(store, kind, 0, userObjectId, std::nullopt, false, largestSyncedAt, false);
      savedSyncedAt = largestSyncedAt;
    }
    if (static_cast<std::int64_t>(objects.size()) < pageSize) break;
    offset += static_cast<std::int64_t>(objects.size());
  }

  if (full) pruneUnlistedItems(store, userObjectId, kind, seen);
  const auto feedTime = atLeastOne(full ? std::max(largestSyncedAt, changeFeedStart.value_or(0))
                                        : std::max(largestSyncedAt, tombstoneTime));
  saveKindSyncState(store, kind, largestTimestamp, userObjectId, remoteRevision, full, feedTime, full);
  co_return applied;
}

QCoro::Task<PushRefresh> pullNewerRemoteUserData(UserDataStore& store, UserDataSyncClient& client,
                                           std::vector<UserDataItem> items) {
  PushRefresh refresh;
  auto& stamps = refresh.stamps;
  for (const OrvaneUserDataKind kind : kAllUserDataKinds) {
    std::vector<const UserDataItem*> ofKind;
    for (const UserDataItem& item : items) {
      if (item.kind == kind && (!item.deleted || item.serverObjectId)) ofKind.push_back(&item);
    }
    const auto batchSize = static_cast<std::size_t>(remoteBatchSize(kind));
    for (std::size_t start = 0; start < ofKind.size(); start += batchSize) {
      const std::size_t end = std::min(ofKind.size(), start + batchSize);
      std::vector<std::string> ids;
      for (std::size_t i = start; i < end; ++i) ids.push_back(ofKind[i]->sid);
      std::vector<std::string> keyIds = ids;
      const Json versions = co_await client.fetchRemoteUserDataBySids(kind, std::move(keyIds), true);
      for (std::size_t i = start; i < end; ++i) refresh.asked.insert(stampKey(kind, ofKind[i]->sid));
      // Oldest version first: the last object id seen of an item is its newest.
      for (const Json& version : versions) {
        const std::string sid = remoteText(version, "sid");
        if (sid.empty()) continue;
        auto& stamp = stamps[stampKey(kind, sid)];
        stamp = std::max(stamp, remoteNumber(version, "timestamp"));
        if (std::string id = remoteText(version, "objectId"); !id.empty()) {
          refresh.objectIds[stampKey(kind, sid)] = std::move(id);
        }
      }
      // Versions stored elsewhere after the local edit's base are merged first,
      // so the merge rule decides between them and the local edit.
      std::vector<std::string> outdated;
      // Edits of items the backend held and no longer holds: deleted elsewhere.
      std::vector<std::string> vanished;
      for (std::size_t i = start; i < end; ++i) {
        const UserDataItem& item = *ofKind[i];
        const auto found = stamps.find(stampKey(kind, item.sid));
        if (found != stamps.end() && item.serverTimestamp < found->second) outdated.push_back(item.sid);
        if (found == stamps.end() && !item.deleted && item.serverObjectId && !item.serverObjectId->empty()) {
          vanished.push_back(item.sid);
        }
      }
      if (!vanished.empty()) {
        for (const auto& [sid, at] : co_await client.fetchDeletionTimes(kind, std::move(vanished))) {
          refresh.deletedAt[stampKey(kind, sid)] = at;
        }
      }
      if (outdated.empty()) continue;
      const Json objects = co_await client.fetchRemoteUserDataBySids(kind, std::move(outdated), false);
      for (const Json& object : objects) {
        Json copy = object;
        co_await applyRemoteItem(store, client, std::move(copy), false);
      }
    }
  }
  co_return refresh;
}

QCoro::Task<std::int64_t> pushPending(UserDataStore& store, UserDataSyncClient& client,
                                      std::optional<OrvaneUserDataKind> kind) {
  const UserDataSyncRun& run = client.run();
  std::vector<UserDataItem> before = readPendingItems(store, kind);
  const PushRefresh refresh = co_await pullNewerRemoteUserData(store, client, std::move(before));
  const auto& stamps = refresh.stamps;
  const std::vector<UserDataItem> items = readPendingItems(store, kind);
  std::int64_t handled = 0;

  std::vector<UserDataItem> remoteDeletions;
  for (const UserDataItem& item : items) {
    if (!item.deleted) continue;
    if (item.serverObjectId && !item.serverObjectId->empty()) {
      remoteDeletions.push_back(item);
    } else {
      purgeUserDataItem(store, item.kind, item.sid);
      ++handled;
    }
  }
  for (std::size_t start = 0; start < remoteDeletions.size(); start += kDeleteBatch) {
    const std::size_t end = std::min(remoteDeletions.size(), start + kDeleteBatch);
    std::vector<UserDataItem> batch(remoteDeletions.begin() + static_cast<std::ptrdiff_t>(start),
                                    remoteDeletions.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<UserDataItem> toDelete = batch;
    co_await client.deleteRemoteUserData(std::move(toDelete));
    for (const UserDataItem& item : batch) purgeUserDataItem(store, item.kind, item.sid);
    handled += static_cast<std::int64_t>(batch.size());
    run.publishCounts(handled);
  }

  const Json user = {{"__type", "Pointer"}, {"className", "_User"}, {"objectId", client.user().objectId}};
  std::vector<Upload> batch;
  std::size_t batchLimit = kUploadBatch;
  for (const UserDataItem& item : items) {
    if (item.deleted) continue;
    const std::string key = stampKey(item.kind, item.sid);
    const auto stamp = stamps.find(key);
    const std::int64_t remoteStamp = stamp == stamps.end() ? 0 : stamp->second;
    // A deletion elsewhere that this item's version has not yet seen.
    const auto deletion = refresh.deletedAt.find(key);
    const std::int64_t deletedAt =
        deletion != refresh.deletedAt.end() && deletion->second > item.serverTimestamp ? deletion->second : 0;
    if (deletedAt > 0 && item.localUpdatedAt < deletedAt) {
      keepDeletionOverOlderEdit(store, item, deletedAt);
      ++handled;
      run.publishCounts(handled);
      continue;
    }
    Upload upload{.item = &item,
                  .version = std::max({item.localUpdatedAt, item.serverTimestamp + 1, remoteStamp + 1, deletedAt + 1}),
                  .deletedAt = deletedAt};
    std::string data = item.data;
    if (run.outgoingData) {
      auto hook = run.outgoingData;
      std::string sid = item.sid;
      std::string stored = item.data;
      data = co_await hook(item.kind, std::move(sid), std::move(stored));
    }
    upload.save.body = {{"user", user}, {"type", kindCode(item.kind)}, {"sid", item.sid},
                        {"timestamp", upload.version}, {"data", std::move(data)}};
    if (item.serverObjectId && !item.serverObjectId->empty()) {
      upload.save.objectId = item.serverObjectId;
    } else if (const auto found = refresh.objectIds.find(key); found != refresh.objectIds.end()) {
      // Uploaded before but not recorded here (a run stopped after the
      // backend's answer): the save goes to that object, not to a new one.
      upload.save.objectId = found->second;
    } else if (!refresh.asked.contains(key)) {
      std::string sid = item.sid;
      upload.save.objectId = co_await client.findLatestRemoteObjectId(item.kind, std::move(sid));
    }
    batch.push_back(std::move(upload));
    // Large items (tracks) travel in smaller batches, as they download.
    batchLimit = std::min(batchLimit, static_cast<std::size_t>(remoteBatchSize(item.kind)));
    if (batch.size() < batchLimit) continue;
    handled += co_await uploadBatch(store, client, batch);
    run.publishCounts(handled);
    batch.clear();
    batchLimit = kUploadBatch;
  }
  if (!batch.empty()) {
    handled += co_await uploadBatch(store, client, batch);
    run.publishCounts(handled);
  }
  co_return handled;
}

}  // namespace orvane::user_data
