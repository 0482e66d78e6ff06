/*
 * Loads, saves and deletes single markers through the sync service, either as a typed record or as
 * a plain JSON document. Writes go to the service first and notify listeners only once it has
 * finished, so a failed write announces nothing. saveMarker and deleteOwnMarker also read the
 * earlier text beforehand and record an undoable change; the two document savers record none. The
 * loaders treat a deleted row like a missing one.
 */
#include "user_data/markers/marker_records.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "common/format/value_readers.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/markers/marker_steps.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/store/item_position.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

// The encoder would write null for such a number and lose the value.
void requireFiniteNumbers(const nlohmann::ordered_json& json) {
  // Integers cannot be infinite or NaN, so only floating point values are tested.
  if (json.is_number_float() && !std::isfinite(json.get<double>())) {
    throw std::domain_error("Marker JSON holds a number that is not finite");
  }
  if (json.is_structured()) {
    // Descends into arrays and objects alike, so a bad number is found at any depth.
    for (const auto& value : json) requireFiniteNumbers(value);
  }
}

}  // namespace

QCoro::Task<std::optional<std::string>> loadStoredMarkerJson(UserDataSyncService& service, std::string sid) {
  UserDataStore* store = co_await service.getUserDataStore();
  const std::optional<UserDataItem> item = readStoredItem(*store, OrvaneUserDataKind::marker, sid);
  if (!item || item->deleted) co_return std::nullopt;
  co_return std::as_const(item->data);
}

QCoro::Task<std::optional<MarkerRecord>> loadMarkerRecord(UserDataSyncService& service, std::string sid) {
  UserDataStore* store = co_await service.getUserDataStore();
  const std::optional<UserDataItem> item = readStoredItem(*store, OrvaneUserDataKind::marker, sid);
  if (!item || item->deleted) co_return std::nullopt;
  // Parsed keeping the key order, so that unknown keys are written back as they stood.
  nlohmann::ordered_json data = base::parseJsonOrDiscarded<nlohmann::ordered_json>(item->data);
  // Unreadable data becomes an empty object, so the marker can still be opened when its row
  // supplies a position.
  if (!data.is_object()) data = nlohmann::ordered_json::object();
  const std::optional<common::GeoPoint> position = readItemPosition(*item, nlohmann::json(data));
  // A record cannot exist without a position, so such a row is answered like a missing marker.
  if (!position) co_return std::nullopt;
  co_return markerFromJson(data, *position, item->sid);
}

// `record` is held by reference across the suspensions, so it must outlive the task.
QCoro::Task<UserDataItem> saveMarker(UserDataSyncService& service, MarkerRecord& record) {
  // Filled in on the caller's record, where it stays even if the save fails later.
  if (!record.placePurpose) record.placePurpose = effectivePlacePurpose(record);
  std::optional<std::string> previous;
  // Must be read before the save replaces it. It also decides the kind of change: a record whose
  // sid has no live row any more is recorded as an added marker, not an edited one.
  if (record.sid) previous = co_await loadStoredMarkerJson(service, *record.sid);
  const nlohmann::ordered_json json = markerToJson(record);
  // Runs before anything is stored, so a record with such a number leaves the existing row
  // untouched.
  requireFiniteNumbers(json);
  // A plain dump throws on invalid UTF-8, unlike the document savers below, which write
  // replacement characters.
  std::string text = json.dump();
  const std::int64_t sequence = base::DateTime::now().millisecondsSinceEpoch();
  UserDataItem row = co_await service.saveUserDataItem(text, OrvaneUserDataKind::marker, record.sid, sequence);
  // Hands the sid to a new record, so saving the same record again edits this marker instead of
  // adding a second one.
  record.sid = row.sid;
  recordUndoableMarkerChange(sceneHistory(), service, text, previous,
                             previous ? SceneChangeKind::editMarker : SceneChangeKind::addMarker, row.sid);
  notifyMarkerChanged(row.sid);
  co_return row;
}

QCoro::Task<std::optional<nlohmann::json>> loadMarkerBySid(UserDataSyncService& service, std::string sid) {
  UserDataStore* store = co_await service.getUserDataStore();
  const std::optional<UserDataItem> item = readStoredItem(*store, OrvaneUserDataKind::marker, sid);
  // Needs both coordinates on the row itself, whereas loadMarkerRecord also passes the JSON to its
  // position reader. Data that is no JSON object comes back as an empty one.
  if (!item || item->deleted || !item->lat || !item->lng) co_return std::nullopt;
  co_return common::decodeJsonObjectOrEmpty(item->data);
}

QCoro::Task<> saveMarkerDocument(UserDataSyncService& service, std::string sid, nlohmann::json document) {
  std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto saving = service.saveUserDataItem(std::move(text), OrvaneUserDataKind::marker, sid);
  co_await std::move(saving);
  notifyMarkerChanged(sid);
}

QCoro::Task<std::string> saveNewMarker(UserDataSyncService& service, nlohmann::json document) {
  std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // No sid is passed, so the service's answer is the only source of the new one.
  auto saving = service.saveUserDataItem(std::move(text), OrvaneUserDataKind::marker);
  const UserDataItem item = co_await std::move(saving);
  notifyMarkerChanged(item.sid);
  co_return std::as_const(item.sid);
}

QCoro::Task<> deleteOwnMarker(UserDataSyncService& service, std::string sid) {
  // Has to come before the deletion, because a deleted row reads as none and its text would be
  // lost for undo.
  const std::optional<std::string> previous = co_await loadStoredMarkerJson(service, sid);
  auto deleting = service.deleteMarkerItem(sid);
  co_await std::move(deleting);
  // A marker that was already gone leaves nothing to undo.
  recordUndoableMarkerChange(sceneHistory(), service, std::nullopt, previous, SceneChangeKind::deleteMarker, sid);
  // Sent even when there was no live marker to begin with, so listeners must accept a sid they no
  // longer know.
  notifyMarkerDeleted(sid);
}

}  // namespace orvane::user_data
