#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "weather/tides/tide_service.h"

namespace orvane::weather {

// One request for a service's station list, through the card cache (kind
// "tides"); a list younger than its maximum age is used without a request.
// Each answers the list or the service's error, never throws. (NOAA's:
// fetchNoaaStations.)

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
