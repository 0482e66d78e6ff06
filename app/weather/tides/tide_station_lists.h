#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

#include "common/net/cached_fetch.h"
#include "weather/tides/core/tide_provider.h"
#include "weather/tides/core/tide_station.h"

namespace orvane::weather {

using common::net::FetchOutcome;
using common::net::FetchResult;

using TideStationList = std::vector<TideStation>;

// The provider's station list: a list loaded before in this run at once
// (without fetched-at time, from-cache false); else the load in flight for the
// provider, shared by every caller; else a new load (built-in lists, or the
// service's list through the card cache, kept 7 days), retried once after a
// timeout, offline, unreachable, server or unknown outcome. Only a successful
// load is kept, for the rest of the run. UI thread only.
QCoro::Task<FetchResult<TideStationList>> loadTideStations(TideProvider provider);

// loadTideStations as a callback, for callers that load several providers.
using TideStationLoader = std::function<QCoro::Task<FetchResult<TideStationList>>(TideProvider)>;
TideStationLoader tideStationLoader();

// Whether the provider's member name is the one stored under
// "tide_station_provider".
bool isSavedTideProvider(TideProvider provider);

// Forgets every kept list and load, once the loads still running have ended
// (tests).
void resetTideStationListsForTesting();

}  // namespace orvane::weather
