/*
 * Carries a card load from the fetch to the state the view shows. fetchCardForecast either hands
 * back a forecast or ends the load itself; the caller then applies the forecast, which notifies
 * the listeners, and afterwards settles the issue log. The state is only borrowed by reference
 * while a load is suspended, so code that touches it after a co_await first checks the alive
 * token. Failures become issue texts here and do not reach the caller as exceptions from the
 * fetch.
 */
#include "weather/forecast/forecast_card_state.h"

#include "common/net/connectivity.h"
#include "common/net/fetch_outcome.h"
#include "l10n/generated/cards_messages.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_request_log.h"

namespace orvane::weather {
namespace {

std::string outcomeText(const common::AppLocalizations& messages, common::FetchOutcome outcome) {
  return common::describeFetchOutcome([&](std::string_view key) { return messages.message(key); }, outcome);
}

}  // namespace

std::string forecastLoadErrorText(const common::AppLocalizations& messages, const std::exception_ptr& error,
                                  bool archive) {
  const l10n::cards::Messages cards(messages);
  // Without any network the network is the cause, whatever the request ended with.
  if (common::isDeviceOffline()) return cards.weatherNeedsNetwork();
  // Rethrowing is how the stored error's type is found out; the specific handler has to stand
  // before the catch-all.
  try {
    std::rethrow_exception(error);
  } catch (const ForecastServiceError& e) {
    if (e.kind() == ForecastServiceError::Kind::quota) return quotaMessage(cards);
    // Any kind other than quota is treated as missing coverage here.
    if (!archive) return cards.weatherModelNoCoverage();
    return outcomeText(messages, common::FetchOutcome::unknown);
  } catch (...) {
    return outcomeText(messages, forecastLoadOutcome(std::current_exception()));
  }
}

base::DateTime forecastCardReferenceTime(const ForecastCardServices& services) {
  return services.planningTimeInDisplayZone();
}

std::string forecastUnavailableText(const common::AppLocalizations& messages, const common::IssueLog& issues) {
  const std::vector<common::IssueLogEntry> entries = issues.issueLogEntries();
  // Read from the back, so the newest error wins and warnings are passed over: after error A,
  // error B and warning C the text is B's.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (entry->level == common::CardSeverity::error) return entry->message;
  }
  return l10n::cards::Messages(messages).weatherNoData();
}

std::string cachedForecastWarningText(const common::AppLocalizations& messages) {
  return outcomeText(messages, common::FetchOutcome::offline);
}

ForecastCardStatus::~ForecastCardStatus() = default;

platform::ListenerHandle ForecastCardStatus::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

void ForecastCardStatus::notifyChanged() const { listeners_.notify(); }

void applyLoadedForecast(ForecastCardStatus& state, PointForecast forecast) {
  // Has to come before the move in the next line, after which `forecast` no longer holds
  // dependable values.
  state.cachedAt = forecast.fromCache ? forecast.fetchedAt : std::nullopt;
  state.forecast = std::move(forecast);
  state.loading = false;
  state.refreshing = false;
  // Last, so that listeners rebuild once and find the forecast, the cache time and both flags
  // already in agreement.
  state.notifyChanged();
}

void applyNoLocation(ForecastCardStatus& state) { endLoading(state); }

QCoro::Task<std::optional<CardForecast>> fetchCardForecast(ForecastCardStatus& state, ForecastCardServices services,
                                                           bool force) {
  // Read once and kept for the whole load: the result names the place that was asked for, even if
  // the current place changes during the fetch.
  const std::optional<common::GeoPoint> place = services.currentPlace();
  if (!place) {
    applyNoLocation(state);
    co_return std::nullopt;
  }
  // Taken before the suspension, while the state certainly exists. The weak pointer observes the
  // state's life without prolonging it.
  const std::weak_ptr<const bool> alive = state.aliveToken();
  std::exception_ptr failure;
  std::optional<PointForecast> forecast;
  try {
    forecast = co_await services.fetchLive(place->latitude, place->longitude, force);
  } catch (...) {
    // Only stored here, so that success and failure both pass the alive check below before
    // anything touches the state.
    failure = std::current_exception();
  }
  if (alive.expired()) co_return std::nullopt;
  if (!forecast) {
    // The issue first: the rebuild that ending the load asks for shows it in place of the forecast.
    state.issueLog.addIssueError(forecastLoadErrorText(*services.messages(), failure));
    endLoading(state);
    co_return std::nullopt;
  }
  co_return CardForecast{std::move(*forecast), *place};
}

void noteCardForecast(ForecastCardStatus& state, const ForecastCardServices& services, bool fromCache) {
  // Clearing comes first; the other way round the cache warning would be wiped as soon as it was
  // added.
  state.issueLog.clearIssueLog();
  if (fromCache) state.issueLog.addIssueWarning(cachedForecastWarningText(*services.messages()));
}

QCoro::Task<> loadShootTonight(ShootTonightCardState& state, ForecastCardServices services, bool force) {
  const std::weak_ptr<const bool> alive = state.aliveToken();
  std::optional<CardForecast> fetched = co_await fetchCardForecast(state, services, force);
  // An empty result needs no further work, because fetchCardForecast has already ended the load or
  // found the state gone.
  if (!fetched || alive.expired()) co_return;
  // Saved now because the forecast is moved away in the next line, while noteCardForecast still
  // needs the flag afterwards.
  const bool fromCache = fetched->forecast.fromCache;
  applyLoadedForecast(state, std::move(fetched->forecast));
  noteCardForecast(state, services, fromCache);
}

QCoro::Task<> refreshShootTonight(ShootTonightCardState& state, ForecastCardServices services) {
  // The lambda owns its copy of the services but only refers to the state, so the state must exist
  // when the reload is called.
  co_await onRefreshPressed(state, [&state, services = std::move(services)](bool force) {
    return loadShootTonight(state, services, force);
  });
}

QCoro::Task<> onRefreshPressed(ForecastCardStatus& state, std::function<QCoro::Task<>(bool force)> reload) {
  // Set and announced before the reload starts, so the spinner shows during the request. The flag
  // is not cleared here: the reload has to do it, as applyLoadedForecast does. Since nothing
  // touches the state after the co_await, it may be gone by then.
  state.refreshing = true;
  state.notifyChanged();
  co_await reload(true);
}

QCoro::Task<> onModelChanged(std::function<QCoro::Task<>(bool force)> reload) { co_await reload(true); }

}  // namespace orvane::weather
