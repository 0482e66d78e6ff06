/*
 * Writes a region set as one line of prefixed JSON. The ordered JSON type keeps keys in the order
 * they are added, so equal sets give equal text.
 */
#include "map/regions/core/kml_region_text.h"

#include <nlohmann/json.hpp>

namespace orvane::map {
namespace {

using Json = nlohmann::ordered_json;

// Longitude goes first, the reverse of the field order in GeoPoint initialisers.
Json ringJson(const std::vector<common::GeoPoint>& ring) {
  Json points = Json::array();
  for (const auto& point : ring) points.push_back(Json::array({point.longitude, point.latitude}));
  return points;
}

}  // namespace

std::string encodeKmlRegionSet(const KmlRegionSet& set) {
  Json polygons = Json::array();
  for (const MapPolygon& polygon : set.polygons) {
    Json rings = Json::array();
    // The outer ring must come first, since only its position tells it from the holes.
    rings.push_back(ringJson(polygon.outerRing));
    for (const auto& hole : polygon.holes) rings.push_back(ringJson(hole));
    Json entry = Json::object();
    entry["rings"] = std::move(rings);
    entry["stroke"] = polygon.strokeColour;
    entry["fill"] = polygon.fillColour;
    entry["width"] = polygon.strokeWidth;
    polygons.push_back(std::move(entry));
  }
  Json document = Json::object();
  document["datum"] = "WGS84";
  document["polygons"] = std::move(polygons);
  return kKmlRegionTextPrefix + document.dump();
}

}  // namespace orvane::map
