#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/user_data_store.h"

namespace orvane::user_data {

// The store side of the sync: merging downloaded server versions into rows,
// the index of what the rows mirror, and the removal of rows the server no
// longer lists.

// The server copy a row mirrors.
struct RemoteUserDataEntry {
  std::optional<std::string> serverObjectId{};
  std::int64_t serverTimestamp = 0;

  friend bool operator==(const RemoteUserDataEntry&, const RemoteUserDataEntry&) = default;
};

// Merges a downloaded record of the backend class UserData ("type" kind
// code, "sid", "data", "timestamp", "objectId") into the store for the
// signed-in user `userObjectId`. A pending local change newer than the
// server version is kept (mergeServerItem); otherwise the server version
// replaces the row, clean and live, and in conflict when it replaced a
// pending deletion. `force` always writes the server version. A record
// without a known kind, a sid or data is ignored. The record is outside
// JSON, decoded by base::parseJson.
void applyServerItem(UserDataStore& store, std::string_view userObjectId, bool force, const nlohmann::json& record);

// The server object id and version of every row of the kind, deleted ones
// included, by sid.
std::map<std::string, RemoteUserDataEntry> readServerIndex(UserDataStore& store, OrvaneUserDataKind kind);

// Removes the clean, conflict-free rows of `userObjectId` and `kind` whose
// sid the server no longer lists. Rows of other users, rows never downloaded
// and rows with pending changes stay.
void pruneUnlistedItems(UserDataStore& store, std::string_view userObjectId, OrvaneUserDataKind kind,
                        const std::set<std::string>& listedSids);

}  // namespace orvane::user_data
