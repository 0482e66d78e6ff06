#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::common::inline sky {

// One forecast hour of cloud cover and level heights on a latitude/longitude
// grid around a place: per pressure level (highest pressure first) a cloud
// grid and a height grid, row after row (index = row * columns + column).
// Decoded from the GFS GRIB2 subset or cut from the forecast service's point
// grid.
struct GfsGridRequest {
  double firstLatitude = 0;  // degrees, first row
  double firstLongitude = 0;
  double lastLatitude = 0;
  double lastLongitude = 0;
  int columns = 0;
  int rows = 0;
  std::vector<std::vector<float>> cloudCover;  // percent, per level
  std::vector<std::vector<float>> heights;     // geopotential metres, per level
  base::DateTime validTime;
  std::string source = "GFS";
  std::optional<std::vector<float>> groundElevation{};  // metres, same layout
};

// A GFS model run and the forecast hour that reaches a target time.
struct GfsRun {
  base::DateTime run;  // UTC: 00, 06, 12 or 18
  int forecastHour = 0;
};

// Whether an answer of the filter service can be a GRIB file: status 200,
// at least 200 bytes, starting with the letters "GRIB".
bool isGribAnswer(int status, const std::string& body);

}  // namespace orvane::common::sky
