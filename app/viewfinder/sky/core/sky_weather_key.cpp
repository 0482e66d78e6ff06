/*
 * Joins place, hour and model into one text key.
 */
#include "viewfinder/sky/core/sky_weather_key.h"

#include "viewfinder/sky/core/gfs_grid.h"

namespace orvane::viewfinder {

std::string skyWeatherKey(std::int64_t millisecondsSinceEpoch, const std::optional<std::string>& model,
                          double latitude, double longitude) {
  constexpr std::int64_t kMillisecondsPerHour = 3'600'000;
  // Integer division drops the part hour: 7,199,999 ms gives hour 1. Before the epoch it rounds up
  // toward 0.
  return weatherCellKey(latitude, longitude) + "_" + std::to_string(millisecondsSinceEpoch / kMillisecondsPerHour) +
         "_" + model.value_or(kDefaultSkyWeatherModel);
}

}  // namespace orvane::viewfinder
