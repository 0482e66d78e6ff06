#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/sky/core/gfs_grid_request.h"
#include "weather/forecast/core/forecast_request_urls.h"

namespace orvane::weather {

// The 13 x 13 points around a place that the forecast service is asked for
// the sky cloud dome: latitudes on multiples of 0.25 degrees, longitudes on
// multiples of k x 0.25 degrees (k = round(1 / |cos latitude|), 1..8).
struct CloudGridPoints {
  std::vector<double> latitudes;   // degrees, south to north
  std::vector<double> longitudes;  // degrees as laid out (may pass 180)
};

// The answer of the point-grid request: per level (low 850 hPa, mid 600 hPa,
// high 300 hPa) and point (index = latitude index x n + longitude index) the
// hourly cover (percent) and height (m), missing hours absent; the ground
// elevation per point (0 when the answer has none). The hour grids are cut
// on first use and kept.
struct CloudLevelTimeGrid {
  std::vector<base::DateTime> hours;  // UTC
  double firstLatitude = 0;
  double firstLongitude = 0;
  double lastLatitude = 0;
  double lastLongitude = 0;
  int n = 13;
  std::vector<std::vector<std::vector<std::optional<double>>>> cloud;    // [level][point][hour]
  std::vector<std::vector<std::vector<std::optional<double>>>> heights;  // [level][point][hour]
  std::vector<float> ground;  // metres per point
  std::string source;
  mutable std::map<int, common::GfsGridRequest> hourGrids{};
};

// The points around a place: 13 latitudes from the centre (latitude / 0.25
// rounded, times 0.25, held to -88.5..88.5) in steps of 0.25 degrees, 13
// longitudes from the centre index (longitude / (k x 0.25) rounded) in steps of k x 0.25.
CloudGridPoints cloudGridPoints(double latitude, double longitude);

// The forecast request of every point (latitude-major, longitudes brought
// into -180..180, four decimals): low, mid and high cloud cover and the
// heights of 850, 600 and 300 hPa for the UTC day `day` ("yyyy-MM-dd") and
// the day after, each point's nearest grid cell.
std::string cloudPointGridUrl(const ForecastModelQuery& parts, const CloudGridPoints& grid, const std::string& day);

// The point grid of an answer list of n x n point objects; none for another
// count or an answer without hours. Throws CloudLevelAnswerError (naming
// the answer and the point) for a value of the wrong JSON type.
std::optional<CloudLevelTimeGrid> parseCloudLevelTimeGrid(const nlohmann::json& answer, const CloudGridPoints& grid,
                                                          const std::string& source);

// The grid of the forecast hour that `instant` falls in (whole hours from the
// first hour), cover clamped to 0..100 (0 where absent), heights the level's
// usual height where absent (1460, 4200, 9160 m); none outside the hours.
std::optional<common::GfsGridRequest> cloudGridAtHour(const CloudLevelTimeGrid& grid, const base::DateTime& instant);

}  // namespace orvane::weather
