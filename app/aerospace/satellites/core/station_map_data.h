#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "aerospace/satellites/core/live_satellite_request.h"
#include "aerospace/satellites/core/tle_record.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// What the station map shows of a satellite followed live at one instant.
struct StationMapData {
  LatLngPair subpoint{};
  double heightKm = 0;
  LatLngPair observer{};
  // Every 5 minutes from 60 minutes before to 60 minutes after (25 points).
  std::vector<LatLngPair> track;
};

// The live map data of the element set at `time` for the observer. Throws
// Sgp4Error when the set cannot be propagated over the span.
StationMapData computeStationMapData(const TleRecord& elementSet, const base::DateTime& time, double observerLatitude,
                                     double observerLongitude);

// The page's update payload: {"subpoint": [lat, lng], "track": [[lat, lng], ...]}.
nlohmann::ordered_json stationUpdatePayload(const StationMapData& data);

// The script call that moves the station on the page: "updateStation(<payload>);".
std::string stationUpdateScript(const StationMapData& data);

}  // namespace orvane::aerospace
