/*
 * Runs one load of the forecast against the card's state: mark it busy, fetch, then store either
 * the forecast or the failure. The steps end in changed(), so the card redraws as the load moves
 * on. The busy flag is the guard against overlapping loads: it is set before the first suspension
 * and cleared by both endings, so a new ending must clear it too.
 */
#include "weather/firefall/firefall_forecast_load.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/core/log.h"

namespace orvane::weather {
namespace {

std::string text(const FirefallForecastState& state, std::string_view key) {
  return state.messages ? state.messages(key) : std::string(key);
}

void logFailure(const common::SourceError& error, common::FetchOutcome outcome) {
  const std::string kind(common::fetchOutcomeName(outcome));
  platform::logLine("[firefall] forecast not loaded (" + kind + "): " + error.detail);
}

}  // namespace

void startFirefallLoading(FirefallForecastState& state, bool force) {
  state.busy = true;
  state.error.reset();
  if (force) state.issues.clearIssueLog();
  state.changed();
}

void applyFirefallResult(FirefallForecastState& state, common::Fetched<FirefallForecast> result) {
  state.forecast = std::make_shared<const FirefallForecast>(std::move(result.value));
  // A fresh answer empties the time an earlier saved one left behind, so the warning below speaks
  // for this load only.
  state.forecastCachedAt = result.fromCache ? result.fetchedAt : std::nullopt;
  state.busy = false;
  state.changed();
  if (state.forecastCachedAt) state.issues.addIssueWarning(text(state, kFirefallSavedForecastKey));
}

void applyFirefallError(FirefallForecastState& state, common::FetchOutcome outcome) {
  state.error = outcome;
  state.busy = false;
  state.changed();
  state.issues.addIssueError(state.messages ? common::describeFetchOutcome(state.messages, outcome)
                                            : std::string(common::fetchOutcomeName(outcome)));
}

QCoro::Task<> refreshFirefall(std::weak_ptr<FirefallForecastState> state, bool force) {
  if (const auto shown = state.lock()) {
    if (shown->busy) co_return;
    startFirefallLoading(*shown, force);
  } else {
    co_return;
  }
  // The pointer locked above is already released here, so a waiting fetch does not keep the state
  // alive; it has to be locked again before use.
  common::SourceResult<common::Fetched<FirefallForecast>> fetched = co_await fetchFirefallForecast(force);
  const std::shared_ptr<FirefallForecastState> shown = state.lock();
  if (!shown) co_return;
  if (!fetched) {
    const common::FetchOutcome outcome = fetched.error().outcome();
    logFailure(fetched.error(), outcome);
    applyFirefallError(*shown, outcome);
    co_return;
  }
  applyFirefallResult(*shown, std::move(*fetched));
}

}  // namespace orvane::weather
