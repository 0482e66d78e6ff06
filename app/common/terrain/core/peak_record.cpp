#include "common/terrain/core/peak_record.h"

#include <algorithm>
#include <cmath>

namespace orvane::common::inline terrain {
namespace {

using Json = nlohmann::json;

const Json* field(const Json& map, const char* key) {
  const auto it = map.find(key);
  return it == map.end() || it->is_null() ? nullptr : &*it;
}

std::optional<std::string> textField(const Json& map, const char* key) {
  const Json* value = field(map, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw MalformedPeakRow(std::string("peak row: \"") + key + "\" is not text");
  return value->get<std::string>();
}

std::optional<double> numberField(const Json& map, const char* key) {
  const Json* value = field(map, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) throw MalformedPeakRow(std::string("peak row: \"") + key + "\" is not a number");
  const double number = value->get<double>();
  if (!std::isfinite(number)) throw MalformedPeakRow(std::string("peak row: \"") + key + "\" is not finite");
  return number;
}

}  // namespace

std::vector<std::string> peakNameLocaleKeys(std::string_view language, std::string_view script,
                                            std::string_view country) {
  std::vector<std::string> keys;
  const auto add = [&keys](std::string_view key) {
    if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.emplace_back(key);
  };
  if (language == "zh") {
    if (script == "Hant" || country == "TW" || country == "HK" || country == "MO") add("zh_Hant");
    add("zh");
  } else {
    add(language);
  }
  add("en");
  return keys;
}

std::optional<std::string> chooseLocalizedPeakName(const Json& row, const std::string& name,
                                                   const std::vector<std::string>& localeKeys) {
  if (!row.is_object()) return std::nullopt;
  if (const Json* localized = field(row, "localizedNames"); localized && localized->is_object()) {
    for (const std::string& key : localeKeys) {
      const auto it = localized->find(key);
      if (it == localized->end() || !it->is_string()) continue;
      const std::string& text = it->get_ref<const std::string&>();
      if (!text.empty() && text != name) return text;
    }
  }
  if (const std::optional<std::string> local = textField(row, "localName"); local && !local->empty() && *local != name) {
    return local;
  }
  return std::nullopt;
}

std::optional<PeakRecord> readPeakRecord(const Json& row, const std::vector<std::string>& localeKeys) {
  if (!row.is_object()) throw MalformedPeakRow("peak row: not a JSON map");
  const Json* location = field(row, "location");
  if (location && !location->is_object()) throw MalformedPeakRow("peak row: \"location\" is not a map");
  const std::optional<std::string> objectId = textField(row, "objectId");
  const std::optional<double> latitude = location ? numberField(*location, "latitude") : std::nullopt;
  const std::optional<double> longitude = location ? numberField(*location, "longitude") : std::nullopt;
  if (!objectId || !latitude || !longitude) return std::nullopt;
  PeakRecord peak;
  peak.objectId = *objectId;
  peak.name = textField(row, "name").value_or("");
  peak.latitude = *latitude;
  peak.longitude = *longitude;
  peak.elevation = numberField(row, "elevationMeters").value_or(0);
  peak.localName = chooseLocalizedPeakName(row, peak.name, localeKeys);
  peak.viewScore = numberField(row, "viewScore").value_or(0);
  return peak;
}

}  // namespace orvane::common::terrain
