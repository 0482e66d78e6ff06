/*
 * Converts a station to its stored JSON object and back. Reading is lenient: a key that is
 * missing, null or of another type leaves its field unset instead of raising an error. The ground
 * elevation is not written, so it is unset after a round trip and has to be looked up again.
 */
#include "planning/measure/core/measure_station.h"

namespace orvane::planning {
namespace {

std::optional<double> numberAt(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

}  // namespace

bool isStationComplete(const MeasureStation& station) {
  return station.position && station.bearing && station.elevation;
}

nlohmann::json stationToJson(const MeasureStation& station) {
  nlohmann::json object = nlohmann::json::object();
  if (station.position) {
    object["lat"] = station.position->latitude;
    object["lng"] = station.position->longitude;
  }
  if (station.bearing) object["bearing"] = *station.bearing;
  if (station.elevation) object["elevation"] = *station.elevation;
  return object;
}

MeasureStation readMeasureStation(const nlohmann::json& object) {
  MeasureStation station;
  if (!object.is_object()) return station;
  const std::optional<double> latitude = numberAt(object, "lat");
  const std::optional<double> longitude = numberAt(object, "lng");
  // Half a position is dropped: "lat" without "lng" leaves the station incomplete for
  // isStationComplete.
  if (latitude && longitude) station.position = common::GeoPoint{*latitude, *longitude};
  station.bearing = numberAt(object, "bearing");
  station.elevation = numberAt(object, "elevation");
  return station;
}

}  // namespace orvane::planning
