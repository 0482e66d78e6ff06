#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "common/geo/geo_point.h"

namespace orvane::planning {

// One station of the two-station measurement.
struct MeasureStation {
  std::optional<common::GeoPoint> position;
  std::optional<double> bearing;    // degrees clockwise from north
  std::optional<double> elevation;  // elevation angle of the subject's top, degrees
  // Looked up for the position; never typed and never stored.
  std::optional<double> groundElevation;  // metres
};

// Position, bearing and elevation angle are all set.
bool isStationComplete(const MeasureStation& station);

// The stored form: "lat" and "lng" (together, only with a position),
// "bearing" and "elevation" (each only when set).
nlohmann::json stationToJson(const MeasureStation& station);

// A station from its stored form: the position when both "lat" and "lng"
// are numbers, each angle when it is a number; anything else counts as
// missing.
MeasureStation readMeasureStation(const nlohmann::json& object);

}  // namespace orvane::planning
