#include "user_data/aircraft_catalogue/core/aircraft_source_catalog_entry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/text_trim.h"

namespace orvane::user_data {

namespace {

const nlohmann::json* member(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> textOf(const nlohmann::json& object, const char* key) {
  const nlohmann::json* value = member(object, key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

bool isExactlyTrue(const nlohmann::json& object, const char* key) {
  const nlohmann::json* value = member(object, key);
  return value != nullptr && value->is_boolean() && value->get<bool>();
}

}  // namespace

std::optional<std::string> readTrimmedText(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string_view text = base::trimmedText(value.get_ref<const std::string&>());
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

std::map<std::string, std::string> readTextMap(const nlohmann::json& value) {
  std::map<std::string, std::string> texts;
  if (!value.is_object()) return texts;
  for (const auto& [name, text] : value.items()) {
    if (text.is_string()) texts.emplace(name, text.get<std::string>());
  }
  return texts;
}

namespace {

const nlohmann::json& memberOrNull(const nlohmann::json& object, const char* key) {
  static const nlohmann::json absent;
  const nlohmann::json* value = member(object, key);
  return value == nullptr ? absent : *value;
}

// The integer part of a number member, limited to 64 bits; none when it is
// not a number.
std::optional<std::int64_t> integerPartOf(const nlohmann::json& object, const char* key) {
  const nlohmann::json* value = member(object, key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  if (value->is_number_integer()) {
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
      return std::numeric_limits<std::int64_t>::max();
    }
    return value->get<std::int64_t>();
  }
  const double real = std::trunc(value->get<double>());
  constexpr double kLimit = 9.2e18;  // inside the 64-bit range
  return static_cast<std::int64_t>(std::fmax(-kLimit, std::fmin(kLimit, real)));
}

bool isKnownFeedFormat(std::string_view format) { return format == "adsb" || format == "aeroapi"; }

}  // namespace

std::optional<AircraftSourceCatalogEntry> catalogEntryFromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  AircraftSourceCatalogEntry entry;
  const auto sourceId = textOf(value, "sourceId");
  const auto urlTemplate = textOf(value, "urlTemplate");
  if (!sourceId || sourceId->empty() || !urlTemplate || urlTemplate->empty()) return std::nullopt;
  entry.sourceId = *sourceId;
  entry.urlTemplate = *urlTemplate;
  if (const nlohmann::json* format = member(value, "format")) {
    if (!format->is_string() || !isKnownFeedFormat(format->get<std::string>())) return std::nullopt;
    entry.format = format->get<std::string>();
  }
  const auto name = textOf(value, "name");
  entry.name = name && !name->empty() ? *name : entry.sourceId;
  entry.headers = readTextMap(memberOrNull(value, "headers"));
  entry.requiresKey = isExactlyTrue(value, "requiresKey");
  entry.keyHint = readTrimmedText(memberOrNull(value, "keyHint"));
  entry.keyUrl = readTrimmedText(memberOrNull(value, "keyUrl"));
  entry.description = readTextMap(memberOrNull(value, "description"));
  if (const auto minPoll = integerPartOf(value, "minPollSeconds"); minPoll && *minPoll > 0) {
    entry.minPollSeconds = minPoll;
  }
  entry.globalDump = isExactlyTrue(value, "globalDump");
  entry.viaWebview = isExactlyTrue(value, "viaWebview");
  const nlohmann::json* enabled = member(value, "enabled");
  entry.enabled = !(enabled != nullptr && enabled->is_boolean() && !enabled->get<bool>());
  entry.sortOrder = integerPartOf(value, "sortOrder").value_or(0);
  return entry;
}

std::vector<AircraftSourceCatalogEntry> readCatalogEntries(const nlohmann::json& list) {
  std::vector<AircraftSourceCatalogEntry> entries;
  if (!list.is_array()) return entries;
  for (const nlohmann::json& element : list) {
    if (auto entry = catalogEntryFromJson(element)) entries.push_back(std::move(*entry));
  }
  return entries;
}

nlohmann::ordered_json catalogEntryToJson(const AircraftSourceCatalogEntry& entry) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  object["sourceId"] = entry.sourceId;
  object["name"] = entry.name;
  object["enabled"] = entry.enabled;
  object["sortOrder"] = entry.sortOrder;
  object["urlTemplate"] = entry.urlTemplate;
  object["headers"] = entry.headers;
  object["format"] = entry.format;
  object["requiresKey"] = entry.requiresKey;
  if (entry.keyHint) object["keyHint"] = *entry.keyHint;
  if (entry.keyUrl) object["keyUrl"] = *entry.keyUrl;
  object["description"] = entry.description;
  if (entry.minPollSeconds) object["minPollSeconds"] = *entry.minPollSeconds;
  object["globalDump"] = entry.globalDump;
  object["viaWebview"] = entry.viaWebview;
  return object;
}

std::vector<AircraftSourceCatalogEntry> enabledCatalogueSources(std::vector<AircraftSourceCatalogEntry> entries) {
  std::erase_if(entries, [](const AircraftSourceCatalogEntry& entry) { return !entry.enabled; });
  std::stable_sort(entries.begin(), entries.end(),
                   [](const AircraftSourceCatalogEntry& a, const AircraftSourceCatalogEntry& b) { return a.sortOrder < b.sortOrder; });
  return entries;
}

}  // namespace orvane::user_data
