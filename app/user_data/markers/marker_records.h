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

}  // namespace orvane::user_data
