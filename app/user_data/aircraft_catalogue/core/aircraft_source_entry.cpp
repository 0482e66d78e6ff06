#include "user_data/aircraft_catalogue/core/aircraft_source_entry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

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

bool isBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// A text that is not blank, or none.
std::optional<std::string> nonBlankTextOf(const nlohmann::json& object, const char* key) {
  auto text = textOf(object, key);
  if (text && isBlank(*text)) return std::nullopt;
  return text;
}

// The text members of an object member; other members are left out.
std::map<std::string, std::string> textMapOf(const nlohmann::json& object, const char* key) {
  std::map<std::string, std::string> texts;
  const nlohmann::json* value = member(object, key);
  if (value == nullptr || !value->is_object()) return texts;
  for (const auto& [name, text] : value->items()) {
    if (text.is_string()) texts.emplace(name, text.get<std::string>());
  }
  return texts;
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

std::optional<AircraftSourceEntry> readAircraftSourceEntry(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  AircraftSourceEntry entry;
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
  entry.headers = textMapOf(value, "headers");
  entry.requiresKey = isExactlyTrue(value, "requiresKey");
  entry.keyHint = nonBlankTextOf(value, "keyHint");
  entry.keyUrl = nonBlankTextOf(value, "keyUrl");
  entry.description = textMapOf(value, "description");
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

std::vector<AircraftSourceEntry> readAircraftSourceEntries(const nlohmann::json& list) {
  std::vector<AircraftSourceEntry> entries;
  if (!list.is_array()) return entries;
  for (const nlohmann::json& element : list) {
    if (auto entry = readAircraftSourceEntry(element)) entries.push_back(std::move(*entry));
  }
  return entries;
}

nlohmann::json aircraftSourceEntryToJson(const AircraftSourceEntry& entry) {
  nlohmann::json object = {
      {"sourceId", entry.sourceId},       {"name", entry.name},
      {"urlTemplate", entry.urlTemplate}, {"format", entry.format},
      {"headers", entry.headers},         {"requiresKey", entry.requiresKey},
      {"description", entry.description}, {"globalDump", entry.globalDump},
      {"viaWebview", entry.viaWebview},   {"enabled", entry.enabled},
      {"sortOrder", entry.sortOrder},
  };
  if (entry.keyHint) object["keyHint"] = *entry.keyHint;
  if (entry.keyUrl) object["keyUrl"] = *entry.keyUrl;
  if (entry.minPollSeconds) object["minPollSeconds"] = *entry.minPollSeconds;
  return object;
}

std::vector<AircraftSourceEntry> enabledCatalogueSources(std::vector<AircraftSourceEntry> entries) {
  std::erase_if(entries, [](const AircraftSourceEntry& entry) { return !entry.enabled; });
  std::stable_sort(entries.begin(), entries.end(),
                   [](const AircraftSourceEntry& a, const AircraftSourceEntry& b) { return a.sortOrder < b.sortOrder; });
  return entries;
}

}  // namespace orvane::user_data
