#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "user_data/markers/core/marker_record.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

class UserDataSyncService;

// The user's markers as stored items of the sync service's store.

// The stored JSON text of the marker item of the sid; none when there is no
// such item or it is deleted. Store failures pass through.
QCoro::Task<std::optional<std::string>> loadStoredMarkerJson(UserDataSyncService& service, std::string sid);

// The record of the live marker of the sid, at its stored position; none when
// there is no such marker or it has no readable position.
QCoro::Task<std::optional<MarkerRecord>> loadMarkerRecord(UserDataSyncService& service, std::string sid);

// Saves the record as its marker item (a new item when it has no sid yet),
// sequence number the current time in whole milliseconds; stores the derived
// place purpose first when it has none, takes the new sid, records an
// undoable addMarker or editMarker step when the text changed, and announces
// the change. Store failures pass through; a number that is not finite
// fails with std::domain_error before anything is stored.
QCoro::Task<UserDataItem> saveMarker(UserDataSyncService& service, MarkerRecord& record);

// The document of the live marker of the sid (the bulk editor edits the
// documents as they are); none when there is no such marker or it has no
// position. A stored text that is no JSON object reads as an empty document.
QCoro::Task<std::optional<nlohmann::json>> loadMarkerBySid(UserDataSyncService& service, std::string sid);

// Stores the document as the marker's item (a local change for the next
// sync) and tells the marker listeners that it changed.
QCoro::Task<> saveMarkerDocument(UserDataSyncService& service, std::string sid, nlohmann::json document);

// Stores the document as a new marker (a new sid, a local change for the
// next sync), tells the marker listeners, and answers the sid.
QCoro::Task<std::string> saveNewMarker(UserDataSyncService& service, nlohmann::json document);

// Deletes the user's marker of the sid (a local change for the next sync),
// records the deletion as an undoable step of the scene history and tells the
// marker listeners that it is gone.
QCoro::Task<> deleteOwnMarker(UserDataSyncService& service, std::string sid);

}  // namespace orvane::user_data
