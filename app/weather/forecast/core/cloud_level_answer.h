#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/cloud_series_cache.h"
#include "weather/forecast/core/forecast_request_urls.h"

namespace orvane::weather {

// A cloud-level batch answer that is neither a list of cells nor one cell.
class CloudLevelAnswerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether a batch for the model asks for the heights of the pressure
// surfaces: every model but "ecmwf_ifs" (none: best match).
bool cloudBatchWantsHeights(const std::optional<std::string>& model);

// The batch request of up to 150 cells on the forecast endpoint: the cells'
// latitudes and longitudes (texts joined with ","), the hourly cloud cover of
// the low, mid and high levels and, where wanted, the geopotential heights
// of 850, 600 and 300 hPa, for the instant's UTC date and the next day, in
// UTC, each cell's nearest grid point. None for a model the forecast
// endpoint does not serve (the WeatherNext ensemble mean).
std::optional<std::string> cloudLevelBatchUrl(const ForecastRequestContext& context,
                                              const std::optional<std::string>& model, const std::string& latitudes,
                                              const std::string& longitudes, const base::DateTime& instant);

// One series per asked cell, in the answer's order (a single cell comes as
// one object, more as a list): "hourly" "time" texts read as UTC,
// "cloud_cover_low", "_mid" and "_high" and, with `heights`, the
// geopotential heights of 850, 600 and 300 hPa as delivered (not a number
// for a missing, null or non-numeric entry, or without `heights`), and
// "elevation". A missing or null "hourly" or "time" gives a series without
// times. None only for a cell beyond the answer's end. Throws
// CloudLevelAnswerError, naming the cell, when the answer is neither a list
// nor an object, a cell is no object, "hourly" is no object, "time" is no
// list or a time is no ISO-8601 date-time.
std::vector<std::optional<CloudCellSeries>> readCloudCellSeries(const nlohmann::json& answer, bool heights,
                                                                std::size_t cellCount);

}  // namespace orvane::weather
