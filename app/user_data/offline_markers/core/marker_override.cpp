/*
 * Converts marker overrides to and from JSON in a form with long keys and a compact one with short
 * keys. Both share one reader and one writer that take the key set as a parameter, so a new field
 * needs a member in Keys, an entry in both tables and a line in each of the two functions. Unset
 * fields are left out when writing, and values of the wrong kind are passed over when reading,
 * except for photo names, where a non-text entry throws.
 */
#include "user_data/offline_markers/core/marker_override.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "base/json_parse.h"
#include "base/text_trim.h"

namespace orvane::user_data {
namespace {

// The two key sets of the forms, in writing order.
struct Keys {
  // The tables below fill these members by position and they all have the same type, so a changed
  // order must be carried into both tables; the compiler would not notice a swap.
  const char* latitude;
  const char* longitude;
  const char* bottomElevationMeters;
  const char* widthMeters;
  const char* heightMeters;
  const char* rotationDegrees;
  const char* fromSeaLevel;
  const char* hidden;
  const char* photoNames;
  const char* planFileName;
  const char* planJson;
};

constexpr Keys kLongKeys{"latitude",     "longitude",    "bottomElevationMeters", "widthMeters",
                         "heightMeters", "rotationDegrees", "fromSeaLevel",      "hidden",
                         "photoNames",   "planFileName", "planJson"};
constexpr Keys kCompactKeys{"la", "ln", "b", "w", "h", "r", "sl", "x", "p", "pf", "pj"};

// A number, or a text holding one after trimming; none for anything else.
std::optional<double> number(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  double value = 0;
  if (found->is_number()) {
    value = found->get<double>();
  } else if (found->is_string()) {
    const std::string_view text = base::trimmedText(found->get_ref<const std::string&>());
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: " 12.5 " gives 12.5, but "12.5 m" gives none because
    // parsing stops early. "1e999" is out of range and gives none too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // from_chars also accepts "inf" and "nan", which JSON numbers cannot express; they are dropped
  // here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// A text trimmed; none when empty or not a text.
std::optional<std::string> text(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  const std::string_view trimmed = base::trimmedText(found->get_ref<const std::string&>());
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

// Anything but an object gives an override with nothing set.
MarkerOverride readOverride(const nlohmann::json& object, const Keys& keys) {
  MarkerOverride out;
  if (!object.is_object()) return out;
  out.latitude = number(object, keys.latitude);
  out.longitude = number(object, keys.longitude);
  out.bottomElevationMeters = number(object, keys.bottomElevationMeters);
  out.widthMeters = number(object, keys.widthMeters);
  out.heightMeters = number(object, keys.heightMeters);
  out.rotationDegrees = number(object, keys.rotationDegrees);
  if (const auto found = object.find(keys.fromSeaLevel); found != object.end() && found->is_boolean()) {
    out.fromSeaLevel = found->get<bool>();
  }
  // Only the JSON value true hides the marker; 1 or "true" compares unequal and gives false.
  if (const auto found = object.find(keys.hidden); found != object.end()) out.hidden = *found == true;
  if (const auto found = object.find(keys.photoNames); found != object.end() && found->is_array()) {
    for (const nlohmann::json& name : *found) {
      // One such entry fails the whole read. The compact reader turns the exception into none,
      // while the table reader lets it through to its caller.
      if (!name.is_string()) throw std::invalid_argument(std::string("marker override: \"") + keys.photoNames +
                                                         "\" holds a value that is not a text");
      // Blank names are dropped; the others keep their spaces, being file names.
      if (!base::trimmedText(name.get_ref<const std::string&>()).empty()) {
        out.photoNames.push_back(name.get<std::string>());
      }
    }
  }
  out.planFileName = text(object, keys.planFileName);
  out.planJson = text(object, keys.planJson);
  return out;
}

void writeOverride(nlohmann::ordered_json& out, const MarkerOverride& override, const Keys& keys) {
  const auto put = [&out](const char* key, const std::optional<double>& value) {
    // Tests whether a value is set, not whether it is nonzero, so a latitude of 0 is written. The
    // same holds for a `fromSeaLevel` of false.
    if (value) out[key] = *value;
  };
  put(keys.latitude, override.latitude);
  put(keys.longitude, override.longitude);
  put(keys.bottomElevationMeters, override.bottomElevationMeters);
  put(keys.widthMeters, override.widthMeters);
  put(keys.heightMeters, override.heightMeters);
  put(keys.rotationDegrees, override.rotationDegrees);
  if (override.fromSeaLevel) out[keys.fromSeaLevel] = *override.fromSeaLevel;
  if (override.hidden) out[keys.hidden] = true;
  if (!override.photoNames.empty()) out[keys.photoNames] = override.photoNames;
  if (override.planFileName && !override.planFileName->empty()) out[keys.planFileName] = *override.planFileName;
  if (override.planJson && !override.planJson->empty()) out[keys.planJson] = *override.planJson;
}

}  // namespace

bool MarkerOverride::changesPlacement() const {
  // These tests are for presence too: a rotation set to 0 counts as a change.
  return latitude || longitude || bottomElevationMeters || widthMeters || heightMeters || rotationDegrees ||
         fromSeaLevel;
}

// One photo is enough, but a plan counts only with both its file name and its content. A lone file
// name is still written to JSON without counting here.
bool hasOverrideAttachments(const MarkerOverride& override) {
  return !override.photoNames.empty() || (override.planFileName && !override.planFileName->empty() &&
                                          override.planJson && !override.planJson->empty());
}

bool hasOverrideContent(const MarkerOverride& override) {
  return override.hidden || override.changesPlacement() || hasOverrideAttachments(override);
}

nlohmann::ordered_json markerOverrideToJson(const MarkerOverride& override) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  writeOverride(out, override, kLongKeys);
  return out;
}

nlohmann::ordered_json markerOverrideToCompactJson(const MarkerOverride& override) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // Set first, and ordered_json keeps insertion order, so it leads the text. The reader does not
  // look at it.
  out["v"] = 1;
  writeOverride(out, override, kCompactKeys);
  return out;
}

MarkerOverride markerOverrideFromJson(const nlohmann::json& object) { return readOverride(object, kLongKeys); }

// Gives none for malformed JSON, for a value that is no object and for a photo name that is not a
// text.
std::optional<MarkerOverride> markerOverrideFromCompactJson(std::string_view text) {
  try {
    const nlohmann::json decoded = base::parseJson(text);
    if (!decoded.is_object()) return std::nullopt;
    return readOverride(decoded, kCompactKeys);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

std::string markerOverridesToJsonText(const std::map<std::string, MarkerOverride>& table) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [id, override] : table) out[id] = markerOverrideToJson(override);
  // dump() throws when a text is not valid UTF-8.
  return out.dump();
}

// Errors reach the caller here, unlike in the compact reader, so a broken table is not mistaken
// for an empty one.
std::map<std::string, MarkerOverride> markerOverridesFromJsonText(std::string_view text) {
  const nlohmann::json decoded = base::parseJson(text);
  if (!decoded.is_object()) throw std::invalid_argument("marker overrides are not a JSON object");
  std::map<std::string, MarkerOverride> table;
  for (const auto& [id, value] : decoded.items()) {
    // An entry that is no object is skipped and the rest are kept; an empty object still gets its
    // place in the table.
    if (value.is_object()) table.emplace(id, markerOverrideFromJson(value));
  }
  return table;
}

}  // namespace orvane::user_data
