#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/tide_service.h"

namespace orvane::weather {

// The data API's predictions request for a station from the UTC date of
// `begin` to that of `end`, with the interval "h" or "hilo".
std::string noaaDatagetterUrl(const std::string& stationId, const base::DateTime& begin, const base::DateTime& end,
                              const std::string& interval);

// Hourly predictions, high and low waters, the latest observed level and the
// datums of a station, from one day before `from` (or now) to `days` days
// after it. Fails only when both prediction requests fail (with the hourly
// request's error).
TideDataFetch fetchNoaaTides(std::string stationId, int days, std::optional<base::DateTime> from);

// The station's datums, kept for the run once found; none when the request
// fails (asked again next time). Only fetchNoaaTides needs them, so they are
// no part of the service.
QCoro::Task<std::optional<NoaaStationDatums>> fetchNoaaDatums(std::string stationId);

// The list of NOAA stations with tide predictions (kept 7 days in the card cache).
TideStationFetch fetchNoaaStations();

// Forgets the kept datums (tests).
void resetNoaaDatumsForTesting();

}  // namespace orvane::weather
