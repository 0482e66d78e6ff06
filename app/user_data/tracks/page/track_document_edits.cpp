/*
 * Changes single fields of a stored track document. Each setter compares the new value with the
 * track held in the index and stops when they are equal; otherwise rewriteTrackField reads the
 * stored document, changes one key, saves it and reloads the index. The save is awaited before the
 * reload, which could otherwise read the old document.
 */
#include "user_data/tracks/page/track_document_edits.h"

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "platform/core/log.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"

namespace orvane::user_data {
namespace {

// Sets `key` of the stored document to `value` (erases it for none).
template <typename T>
QCoro::Task<> rewriteTrackField(std::string id, std::string key, std::optional<T> value) {
  // The parameters are taken by value because the coroutine still uses them after it has been
  // suspended.
  UserDataSyncService& service = userDataSyncService();
  UserDataStore* store = co_await service.getUserDataStore();
  const auto item = readStoredItem(*store, OrvaneUserDataKind::track, id);
  if (!item || item->deleted) co_return;
  nlohmann::json document = base::parseJsonOrDiscarded(item->data);
  // Rewriting anything but an object would lose what is stored, so it is logged and kept.
  if (!document.is_object()) {
    platform::logLine("[tracks] track " + id + " has no readable document; its " + key + " is left unchanged");
    co_return;
  }
  if (value) {
    document[key] = *value;
  } else {
    // Erasing an absent key does nothing.
    document.erase(key);
  }
  auto saving = service.saveUserDataItem(document.dump(), OrvaneUserDataKind::track, id);
  co_await std::move(saving);
  auto reloading = trackIndex().load();
  co_await std::move(reloading);
}

}  // namespace

QCoro::Task<> setTrackAircraftType(std::string id, std::optional<std::string> code) {
  const auto held = trackIndex().findTrack(id);
  // Two empty optionals compare equal, so clearing an unset type writes nothing.
  if (!held || held->type == code) co_return;
  auto writing = rewriteTrackField(std::move(id), "a", std::move(code));
  co_await std::move(writing);
}

QCoro::Task<> setTrackRegionFill(std::string id, std::optional<std::int64_t> fillArgb) {
  const auto held = trackIndex().findTrack(id);
  if (!held || held->regionFillColor == fillArgb) co_return;
  auto writing = rewriteTrackField(std::move(id), "regionFillColor", fillArgb);
  co_await std::move(writing);
}

}  // namespace orvane::user_data
