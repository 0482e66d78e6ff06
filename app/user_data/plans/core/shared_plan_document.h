#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/geo/geo_point.h"

namespace orvane::user_data {

// The shared plan document (".ruv"): the plan JSON's "map", "tools" and
// "ephemeris" with the markers of the shot appended to "map"."markers", their
// photos and model texture embedded as embedded file texts. The parts of it
// that need no files or store.

inline constexpr const char* kSharedPlanDocumentExtension = ".ruv";

// The truth of a loose marker value: a boolean, a number (true unless 0), or a
// text that is "true", "1", "yes" or "y" (true) or "false", "0", "no" or "n"
// (false) after trimming and lower-casing; none for anything else, so that
// the caller consults the next key.
std::optional<bool> readsTrue(const nlohmann::json& value);

// A length in metres as the document writes it: no decimals for a whole
// number, else two, followed by " m" ("12 m", "2.50 m").
std::string documentLengthText(double metres);

// The document without its markers: "map" and "tools" (empty objects when
// missing or not objects), "pointLocked" set true when "tools" has "lat1" and
// "secondPointLocked" when it has "lat2", and "ephemeris" when it is an object.
// Empty when `plan` is not an object or is an empty one.
nlohmann::ordered_json sharedPlanDocumentShell(const nlohmann::ordered_json& plan);

// The camera point of a plan's "tools" ("lat1W"/"lng1W" when both are numbers
// and not both 0, else "lat1"/"lng1" taken as the display datum) and the scene
// point (the same of "lat2..."); WGS-84, none when neither pair reads.
std::optional<common::GeoPoint> documentCameraPoint(const nlohmann::ordered_json& tools);
std::optional<common::GeoPoint> documentScenePoint(const nlohmann::ordered_json& tools);

// One stored marker as its document entry is made from it.
struct DocumentMarkerSource {
  nlohmann::json data = nlohmann::json::object();  // the marker JSON (an object)
  std::optional<std::string> rowTitle;             // the row's title column
  std::optional<int> rowIcon;                      // the row's icon column
  common::GeoPoint position{0, 0};                 // WGS-84; (0, 0) when none is known
};

// The entry of one marker, keys in the document's order, before its files are
// embedded: "pictures" holds the marker's picture references joined by "\n".
nlohmann::ordered_json documentMarkerFields(const DocumentMarkerSource& source);

}  // namespace orvane::user_data
