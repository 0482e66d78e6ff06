#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/date_time.h"

namespace orvane::common::inline backend {

// The JSON forms of the backend's typed values. Bodies keep their key order
// on the wire, so they are ordered maps.
using BackendJson = nlohmann::ordered_json;

// {"__type": "Pointer", "className": ..., "objectId": ...}: a link to an object.
BackendJson backendPointer(const std::string& className, const std::string& objectId);
// A pointer to the user object ("_User") of that id: the "author" of a record.
BackendJson userPointer(const std::string& objectId);
// {"__type": "GeoPoint", "latitude": ..., "longitude": ...} in degrees.
BackendJson geoPointJson(double latitude, double longitude);
// {"__type": "Date", "iso": ...}: the instant in UTC as ISO 8601 text with
// fractional seconds and "Z".
BackendJson backendDate(const base::DateTime& time);
// {"__type": "File", "name": ..., "url": ...} from an upload reply: "name" is
// the reply's (null when it has none); "url" only when the reply holds a
// non-null one.
BackendJson backendFileReference(const BackendJson& uploadReply);
// {"__op": "Delete"}: clears a field on update.
BackendJson backendFieldDeletion();
// A length in metres as the backend's whole millimetres (halves away from zero).
std::int64_t backendMillimetres(double metres);
// backendMillimetres of a length, or 0 when there is none.
BackendJson metresToMillimetres(const std::optional<double>& metres);
// backendMillimetres of a length, or the field deletion when there is none.
BackendJson millimetresOrDelete(const std::optional<double>& metres);

}  // namespace orvane::common::backend
