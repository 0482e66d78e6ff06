/*
 * Propagates one element set around a given time and writes the result as a script call for the
 * map page. Only the subpoint and track go into the payload; the height and the observer stay in
 * StationMapData for other readers.
 */
#include "aerospace/satellites/core/station_map_data.h"

#include "aerospace/satellites/core/satellite_tracker.h"

namespace orvane::aerospace {

StationMapData computeStationMapData(const TleRecord& elementSet, const base::DateTime& time, double observerLatitude,
                                     double observerLongitude) {
  SatelliteTracker tracker = initOrbitPropagator(elementSet);
  StationMapData data;
  const SatelliteState now = propagateSatelliteAt(tracker, time);
  data.subpoint = {now.subSatellitePoint.latitude, now.subSatellitePoint.longitude};
  data.heightKm = now.subSatellitePoint.height;
  data.observer = {observerLatitude, observerLongitude};
  // Both ends are included, and the thirteenth point, at minute 0, repeats the subpoint.
  for (int minutes = -60; minutes <= 60; minutes += 5) {
    const SatelliteState at = propagateSatelliteAt(tracker, time.add(base::Duration::minutes(minutes)));
    data.track.push_back({at.subSatellitePoint.latitude, at.subSatellitePoint.longitude});
  }
  return data;
}

nlohmann::ordered_json stationUpdatePayload(const StationMapData& data) {
  nlohmann::ordered_json payload;
  // The ordered JSON type keeps insertion order, so subpoint is written before track.
  payload["subpoint"] = {data.subpoint[0], data.subpoint[1]};
  nlohmann::ordered_json track = nlohmann::ordered_json::array();
  for (const LatLngPair& point : data.track) track.push_back({point[0], point[1]});
  payload["track"] = std::move(track);
  return payload;
}

std::string stationUpdateScript(const StationMapData& data) {
  return "updateStation(" + stationUpdatePayload(data).dump() + ");";
}

}  // namespace orvane::aerospace
