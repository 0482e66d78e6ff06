/*
 * Reads marker values held as JSON maps, whose keys, types and units vary, and rewrites them in
 * one form. Flags go through a lenient boolean reader that tries the current key and then the
 * older one, and lengths go through a text parser that yields metres. Values that can't be read
 * mostly become none, false or a removed key. Parsing a whole marker text is the exception: it
 * throws when the text doesn't give an object.
 */
#include "user_data/markers/core/marker_record_fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string_view>

#include "base/json_parse.h"

namespace orvane::user_data {
namespace {

std::string trimmedLower(std::string_view text) {
  // The character functions need an unsigned char value, because a negative char, such as a UTF-8
  // byte where char is signed, is undefined behaviour for them.
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && isSpace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The flag under `key`, else under the older `legacyKey`, else false.
bool displayFlag(const nlohmann::json& marker, const char* key, const char* legacyKey) {
  if (!marker.is_object()) return false;
  for (const char* name : {key, legacyKey}) {
    const auto found = marker.find(name);
    if (found == marker.end()) continue;
    // A readable value ends the search, so false under the current key beats true under the older
    // one. An unreadable one, such as "maybe", falls through to the older key.
    if (const std::optional<bool> flag = parseLenientBool(*found)) return *flag;
  }
  return false;
}

struct DisplayFlag {
  const char* key;
  const char* legacyKey;
};
// The three single-flag readers pick their entry by index, so the order here must match theirs.
constexpr DisplayFlag kDisplayFlags[] = {
    {"showInViewfinder", "showMarker"},
    {"showNameInViewfinder", "showName"},
    {"showGroundContour", "showGround"},
};

// The unit factor of a dimension text: the first unit found, in the order
// older editions were read; millimetres without one.
double unitFactor(const std::string& text) {
  if (text.find("ft") != std::string::npos || text.find("feet") != std::string::npos ||
      text.find('\'') != std::string::npos) {
    return 0.3048;
  }
  // The bare "m" has to be tested last, as it also occurs in "mm", "cm" and "km". For example "25
  // cm" gives 0.01 and so 0.25 metres.
  if (text.find("mm") != std::string::npos) return 0.001;
  if (text.find("cm") != std::string::npos) return 0.01;
  if (text.find("km") != std::string::npos) return 1000;
  if (text.find('m') != std::string::npos) return 1;
  return 0.001;
}

}  // namespace

std::optional<bool> parseLenientBool(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (!value.is_string()) return std::nullopt;
  const std::string text = trimmedLower(value.get_ref<const std::string&>());
  if (text == "true" || text == "1" || text == "yes" || text == "y") return true;
  if (text == "false" || text == "0" || text == "no" || text == "n") return false;
  return std::nullopt;
}

bool markerShowInViewfinder(const nlohmann::json& marker) {
  return displayFlag(marker, kDisplayFlags[0].key, kDisplayFlags[0].legacyKey);
}

bool markerShowNameInViewfinder(const nlohmann::json& marker) {
  return displayFlag(marker, kDisplayFlags[1].key, kDisplayFlags[1].legacyKey);
}

bool markerShowGroundContour(const nlohmann::json& marker) {
  return displayFlag(marker, kDisplayFlags[2].key, kDisplayFlags[2].legacyKey);
}

nlohmann::json normalizeMarkerDisplayFlags(const nlohmann::json& marker) {
  // A marker that isn't an object yields an object holding just the three flags, all false.
  nlohmann::json out = marker.is_object() ? marker : nlohmann::json::object();
  for (const DisplayFlag& flag : kDisplayFlags) {
    const bool on = displayFlag(marker, flag.key, flag.legacyKey);
    out[flag.key] = on;
    if (on) {
      out[flag.legacyKey] = true;
    } else {
      out.erase(flag.legacyKey);
    }
  }
  return out;
}

std::optional<double> legacyLengthMetres(const nlohmann::json& value) {
  std::optional<double> metres;
  if (value.is_number()) {
    // Bare numbers are millimetres, so 1500 becomes 1.5.
    metres = value.get<double>() / 1000;
  } else if (value.is_string()) {
    const std::string text = trimmedLower(value.get_ref<const std::string&>());
    // Takes the first number anywhere in the text, with an optional sign and leading digits, so
    // ".5 m" reads as 0.5. The pattern is static to be compiled once.
    static const std::regex number(R"([-+]?\d*\.?\d+)");
    std::smatch match;
    if (!std::regex_search(text, match, number)) return std::nullopt;
    const std::string digits = match.str();
    char* end = nullptr;
    const double parsed = std::strtod(digits.c_str(), &end);
    // strtod follows the C locale's decimal sign and may stop early; a partly read number is
    // refused instead of being cut short. A digit run too large for a double comes back infinite
    // and is refused too.
    if (end != digits.c_str() + digits.size() || !std::isfinite(parsed)) return std::nullopt;
    metres = parsed * unitFactor(text);
  }
  if (!metres || *metres == 0) return std::nullopt;
  return metres;
}

void putDimension(nlohmann::json& map, const std::string& key, const nlohmann::json& value) {
  // The value is fully read before the map changes, so it may be the very entry being replaced. A
  // null map turns into an object on writing.
  if (const std::optional<double> metres = legacyLengthMetres(value)) {
    map[key] = *metres;
  } else if (map.is_object()) {
    // Erasing by key throws on anything but an object, hence the check above.
    map.erase(key);
  }
}

nlohmann::json parseMarkerDataObject(const std::string& text) {
  nlohmann::json decoded = base::parseJson(text);
  if (!decoded.is_object()) throw MarkerDataFormatError("Marker data is not a JSON object");
  return decoded;
}

void renameShotPictures(nlohmann::json& shots, const std::map<std::string, std::string>& renames) {
  if (!shots.is_array() || renames.empty()) return;
  for (nlohmann::json& shot : shots) {
    if (!shot.is_object()) continue;
    const auto pictures = shot.find("pictures");
    if (pictures == shot.end() || !pictures->is_array()) continue;
    nlohmann::json renamed = nlohmann::json::array();
    for (const nlohmann::json& entry : *pictures) {
      // Entries that aren't strings are matched by their JSON text, so 12 is looked up as "12",
      // and null counts as an empty name.
      std::string name = entry.is_string() ? entry.get<std::string>() : entry.is_null() ? "" : entry.dump();
      // Each name is looked up once, so a table with a to b and b to a swaps the two. A name
      // mapped to empty text drops out of the list.
      if (const auto to = renames.find(name); to != renames.end()) name = to->second;
      if (!name.empty()) renamed.push_back(name);
    }
    *pictures = std::move(renamed);
    const auto cover = shot.find("cover");
    if (cover == shot.end() || !cover->is_string()) continue;
    if (const auto to = renames.find(cover->get<std::string>()); to != renames.end()) *cover = to->second;
  }
}

}  // namespace orvane::user_data
