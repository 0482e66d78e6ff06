#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "user_data/store/core/user_data_item.h"
#include "user_data/store/user_data_store.h"
#include "user_data/sync/user_data_sync_client.h"

namespace orvane::user_data {

// The exchange of the user's items with the backend, class "UserData"
// (deletions leave "UserDataTombstone" objects): pulls merge downloaded
// versions into the store, pushes upload local changes with version stamps
// above every version seen, and the per-kind sync state records how far each
// kind has come, page by page, so that a failed run resumes where it stopped.
// All on the UI loop; the run's generation is checked along the way.

// Merges one downloaded object (after the incoming-data hook); answers its
// sid, none without one. A pending local change newer than the object is
// kept; `replace` writes the object whatever the store holds.
QCoro::Task<std::optional<std::string>> applyRemoteItem(UserDataStore& store, UserDataSyncClient& client,
                                                        nlohmann::json object, bool replace);

// Pulls the kind: incremental from `since` (tombstones first), or full, by
// comparing id lists when that saves downloads, else by pages; a full pull
// prunes items the backend no longer lists. Answers the objects applied.
QCoro::Task<std::int64_t> pullKind(UserDataStore& store, UserDataSyncClient& client, OrvaneUserDataKind kind,
                                   std::optional<std::int64_t> changeFeedStart, bool full,
                                   std::optional<std::int64_t> remoteRevision, std::optional<std::int64_t> since,
                                   bool replace);

// Removes the clean local items whose objects were deleted since `since`,
// after checking that no live object has taken the id again. Answers the
// largest trusted "syncedAt" of the tombstones read (0 without any).
QCoro::Task<std::int64_t> pullTombstones(UserDataStore& store, UserDataSyncClient& client, OrvaneUserDataKind kind,
                                         std::int64_t since);

// The full pull by id lists: downloads only the objects whose id, object id
// or timestamp differ locally. None when paging is cheaper or a batch came
// back too large; else the number of changed ids.
QCoro::Task<std::optional<std::int64_t>> pullByIndexDiff(UserDataStore& store, UserDataSyncClient& client,
                                                         OrvaneUserDataKind kind,
                                                         std::optional<std::int64_t> changeFeedStart,
                                                         std::optional<std::int64_t> remoteRevision);

// What the backend holds of the pending items before a push, keyed by kind
// code, ":" and sid.
struct PushRefresh {
  // The largest remote timestamp of each item the backend still holds.
  std::map<std::string, std::int64_t> stamps;
  // The object id of its newest version (the one a save goes to).
  std::map<std::string, std::string> objectIds;
  // The items asked about; for the others nothing is known.
  std::set<std::string> asked;
  // When the backend deleted edited items that it held before (their server
  // object is gone and a tombstone tells when).
  std::map<std::string, std::int64_t> deletedAt;
};

// Before a push: the remote versions of the pending items; items changed
// elsewhere since their local base are downloaded and merged first.
QCoro::Task<PushRefresh> pullNewerRemoteUserData(UserDataStore& store, UserDataSyncClient& client,
                                           std::vector<UserDataItem> items);

// Uploads the dirty items and deletes the deleted ones (of one kind, or all);
// answers the number handled. Several items travel as one batch request,
// and an item counts as uploaded only when its own result in the batch says
// so: after a refused item the others of its batch are still recorded, then
// the refusal is raised. An edit of an item that another device deleted
// meanwhile is settled by time: an edit made before the deletion reached the
// backend gives way (the item stays deleted there, and here it stays as the
// user left it, out of sync and in conflict, until they save or delete it
// again); a later edit brings the item back, also in conflict, so that the
// user hears of the deletion it outweighed.
QCoro::Task<std::int64_t> pushPending(UserDataStore& store, UserDataSyncClient& client,
                                      std::optional<OrvaneUserDataKind> kind);

// The dirty or deleted items, oldest write first, of one kind or all.
std::vector<UserDataItem> readPendingItems(UserDataStore& store, std::optional<OrvaneUserDataKind> kind);

}  // namespace orvane::user_data
