#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

#include "common/net/fetch_outcome.h"
#include "weather/firefall/firefall_forecast_fetch.h"
#include "weather/firefall/firefall_forecast_state.h"

namespace orvane::weather {

// The message of the warning a saved forecast adds to the card's issues.
inline constexpr const char* kFirefallSavedForecastKey = "firefall_saved_forecast";

// The three changes a load makes to the card's state, each followed by the
// state's rebuild.
// A load starts: busy, no error; `force` empties the issue log first.
void startFirefallLoading(FirefallForecastState& state, bool force);
// A forecast came: shown, with its save time when a saved answer stood in
// (then the "firefall_saved_forecast" warning is added).
void applyFirefallResult(FirefallForecastState& state, common::Fetched<FirefallForecast> result);
// The load failed: the outcome is kept, the forecast stays and the outcome's
// text is added to the issue log as an error.
void applyFirefallError(FirefallForecastState& state, common::FetchOutcome outcome);

// Loads the forecast into the state (`force`: the cache bypassed, the issue
// log emptied); returns at once while a load runs. A result that arrives
// after the card has gone is dropped.
QCoro::Task<> refreshFirefall(std::weak_ptr<FirefallForecastState> state, bool force);

}  // namespace orvane::weather
