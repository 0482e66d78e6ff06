/*
 * Turns downloaded text into aurora points in two steps: decodeAuroraDocument makes JSON of it,
 * and parseOvationGrid picks the points out.
 */
#include "weather/night_sky/core/aurora_grid.h"

#include "base/json_parse.h"

namespace orvane::weather {

std::optional<AuroraGrid> parseOvationGrid(const nlohmann::json& document) {
  if (!document.is_object()) return std::nullopt;
  const auto coordinates = document.find("coordinates");
  if (coordinates == document.end() || !coordinates->is_array()) return std::nullopt;
  AuroraGrid grid;
  grid.reserve(coordinates->size());
  for (const nlohmann::json& element : *coordinates) {
    // The size is checked first because the indexing below does no bounds check of its own.
    if (!element.is_array() || element.size() < 3) continue;
    if (!element[0].is_number() || !element[1].is_number() || !element[2].is_number()) continue;
    grid.push_back({element[0].get<double>(), element[1].get<double>(), element[2].get<double>()});
  }
  // An array without usable elements gives an empty grid, which callers still treat as a result.
  return grid;
}

nlohmann::json decodeAuroraDocument(std::string_view text, std::string_view source) {
  try {
    return base::parseJson(text);
  } catch (const nlohmann::json::exception& error) {
    throw AuroraDocumentError("aurora data from " + std::string(source) + " is not JSON: " + error.what());
  }
}

}  // namespace orvane::weather
