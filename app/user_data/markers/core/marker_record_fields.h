#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace orvane::user_data {

// Readers of marker records kept as JSON maps. Records come from the store,
// from other editions of the app, from shared plans and from the backend,
// and some fields changed their names and units over time, so each reader
// accepts the older forms too.

// Marker data that decodes but is not a JSON object.
class MarkerDataFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A boolean as it is; a number when not 0; a text (trimmed, any case) "true",
// "1", "yes", "y" or "false", "0", "no", "n"; none for anything else.
std::optional<bool> parseLenientBool(const nlohmann::json& value);

// The three display flags of a marker, each read from its key, else from the
// key older editions wrote ("showMarker", "showName", "showGround"), else false.
bool markerShowInViewfinder(const nlohmann::json& marker);
bool markerShowNameInViewfinder(const nlohmann::json& marker);
bool markerShowGroundContour(const nlohmann::json& marker);

// A copy of the marker with the three flags written under their keys; a true
// flag is also written under its older key (for older editions), a false one
// removes the older key.
nlohmann::json normalizeMarkerDisplayFlags(const nlohmann::json& marker);

// A marker size in metres: a number is millimetres; a text is its first
// number with its unit ("ft", "feet" or "'", "mm", "cm", "km", "m", looked
// for in that order; none of them is millimetres). None for 0, for text
// without a number, and for any other kind of value.
std::optional<double> legacyLengthMetres(const nlohmann::json& value);

// Writes the metres parsed from `value` under `key` of the map, or removes
// the key when nothing parses.
void putDimension(nlohmann::json& map, const std::string& key, const nlohmann::json& value);

// The marker data text as a map. Throws nlohmann::json::parse_error when the
// text is not JSON (base::parseJson: also when it nests too deep or holds a
// number beyond a double) and MarkerDataFormatError when it is not an object.
nlohmann::json parseMarkerDataObject(const std::string& text);

// Renames the pictures of a marker's shots in place: each shot's "pictures"
// entries by the table (an entry without one stays, empty names are dropped),
// and its "cover" when the table renames it. Nothing when `shots` is not a
// list or the table is empty.
void renameShotPictures(nlohmann::json& shots, const std::map<std::string, std::string>& renames);

}  // namespace orvane::user_data
