/*
 * Writes a place result as a JSON object with fixed member order, omitting absent optional texts
 * and never writing the typed decimal counts.
 */
#include "home/search/core/place_result.h"

namespace orvane::home {

nlohmann::ordered_json placeResultToJson(const PlaceResult& result) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["title"] = result.title;
  if (result.subtitle) json["subtitle"] = *result.subtitle;
  if (result.countryCode) json["cc"] = *result.countryCode;
  json["lat"] = result.point.latitude;
  json["lng"] = result.point.longitude;
  return json;
}

}  // namespace orvane::home
