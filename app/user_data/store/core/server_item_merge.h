#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

// What becomes of a stored row when a server version of its item arrives.
struct ServerItemMerge {
  enum class Action {
    ignore,       // the row already reflects this server version or a newer one
    keepLocal,    // the row's pending local change is newer than the server version
    writeServer,  // the server version replaces the row (or creates it)
  };
  Action action = Action::writeServer;
  // keepLocal: the row's conflict flag is to be cleared.
  bool clearConflict = false;
  // writeServer: the row's visible content changes (new, revived or other
  // data), so its kind counts as changed.
  bool kindChanged = false;
  // writeServer: the version undoes a deletion made here that had not reached
  // the server, so the item is marked in conflict: it comes back, and the user
  // is told that a newer edit elsewhere outweighed their deletion.
  bool markConflict = false;
};

// The merge of server version `serverTimestamp` with data `serverData` into
// the stored row (none when there is no row). A row with a pending change
// (dirty, deleted or in conflict) ignores a version it already reflects, and
// keeps its own version when it is deleted or holds other data and was
// changed at or after the server version's time. A newer version that
// replaces a pending deletion leaves the item in conflict. `force` writes the
// server version whatever the row holds.
ServerItemMerge mergeServerItem(const std::optional<UserDataItem>& stored, std::string_view serverData,
                                std::int64_t serverTimestamp, bool force);

}  // namespace orvane::user_data
