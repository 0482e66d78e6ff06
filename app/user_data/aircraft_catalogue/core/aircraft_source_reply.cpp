#include "user_data/aircraft_catalogue/core/aircraft_source_reply.h"

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::user_data {

namespace {

nlohmann::json decode(std::string_view text, std::string_view source) {
  try {
    return base::parseJson(text);
  } catch (const nlohmann::json::exception& error) {
    throw AircraftCatalogueFormatError(AircraftCatalogueFormatKind::notJson,
                                       std::string(source) + ": not JSON: " + error.what());
  }
}

}  // namespace

std::vector<AircraftSourceCatalogEntry> readAircraftSourceReply(std::string_view body, std::string_view source) {
  const nlohmann::json reply = decode(body, source);
  if (!reply.is_object()) {
    throw AircraftCatalogueFormatError(AircraftCatalogueFormatKind::notObject,
                                       std::string(source) + ": the reply is not an object");
  }
  const auto results = reply.find("results");
  if (results == reply.end() || !results->is_array()) {
    throw AircraftCatalogueFormatError(AircraftCatalogueFormatKind::noResultsList,
                                       std::string(source) + ": \"results\" is not a list");
  }
  return readCatalogEntries(*results);
}

std::vector<AircraftSourceCatalogEntry> readAircraftSourceCache(std::string_view text, std::string_view source) {
  const nlohmann::json list = decode(text, source);
  if (!list.is_array()) {
    throw AircraftCatalogueFormatError(AircraftCatalogueFormatKind::notList,
                                       std::string(source) + ": not a list");
  }
  return readCatalogEntries(list);
}

std::string aircraftSourceCacheText(const std::vector<AircraftSourceCatalogEntry>& entries) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const AircraftSourceCatalogEntry& entry : entries) list.push_back(catalogEntryToJson(entry));
  return list.dump();
}

}  // namespace orvane::user_data
