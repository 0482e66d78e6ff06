#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

UserDataItem userDataItemFromRow(const UserDataRow& row) { return userDataItemFromRow(UserDataRow(row)); }

UserDataItem userDataItemFromRow(UserDataRow&& row) {
  UserDataItem item;
  item.kind = kindFromCode(row.optionalInteger("kind").value_or(-1)).value_or(OrvaneUserDataKind::plan);
  item.sid = row.takeOptionalText("sid").value_or("");
  item.data = row.takeOptionalText("data").value_or("");
  item.localUpdatedAt = row.integer("local_updated_at");
  item.serverObjectId = row.takeOptionalText("server_object_id");
  item.serverTimestamp = row.integer("server_timestamp");
  item.title = row.takeOptionalText("title");
  item.tags = row.takeOptionalText("tags");
  item.lat = row.optionalReal("lat");
  item.lng = row.optionalReal("lng");
  item.iconId = row.optionalInteger("icon_id");
  item.parentSid = row.takeOptionalText("parent_sid");
  item.dirty = row.integer("dirty") != 0;
  item.deleted = row.integer("deleted") != 0;
  item.conflict = row.integer("conflict") != 0;
  return item;
}

}  // namespace orvane::user_data
