#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "common/net/cached_fetch.h"
#include "weather/tides/core/tide_station.h"

namespace orvane::weather {

// One request for a service's station list, through the card cache (kind
// "tides"); a list younger than its maximum age is used without a request.
// Each answers a FetchResult, never throws. (NOAA's: fetchNoaaStations.)
using TideStationFetch = QCoro::Task<common::net::FetchResult<std::vector<TideStation>>>;

TideStationFetch fetchMeteoGaliciaStations();      // 30 s, 7 days
TideStationFetch fetchMarineInstituteStations();   // 30 s, 7 days
TideStationFetch loadDfoTideStations();            // 30 s, 7 days
TideStationFetch loadDmiTideStations();            // 30 s, 7 days
TideStationFetch loadJmaTideStations();            // text page, 30 s, 30 days
TideStationFetch loadCwaTideStations();            // with the access key, 30 s, 6 hours

// The CWA open-data request of the tide forecasts ("F-A0021-001") with the
// access key of the settings; its answer also holds the forecasts.
std::string cwaTideForecastUrl();

}  // namespace orvane::weather
