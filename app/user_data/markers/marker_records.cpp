#include "user_data/markers/marker_records.h"

#include "common/format/value_readers.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {

QCoro::Task<std::optional<nlohmann::json>> loadMarkerBySid(UserDataSyncService& service, std::string sid) {
  UserDataStore* store = co_await service.getUserDataStore();
  const std::optional<UserDataItem> item = readStoredItem(*store, OrvaneUserDataKind::marker, sid);
  if (!item || item->deleted || !item->lat || !item->lng) co_return std::nullopt;
  co_return common::decodeJsonObjectOrEmpty(item->data);
}

QCoro::Task<> saveMarker(UserDataSyncService& service, std::string sid, nlohmann::json document) {
  std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto saving = service.saveUserDataItem(std::move(text), OrvaneUserDataKind::marker, sid);
  co_await std::move(saving);
  notifyMarkerChanged(sid);
}

QCoro::Task<std::string> saveNewMarker(UserDataSyncService& service, nlohmann::json document) {
  std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto saving = service.saveUserDataItem(std::move(text), OrvaneUserDataKind::marker);
  const UserDataItem item = co_await std::move(saving);
  notifyMarkerChanged(item.sid);
  co_return item.sid;
}

QCoro::Task<> deleteOwnMarker(UserDataSyncService& service, std::string sid) {
  auto deleting = service.deleteMarkerItem(sid);
  co_await std::move(deleting);
  notifyMarkerDeleted(sid);
}

}  // namespace orvane::user_data
