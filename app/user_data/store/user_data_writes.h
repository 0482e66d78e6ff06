#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/store/core/user_data_item.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/item_index_fields.h"
#include "user_data/store/user_data_store.h"

namespace orvane::user_data {

// The local writes of the user-data store. Each records the kind it writes
// in the store's changed kinds, takes the index columns from the item's JSON
// and leaves the row live and out of conflict. Times are milliseconds since
// the epoch; "now" is the device clock. SQLite errors pass on (after the
// corruption check); nothing is retried.

// The values of the one statement that every item write goes through. The
// server values are kept as stored when none or 0 is given here, so a local
// edit keeps the server version the row is based on.
struct UserDataUpsert {
  OrvaneUserDataKind kind = OrvaneUserDataKind::plan;
  std::string sid{};
  std::string data{};
  bool dirty = false;
  ItemIndexFields index{};
  std::int64_t localUpdatedAt = 0;
  std::optional<std::string> userObjectId{};
  std::optional<std::string> serverObjectId{};
  std::int64_t serverTimestamp = 0;
  std::int64_t baseServerTimestamp = 0;
};

// Inserts the row, or updates every column but the row's first-insert time;
// deleted and conflict become 0.
void upsertUserDataItem(UserDataStore& store, const UserDataUpsert& values);

// One item of a batch write: its JSON and its sid, none for a new item.
struct UserDataBatchEntry {
  std::string json{};
  std::optional<std::string> sid{};
};

// The stored item of (kind, sid), deleted ones included; none without a row.
std::optional<UserDataItem> readStoredItem(UserDataStore& store, OrvaneUserDataKind kind, std::string_view sid);

// Saves one item as a local change (dirty) at `localUpdatedAt` (else now),
// under `sid` or a new id; answers the stored item. Writing the JSON a live,
// conflict-free item already holds changes nothing.
UserDataItem writeUserDataItem(UserDataStore& store, std::string_view json, OrvaneUserDataKind kind,
                               std::optional<std::string> sid, std::optional<std::int64_t> localUpdatedAt);

// Saves many items of one kind in one transaction, all with the same local
// update time; answers their sids in entry order (new ids for entries
// without one). Unchanged live items are skipped. Any failure rolls the whole
// batch back and is passed on.
std::vector<std::string> writeUserDataItems(UserDataStore& store, const std::vector<UserDataBatchEntry>& entries,
                                            OrvaneUserDataKind kind);

// Replaces a marker's JSON and index columns in place, keeping its local
// update time and server values; the row stays dirty when it was, or becomes
// dirty with `forceDirty`. None when no marker has the sid.
std::optional<UserDataItem> updateMarkerItemData(UserDataStore& store, std::string_view json, bool forceDirty,
                                                 std::string_view sid);

// Soft-deletes the item (deleted and dirty, kept until the deletion reaches
// the server) at `deletedAt`, else now. A sid without a row changes nothing.
void markUserDataItemDeleted(UserDataStore& store, OrvaneUserDataKind kind, std::string_view sid,
                             std::optional<std::int64_t> deletedAt);
// Soft-deletes many items of one kind in one transaction.
void markUserDataItemsDeleted(UserDataStore& store, OrvaneUserDataKind kind, const std::vector<std::string>& sids);

// Clears the item's conflict flag.
void clearItemConflict(UserDataStore& store, OrvaneUserDataKind kind, std::string_view sid);
// Sets it: the sync settled the item against a change the user made here,
// which the conflict count tells them. The next write of the item clears it.
void markItemConflict(UserDataStore& store, OrvaneUserDataKind kind, std::string_view sid);

// Removes the row for good (after its deletion has reached the server). The
// kind counts as changed only when a live item disappeared.
void purgeUserDataItem(UserDataStore& store, OrvaneUserDataKind kind, std::string_view sid);

}  // namespace orvane::user_data
