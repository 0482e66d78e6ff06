#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

UserDataItem userDataItemFromRow(const UserDataRow& row) {
  UserDataItem item;
  item.kind = kindFromCode(row.optionalInteger("kind").value_or(-1)).value_or(OrvaneUserDataKind::plan);
  item.sid = row.text("sid");
  item.data = row.text("data");
  item.localUpdatedAt = row.integer("local_updated_at");
  item.serverObjectId = row.optionalText("server_object_id");
  item.serverTimestamp = row.integer("server_timestamp");
  item.title = row.optionalText("title");
  item.tags = row.optionalText("tags");
  item.lat = row.optionalReal("lat");
  item.lng = row.optionalReal("lng");
  item.iconId = row.optionalInteger("icon_id");
  item.parentSid = row.optionalText("parent_sid");
  item.dirty = row.integer("dirty") != 0;
  item.deleted = row.integer("deleted") != 0;
  item.conflict = row.integer("conflict") != 0;
  return item;
}

}  // namespace orvane::user_data
