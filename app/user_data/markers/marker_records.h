#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace orvane::user_data {

class UserDataSyncService;

// The user's markers as their JSON documents, read from and written to the
// sync service's store.

// The document of the live marker of the sid; none when there is no such
// marker or it has no position. A stored text that is no JSON object reads
// as an empty document.
QCoro::Task<std::optional<nlohmann::json>> loadMarkerBySid(UserDataSyncService& service, std::string sid);

// Stores the document as the marker's item (a local change for the next
// sync) and tells the marker listeners that it changed.
QCoro::Task<> saveMarker(UserDataSyncService& service, std::string sid, nlohmann::json document);

// Stores the document as a new marker (a new sid, a local change for the
// next sync), tells the marker listeners, and answers the sid.
QCoro::Task<std::string> saveNewMarker(UserDataSyncService& service, nlohmann::json document);

// Deletes the user's marker of the sid (a local change for the next sync)
// and tells the marker listeners that it is gone.
QCoro::Task<> deleteOwnMarker(UserDataSyncService& service, std::string sid);

}  // namespace orvane::user_data
