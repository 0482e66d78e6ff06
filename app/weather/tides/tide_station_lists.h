#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

#include "common/net/fetch_outcome.h"
#include "weather/tides/tide_service.h"

namespace orvane::weather {

using common::net::FetchOutcome;

// The provider's station list: a list loaded before in this run at once
// (without fetched-at time, from-cache false); else the load in flight for the
// provider, shared by every caller; else a new load of the provider's
// TideService (built-in lists, or the service's list through the card cache),
// retried once after a timeout, offline, unreachable, server or unknown
// outcome. Only a successful load is kept, for the rest of the run. UI
// thread only.
TideStationFetch loadTideStations(TideProvider provider);

// loadTideStations as a callback, for callers that load several providers.
using TideStationLoader = std::function<TideStationFetch(TideProvider)>;
TideStationLoader tideStationLoader();

// Whether the provider's member name is the one stored under
// "tide_station_provider".
bool isSavedTideProvider(TideProvider provider);

// Forgets every kept list and load, once the loads still running have ended
// (tests).
void resetTideStationListsForTesting();

}  // namespace orvane::weather
