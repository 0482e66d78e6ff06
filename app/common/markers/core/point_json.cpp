/*
 * Writes a point in two datums and reads it back, preferring the WGS-84 pair, so that a point
 * written here returns without a datum conversion and differs only by the rounding to 6 decimals,
 * roughly 0.1 m.
 */
#include "common/markers/core/point_json.h"

#include "base/number_text.h"
#include "common/geo/map_datum.h"

namespace orvane::common::inline markers {
namespace {

// Gives both numbers or nothing; a coordinate stored as text counts as absent, which lets the
// caller try the next pair.
std::optional<GeoPoint> numberPair(const nlohmann::json& json, const char* latKey, const char* lngKey) {
  const auto lat = json.find(latKey);
  const auto lng = json.find(lngKey);
  if (lat == json.end() || lng == json.end() || !lat->is_number() || !lng->is_number()) return std::nullopt;
  return GeoPoint{lat->get<double>(), lng->get<double>()};
}

}  // namespace

nlohmann::ordered_json pointJson(const GeoPoint& point) {
  // Converted from the unrounded point, so the two roundings do not add up.
  const GeoPoint display = wgs84ToGcj02(point);
  nlohmann::ordered_json json;
  json["lat"] = base::roundedTiesEven(display.latitude, 6);
  json["lng"] = base::roundedTiesEven(display.longitude, 6);
  json["latW"] = base::roundedTiesEven(point.latitude, 6);
  json["lngW"] = base::roundedTiesEven(point.longitude, 6);
  return json;
}

std::optional<GeoPoint> pointFromJson(const nlohmann::json& json) {
  if (!json.is_object()) return std::nullopt;
  if (auto wgs = numberPair(json, "latW", "lngW")) return wgs;
  if (auto display = numberPair(json, "lat", "lng")) return gcj02ToWgs84(*display);
  return std::nullopt;
}

}  // namespace orvane::common::markers
