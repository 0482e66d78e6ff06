#include "weather/firefall/firefall_forecast_load.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "weather/firefall/core/firefall_weather.h"

namespace orvane::weather {
namespace {

std::string text(const FirefallForecastState& state, std::string_view key) {
  return state.messages ? state.messages(key) : std::string(key);
}

void logFailure(const std::exception_ptr& failure, common::FetchOutcome outcome) {
  const std::string kind(common::fetchOutcomeName(outcome));
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    platform::logLine("[firefall] forecast not loaded (" + kind + "): " + error.what());
  } catch (...) {
    platform::logLine("[firefall] forecast not loaded (" + kind + ")");
  }
}

}  // namespace

void startFirefallLoading(FirefallForecastState& state, bool force) {
  state.busy = true;
  state.error.reset();
  if (force) state.issues.clearIssueLog();
  state.changed();
}

void applyFirefallResult(FirefallForecastState& state, FirefallFetchResult result) {
  state.forecast = std::make_shared<const FirefallForecast>(std::move(result.forecast));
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

common::FetchOutcome firefallFetchOutcome(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const FirefallFetchError& fetchError) {
    return fetchError.kind() == FirefallFetchError::Kind::notFound ? common::FetchOutcome::badData
                                                                   : common::FetchOutcome::server;
  } catch (const FirefallAnswerError&) {
    return common::FetchOutcome::badData;
  } catch (...) {
    return common::fetchOutcomeOfError(error);
  }
}

QCoro::Task<> refreshFirefall(std::weak_ptr<FirefallForecastState> state, bool force) {
  if (const auto shown = state.lock()) {
    if (shown->busy) co_return;
    startFirefallLoading(*shown, force);
  } else {
    co_return;
  }
  std::exception_ptr failure;
  std::optional<FirefallFetchResult> fetched;
  try {
    fetched = co_await fetchFirefallForecast(force);
  } catch (...) {
    failure = std::current_exception();
  }
  const std::shared_ptr<FirefallForecastState> shown = state.lock();
  if (!shown) co_return;
  if (failure) {
    const common::FetchOutcome outcome = firefallFetchOutcome(failure);
    logFailure(failure, outcome);
    applyFirefallError(*shown, outcome);
    co_return;
  }
  applyFirefallResult(*shown, std::move(*fetched));
}

}  // namespace orvane::weather
