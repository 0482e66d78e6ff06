#include "aerospace/aircraft/core/aircraft_source_config.h"

#include <array>
#include <utility>

#include "base/json_parse.h"

namespace orvane::aerospace {
namespace {

constexpr std::array<std::pair<std::string_view, AirplaneUserSourceType>, 5> kTypeNames{{
    {"custom", AirplaneUserSourceType::custom},
    {"receiver", AirplaneUserSourceType::receiver},
    {"tcpSbs", AirplaneUserSourceType::tcpSbs},
    {"usbRtlSdr", AirplaneUserSourceType::usbRtlSdr},
    {"catalog", AirplaneUserSourceType::catalog},
}};

std::optional<std::string> text(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<double> coordinate(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_number()) {
    throw AircraftSourceConfigError(std::string("aircraft source \"") + key + "\" is not a number: " + found->dump());
  }
  return found->get<double>();
}

}  // namespace

std::optional<AirplaneUserSourceType> airplaneUserSourceTypeNamed(std::string_view name) {
  for (const auto& [text, type] : kTypeNames) {
    if (text == name) return type;
  }
  return std::nullopt;
}

std::optional<AircraftSourceConfig> readAircraftSourceConfig(const nlohmann::json& element) {
  if (!element.is_object()) return std::nullopt;
  std::optional<std::string> id = text(element, "id");
  std::optional<std::string> name = text(element, "name");
  const std::optional<std::string> typeName = text(element, "type");
  std::optional<std::string> url = text(element, "url");
  if (!id || !name || !typeName || !url) return std::nullopt;
  const std::optional<AirplaneUserSourceType> type = airplaneUserSourceTypeNamed(*typeName);
  if (!type) return std::nullopt;
  std::optional<std::string> catalogId = text(element, "catalogId");
  if (*type == AirplaneUserSourceType::catalog && (!catalogId || catalogId->empty())) return std::nullopt;
  return AircraftSourceConfig{.id = std::move(*id),
                              .name = std::move(*name),
                              .type = *type,
                              .url = std::move(*url),
                              .latitude = coordinate(element, "latitude"),
                              .longitude = coordinate(element, "longitude"),
                              .catalogId = std::move(catalogId),
                              .apiKey = text(element, "apiKey")};
}

std::vector<AircraftSourceConfig> readUserAircraftSourceList(std::optional<std::string_view> stored) {
  if (!stored || stored->empty()) return {};
  const nlohmann::json document = base::parseJsonOrDiscarded(*stored);
  if (document.is_discarded() || !document.is_array()) return {};
  std::vector<AircraftSourceConfig> sources;
  try {
    for (const nlohmann::json& element : document) {
      if (std::optional<AircraftSourceConfig> source = readAircraftSourceConfig(element)) {
        sources.push_back(std::move(*source));
      }
    }
  } catch (const AircraftSourceConfigError&) {
    return {};
  }
  return sources;
}

nlohmann::ordered_json aircraftSourceToJson(const AircraftSourceConfig& source) {
  std::string_view typeName;
  for (const auto& [text, type] : kTypeNames) {
    if (type == source.type) typeName = text;
  }
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["id"] = source.id;
  json["name"] = source.name;
  json["type"] = typeName;
  json["url"] = source.url;
  if (source.latitude) json["latitude"] = *source.latitude;
  if (source.longitude) json["longitude"] = *source.longitude;
  if (source.catalogId) json["catalogId"] = *source.catalogId;
  if (source.apiKey) json["apiKey"] = *source.apiKey;
  return json;
}

nlohmann::ordered_json aircraftSourceListJson(const std::vector<AircraftSourceConfig>& sources) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const AircraftSourceConfig& source : sources) list.push_back(aircraftSourceToJson(source));
  return list;
}

std::string aircraftSourceListText(const std::vector<AircraftSourceConfig>& sources) {
  return aircraftSourceListJson(sources).dump();
}

}  // namespace orvane::aerospace
