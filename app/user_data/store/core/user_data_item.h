#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/core/user_data_result_set.h"

namespace orvane::user_data {

// One row of the user-data store's item table, as the features read it.
// The owning user, the base server version and the row's own insert and
// write times stay in the table.
struct UserDataItem {
  OrvaneUserDataKind kind = OrvaneUserDataKind::plan;
  std::string sid{};   // the item id, unique within its kind; names the item on the server too
  std::string data{};  // the item's JSON document
  std::int64_t localUpdatedAt = 0;  // ms since the epoch of the item's last change
  std::optional<std::string> serverObjectId{};  // the backend object id once uploaded
  std::int64_t serverTimestamp = 0;           // the backend's version; 0 when never synchronised
  std::optional<std::string> title{};
  std::optional<std::string> tags{};
  std::optional<double> lat{};  // degrees
  std::optional<double> lng{};  // degrees
  std::optional<std::int64_t> iconId{};
  std::optional<std::string> parentSid{};  // for a shot inside another plan, that plan's sid
  bool dirty = false;     // local changes not yet uploaded
  bool deleted = false;   // soft-deleted, kept until the deletion has reached the backend
  bool conflict = false;  // the local and server versions disagree

  friend bool operator==(const UserDataItem&, const UserDataItem&) = default;
};

// The item of a row that carries the columns kind, sid, data,
// local_updated_at, server_object_id, server_timestamp, title, tags, lat, lng,
// icon_id, parent_sid, dirty, deleted and conflict. A kind code of no kind
// reads as plan; a flag is set when its integer is not 0.
UserDataItem userDataItemFromRow(const UserDataRow& row);
// The same, moving the row's texts into the item.
UserDataItem userDataItemFromRow(UserDataRow&& row);

}  // namespace orvane::user_data
