/*
 * Sorts the ways of an Overpass answer into one small JSON body per tile, and reads such a body
 * back as footprints with heights. Both directions share the parsing, the "elements" lookup and
 * the point reading, so they agree on which ways are usable. A fault of the document as a whole
 * throws OsmBuildingAnswerError, while an unusable element is skipped and the rest goes on.
 */
#include "viewfinder/models/core/osm_building_answer.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "base/json_parse.h"

namespace orvane::viewfinder {
namespace {

using nlohmann::json;

// The result refers into `document`, which the caller must keep alive while using it.
const json& elementsOf(const json& document, const std::string& source) {
  if (!document.is_object()) throw OsmBuildingAnswerError(source, "is no JSON object");
  const auto elements = document.find("elements");
  if (elements == document.end() || !elements->is_array()) {
    throw OsmBuildingAnswerError(source, "has no \"elements\" list");
  }
  return *elements;
}

// Rewraps the JSON library's exceptions, so that callers see one error type that names the source.
json parseDocument(std::string_view text, const std::string& source) {
  try {
    return base::parseJson(text);
  } catch (const json::exception& error) {
    throw OsmBuildingAnswerError(source, std::string("is no JSON: ") + error.what());
  }
}

// The limit itself is allowed, so 90 and 180 pass. A number written as a JSON string counts as
// missing.
std::optional<double> coordinate(const json& point, const char* name, double limit) {
  const auto value = point.find(name);
  if (value == point.end() || !value->is_number()) return std::nullopt;
  const double number = value->get<double>();
  if (!std::isfinite(number) || std::abs(number) > limit) return std::nullopt;
  return number;
}

// The way's points in order, or none when the element is no way or a point
// of its geometry is unusable.
std::optional<std::vector<common::GeoPoint>> wayPoints(const json& element) {
  if (!element.is_object() || element.value("type", json()) != "way") return std::nullopt;
  const auto geometry = element.find("geometry");
  if (geometry == element.end() || !geometry->is_array() || geometry->empty()) return std::nullopt;
  std::vector<common::GeoPoint> points;
  points.reserve(geometry->size());
  for (const json& point : *geometry) {
    // One bad point rejects the whole way, since leaving out just that point would change the
    // building's shape.
    if (!point.is_object()) return std::nullopt;
    const auto latitude = coordinate(point, "lat", 90);
    const auto longitude = coordinate(point, "lon", 180);
    if (!latitude || !longitude) return std::nullopt;
    points.push_back({*latitude, *longitude});
  }
  return points;
}

// A closed ring repeats its first point at its end; the mean and the
// footprint count that point once.
void dropClosingRepeat(std::vector<common::GeoPoint>& points) {
  // Compares exactly, as a closed ring repeats the same numbers. A lone point stays, so a list
  // that was not empty never becomes empty.
  if (points.size() > 1 && points.front().latitude == points.back().latitude &&
      points.front().longitude == points.back().longitude) {
    points.pop_back();
  }
}

std::optional<std::string> textTag(const json& element, const char* name) {
  const auto tags = element.find("tags");
  if (tags == element.end() || !tags->is_object()) return std::nullopt;
  const auto value = tags->find(name);
  if (value == tags->end() || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// The leading number of a tag ("12", "12.5 m", "4"); none without one or for
// a value that is not a finite number above 0.
std::optional<double> leadingNumber(const std::string& text) {
  // std::from_chars does not skip leading spaces itself. It stops at the first character that is
  // not part of the number and ignores the rest, so "12,5" reads as 12.
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  if (error != std::errc() || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

// A "height" without a usable number falls through to the levels: "high" with 4 levels gives 4 ×
// 3.3 = 13.2 m.
double buildingHeight(const json& element) {
  if (const auto height = textTag(element, "height")) {
    if (const auto metres = leadingNumber(*height)) return *metres;
  }
  if (const auto levels = textTag(element, "building:levels")) {
    if (const auto count = leadingNumber(*levels)) return *count * kOsmMetresPerLevel;
  }
  return kOsmFallbackHeight;
}

}  // namespace

OsmBuildingAnswerError::OsmBuildingAnswerError(const std::string& source, const std::string& problem)
    : std::runtime_error(source + " " + problem) {}

std::map<std::string, std::string> splitOsmBuildingAnswer(std::string_view answer,
                                                          const std::vector<OsmBuildingTile>& tiles,
                                                          const std::string& source) {
  const json document = parseDocument(answer, source);
  const json& elements = elementsOf(document, source);
  const auto remark = document.find("remark");
  // Other remarks are let through. The lookup relies on elementsOf having checked that the
  // document is an object.
  if (remark != document.end() && remark->is_string() &&
      remark->get<std::string>().find("error") != std::string::npos) {
    throw OsmBuildingAnswerError(source, "reports an error: " + remark->get<std::string>());
  }
  std::map<std::pair<int, int>, std::string> keyOfTile;
  std::map<std::string, json> kept;
  // Starts every tile with an empty list, so that a tile without buildings still gets a body.
  for (const OsmBuildingTile& tile : tiles) {
    keyOfTile[{tile.x, tile.y}] = osmTileKey(tile);
    kept[osmTileKey(tile)] = json::array();
  }
  for (const json& element : elements) {
    auto points = wayPoints(element);
    if (!points) continue;
    // Must come before the mean: a ring with longitudes 0, 0, 1, 1 and a closing 0 would average
    // 0.4 instead of 0.5 and could land in another tile.
    dropClosingRepeat(*points);
    double latitude = 0, longitude = 0;
    for (const common::GeoPoint& point : *points) {
      latitude += point.latitude;
      longitude += point.longitude;
    }
    // The count is never zero: wayPoints refuses an empty geometry and dropClosingRepeat leaves at
    // least one point.
    latitude /= static_cast<double>(points->size());
    longitude /= static_cast<double>(points->size());
    // Rounds down as osmTilesForBox does, so the indices match west of Greenwich and south of the
    // equator too: longitude −0.01 gives column −1, where a plain cast would give 0.
    const auto tile = keyOfTile.find({static_cast<int>(std::floor(longitude / kOsmTileDegrees)),
                                      static_cast<int>(std::floor(latitude / kOsmTileDegrees))});
    if (tile == keyOfTile.end()) continue;
    // The geometry is copied as it came, closing repeat included, which is why readOsmFootprints
    // drops the repeat again.
    json way = {{"type", "way"}, {"geometry", element.at("geometry")}};
    if (const auto id = element.find("id"); id != element.end() && id->is_number_integer()) way["id"] = *id;
    json tags = json::object();
    for (const char* name : {"height", "building:levels"}) {
      if (const auto value = textTag(element, name)) tags[name] = *value;
    }
    if (!tags.empty()) way["tags"] = std::move(tags);
    kept[tile->second].push_back(std::move(way));
  }
  std::map<std::string, std::string> bodies;
  for (auto& [key, ways] : kept) bodies[key] = json{{"elements", std::move(ways)}}.dump();
  return bodies;
}

std::vector<FootprintPolygon> readOsmFootprints(std::string_view body, const std::string& source) {
  const json document = parseDocument(body, source);
  std::vector<FootprintPolygon> footprints;
  for (const json& element : elementsOf(document, source)) {
    auto points = wayPoints(element);
    if (!points) continue;
    dropClosingRepeat(*points);
    if (points->size() < 3) continue;
    footprints.push_back({.ring = std::move(*points), .height = buildingHeight(element)});
  }
  return footprints;
}

}  // namespace orvane::viewfinder
