#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "user_data/markers/core/marker_record.h"

namespace orvane::user_data {

// The marker JSON form: the stored text of a marker item, the marker entries
// of plan documents and the copies on the marker clipboard. Reading is
// lenient and never fails: values of the wrong type count as missing and
// unknown keys are kept in `extra` and written back first. Booleans are
// written only when true, except the three viewfinder switches.

// The record as a JSON object, keys in the stored order. Does not change the
// record. Lengths metres; "lat"/"lng" in the display datum (GCJ-02 inside
// mainland China), "latW"/"lngW" WGS-84, 6 decimals.
nlohmann::ordered_json markerToJson(const MarkerRecord& record);

// The record of a marker object standing at `position` (WGS-84; the position
// keys of the object are not read).
MarkerRecord markerFromJson(const nlohmann::ordered_json& json, const common::GeoPoint& position,
                            std::optional<std::string> sid = std::nullopt);

nlohmann::ordered_json markerShotToJson(const MarkerShot& shot);
MarkerShot markerShotFromJson(const nlohmann::ordered_json& json);

// The explicit purpose, else the one its icon and model give.
MarkerPlacePurpose effectivePlacePurpose(const MarkerRecord& record);
// Whether a marker like this one is drawn in the viewfinder unless the user says otherwise.
bool defaultShowInViewfinder(const MarkerRecord& record);
// Whether a model text names KML geometry (a line beginning "kml_" after its
// leading white space); false for none.
bool isKmlModelReference(const std::optional<std::string>& model);

// A copy of an outside marker (an import) with the current keys filled from
// the legacy and external ones, lengths turned from millimetres to metres.
nlohmann::ordered_json normalizeMarkerJson(const nlohmann::ordered_json& json);

// Duplicate keys: the marker JSON without its four position keys, objects
// with sorted keys, compact, after the WGS-84 position. The content key (KML
// placemark import) stores the derived purpose when there is none and prints
// 6 decimals; the import key (marker-file import) leaves the record as it is
// and prints 5.
std::string markerContentKey(MarkerRecord& record);
std::string markerImportKey(const MarkerRecord& record);

}  // namespace orvane::user_data
