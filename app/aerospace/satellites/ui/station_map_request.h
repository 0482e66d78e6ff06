#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The route of the station map page; its arguments are a StationMapRequest
// (stationMapRequestToJson).
inline constexpr const char* kStationMapRoute = "aerospace.station_map";

// What the station map page is opened with: a satellite shown live at a time
// for an observer, or, with a prediction, the transit it makes then.
struct StationMapRequest {
  TleRecord elementSet;
  std::string stationName;
  base::DateTime time;  // UTC
  double observerLatitude = 0;
  double observerLongitude = 0;
  // How far along a transit centre line the corridor is drawn, km.
  double corridorHalfLengthKm = 80;
  // The transit to draw; none for the live view.
  std::optional<StationTransitPrediction> prediction;
};

// {"elementSet": {"name", "line1", "line2"}, "stationName", "timeMillis",
// "observerLatitude", "observerLongitude", "corridorHalfLengthKm"} and, for a
// transit view, "prediction": every member of the prediction under its own
// name, the target by its label ("Sun") and the time as "timeMillis".
nlohmann::json stationMapRequestToJson(const StationMapRequest& request);
// Reads the route arguments back; the element lines are read again as an
// element set. Throws std::invalid_argument naming what is missing or wrong.
StationMapRequest stationMapRequestFromJson(const nlohmann::json& arguments);

// The pinned planning time, or the clock-corrected now when none is pinned, in UTC.
base::DateTime planningInstantUtc();

}  // namespace orvane::aerospace
