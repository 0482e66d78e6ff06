#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/sky/core/gfs_grid_request.h"

namespace orvane::weather {

// The NOMADS server of the GFS filter requests, unless the setting names another.
inline constexpr const char* kDefaultGfsFilterBase = "https://nomads.ncep.noaa.gov";

// The GFS run and forecast hour for a target time: the latest 00, 06, 12 or
// 18 UTC run that is at least five hours old at `now`, and the whole hours
// from it to the target (0 before the run, hourly to 120, three-hourly from
// 121 to 384). None beyond 384 hours.
std::optional<common::GfsRun> pickGfsRun(const base::DateTime& target, const base::DateTime& now);

// The filter request of the GFS 0.25-degree subset around a place: total
// cloud cover and geopotential height on ten pressure levels (1000 to
// 200 hPa) in a box of 300 km north and south and 400 km east and west.
// `base` is the scheme and host ("https://nomads.ncep.noaa.gov").
std::string gfsFilterUrl(const std::string& base, const common::GfsRun& run, double latitude, double longitude);

}  // namespace orvane::weather
