#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::viewfinder {

// A cloud grid around a place for one hour: cloud cover and level heights
// per pressure level (highest pressure first), row after row
// (index = row * columns + column).
struct GfsGrid {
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
};

// A GFS model run and the forecast hour that reaches a target time.
struct GfsRun {
  base::DateTime run;  // UTC: 00, 06, 12 or 18
  int forecastHour = 0;
};

// Whether an answer of the filter service can be a GRIB file: status 200,
// at least 100 bytes, starting with the letters "GRIB".
bool isGribAnswer(int status, const std::string& body);

}  // namespace orvane::viewfinder
