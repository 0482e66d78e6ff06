#include "common/terrain/outline_tiles.h"

#include <QString>
#include <QUrl>
#include <chrono>
#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "common/terrain/ports.h"
#include "common/backend/backend_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline terrain {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr std::chrono::milliseconds kTileRequestLimit = 30s;

// Tile key -> content; a key the backend had no row for holds an empty content.
std::map<std::string, OutlineTileContent>& tileCache() {
  static std::map<std::string, OutlineTileContent> tiles;
  return tiles;
}

std::string encoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

std::optional<std::string_view> textField(const Json& row, const char* key) {
  const auto field = row.find(key);
  if (field == row.end() || !field->is_string()) return std::nullopt;
  return std::string_view(field->get_ref<const std::string&>());
}

// Asks for the tiles not yet known and stores what the backend has for them;
// throws on any failure, storing nothing: a broken reply must not leave its
// tiles known as empty, or they would never be asked for again.
QCoro::Task<bool> fetchMissingTiles(std::vector<std::string> missing) {
  const auto reader = terrainBuildingAreasPort.get().readBuildingGeometry;
  if (!reader) throw std::runtime_error("the building geometry reader is not available");

  Json where;
  where["key"]["$in"] = missing;
  const std::string url = backendClassUrl("BuildingOutlineTile") + "?where=" + encoded(where.dump()) +
                          "&keys=key,data,landmarks&limit=" + std::to_string(missing.size());
  // Tiles are public data: only the application's own headers go with them.
  platform::HttpClient http;
  const platform::HttpResponse response = co_await http.get(url, backendAuthHeaders(), kTileRequestLimit);
  if (response.status != 200) {
    platform::logLine("[outline-tiles] the backend answered HTTP " + std::to_string(response.status));
    co_return false;
  }
  const Json body = base::parseJson<Json>(response.body);
  if (!body.is_object()) throw std::runtime_error("the tile reply is not a JSON map");

  std::map<std::string, OutlineTileContent> fetched;
  for (const auto& key : missing) fetched[key] = OutlineTileContent{};
  const auto results = body.find("results");
  if (results != body.end() && !results->is_null()) {
    if (!results->is_array()) throw std::runtime_error("the tile reply's \"results\" is not a list");
    for (const auto& row : *results) {
      if (!row.is_object()) throw std::runtime_error("a tile row is not a JSON map");
      const auto key = textField(row, "key");
      if (!key) continue;
      const auto tile = fetched.find(std::string(*key));
      if (tile == fetched.end()) continue;
      tile->second.outlines = reader(textField(row, "data")).value_or(std::vector<BuildingOutline>{});
      tile->second.landmarks = readOutlineTileLandmarks(textField(row, "landmarks"));
    }
  }
  for (auto& [key, content] : fetched) tileCache()[key] = std::move(content);
  co_return true;
}

}  // namespace

std::vector<OutlineTileLandmark> readOutlineTileLandmarks(std::optional<std::string_view> text) {
  std::vector<OutlineTileLandmark> landmarks;
  if (!text || text->empty()) return landmarks;
  const Json list = base::parseJsonOrDiscarded<Json>(*text);
  if (!list.is_array()) return landmarks;
  for (const auto& element : list) {
    if (!element.is_object()) continue;
    const auto latitude = element.find("lat");
    const auto longitude = element.find("lon");
    const auto height = element.find("h");
    if (latitude == element.end() || longitude == element.end() || height == element.end() || !latitude->is_number() ||
        !longitude->is_number() || !height->is_number()) {
      return {};
    }
    OutlineTileLandmark landmark;
    if (const auto name = element.find("n"); name != element.end() && name->is_string()) {
      landmark.name = name->get<std::string>();
    }
    landmark.latitude = latitude->get<double>();
    landmark.longitude = longitude->get<double>();
    landmark.height = height->get<double>();
    landmarks.push_back(std::move(landmark));
  }
  return landmarks;
}

QCoro::Task<std::optional<OutlineTileContent>> fetchOutlineTilesForBox(GeoBox box) {
  const std::vector<std::string> keys = outlineTileKeysForBox(box);
  std::vector<std::string> missing;
  for (const auto& key : keys) {
    if (!tileCache().contains(key)) missing.push_back(key);
  }
  if (!missing.empty()) {
    bool fetched = false;
    try {
      fetched = co_await fetchMissingTiles(std::move(missing));
    } catch (...) {
      platform::logLine("[outline-tiles] fetch failed: " + platform::describeError(std::current_exception()));
    }
    if (!fetched) co_return std::nullopt;
  }

  OutlineTileContent answer;
  for (const auto& key : keys) {
    const auto tile = tileCache().find(key);
    if (tile == tileCache().end()) continue;
    for (const auto& outline : tile->second.outlines) {
      const auto centre = polygonCentroid(placedOutlinePoints(outline));
      if (centre && box.contains(GeoPoint{(*centre)[0], (*centre)[1]})) answer.outlines.push_back(outline);
    }
    for (const auto& landmark : tile->second.landmarks) {
      if (box.contains(GeoPoint{landmark.latitude, landmark.longitude})) answer.landmarks.push_back(landmark);
    }
  }
  co_return answer;
}

}  // namespace orvane::common::terrain
