/*
 * Loads the summit list and the cloud sea forecast of the chosen summit into a shared card state,
 * as coroutines. The list load restores the stored selection and hands over to the forecast load;
 * choosing a summit stores its id and starts the forecast load too. The loading flag keeps
 * forecast loads from overlapping, and a load that finds another summit chosen at its end starts
 * again for that one. After each fetch the weak pointer is locked again, and the work stops if the
 * state is gone. Listeners learn of new values through changed().
 */
#include "planning/summits/cloud_sea_card_state.h"

#include <string>
#include <utility>

#include "planning/summits/cloud_sea_forecast_fetch.h"
#include "planning/summits/cloud_sea_sun_light.h"
#include "planning/summits/cloud_sea_summit_fetch.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/core/preferences.h"

namespace orvane::planning {

namespace {

// Without a messages function the text falls back to the bare name of the outcome.
std::string describe(const CloudSeaCardState& state, common::FetchOutcome outcome) {
  return state.messages ? common::describeFetchOutcome(state.messages, outcome)
                        : std::string(common::fetchOutcomeName(outcome));
}

// Rethrowing is the way to reach the exception's text, which exists only for types derived from
// std::exception. The pointer must not be null.
void logFailure(const std::exception_ptr& failure, common::FetchOutcome outcome) {
  const std::string kind(common::fetchOutcomeName(outcome));
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    platform::logLine("[cloud_sea] forecast not loaded (" + kind + "): " + error.what());
  } catch (...) {
    platform::logLine("[cloud_sea] forecast not loaded (" + kind + ")");
  }
}

}  // namespace

common::FetchOutcome cloudSeaFetchOutcome(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const CloudSeaForecastError& forecastError) {
    // Only a format error counts as bad data; the other kinds of forecast error become unknown.
    // Exceptions of other types go to the common mapping.
    return forecastError.kind() == CloudSeaForecastError::Kind::format ? common::FetchOutcome::badData
                                                                       : common::FetchOutcome::unknown;
  } catch (...) {
    return common::fetchOutcomeOfError(error);
  }
}

QCoro::Task<> loadCloudSeaSummits(std::weak_ptr<CloudSeaCardState> state, bool forceList, bool forceForecast) {
  if (const auto shown = state.lock()) {
    shown->loading = true;
    shown->outcome.reset();
    shown->changed();
  }
  std::vector<CloudSeaSummit> list = co_await fetchCloudSeaSummits(forceList);
  const std::shared_ptr<CloudSeaCardState> shown = state.lock();
  if (!shown) co_return;
  shown->summits = std::move(list);
  // The selection is looked up again in the new list by its stored id and replaces the earlier
  // one.
  shown->selectedSummit =
      findSummitById(shown->summits, platform::Preferences::instance().getString(kCloudSeaSummitIdKey));
  // Must be cleared before the forecast load below, which returns at once while the flag is set.
  shown->loading = false;
  if (!shown->selectedSummit) {
    shown->outcome = common::FetchOutcome::notFound;
    shown->issueLog.addIssueError(describe(*shown, common::FetchOutcome::notFound));
    shown->changed();
    co_return;
  }
  shown->changed();
  co_await loadCloudSeaForecast(std::move(state), forceForecast);
}

QCoro::Task<> loadCloudSeaForecast(std::weak_ptr<CloudSeaCardState> state, bool force) {
  CloudSeaSummit summit;
  if (const auto shown = state.lock()) {
    if (shown->loading || !shown->selectedSummit) co_return;
    // A copy, because the selection can change during the waits; its id is compared with the
    // selection afterwards.
    summit = *shown->selectedSummit;
    shown->loading = true;
    shown->outcome.reset();
    // Only a forced load empties the log up front; otherwise earlier entries stay until a load
    // succeeds with a fresh forecast.
    if (force) shown->issueLog.clearIssueLog();
    shown->changed();
  } else {
    co_return;
  }

  std::exception_ptr failure;
  std::optional<CloudSeaForecastFetch> fetched;
  try {
    fetched = co_await fetchCloudSeaForecast(summit, force);
  } catch (...) {
    // Kept for later, since co_await is not allowed inside a catch block and the check for a
    // changed selection comes first.
    failure = std::current_exception();
  }
  if (fetched) {
    try {
      fetched->forecast =
          co_await attachSunEventLight(fetched->forecast, force, summit.latitude, summit.longitude);
    } catch (...) {
      // Never fails the load: the sunrise and sunset lights keep the estimate from their hours.
      platform::logLine("[cloud_sea] sunrise and sunset light not rated: " +
                        platform::describeError(std::current_exception()));
    }
  }
  const std::shared_ptr<CloudSeaCardState> shown = state.lock();
  if (!shown) co_return;
  shown->loading = false;
  if (!shown->selectedSummit || shown->selectedSummit->id != summit.id) {
    // Another summit was chosen while this one loaded: its load was skipped
    // by the loading guard, so it runs now and this result is dropped.
    shown->changed();
    // The flag is already cleared, so this call passes the guard; with no summit selected it
    // returns at once. A failure of the earlier summit is dropped along with its result.
    co_await loadCloudSeaForecast(std::move(state), true);
    co_return;
  }
  if (failure) {
    const common::FetchOutcome outcome = cloudSeaFetchOutcome(failure);
    logFailure(failure, outcome);
    // The forecast is left untouched, so one loaded earlier for this summit stays beside the
    // failure.
    shown->outcome = outcome;
    shown->issueLog.addIssueError(describe(*shown, outcome));
    shown->changed();
    co_return;
  }
  shown->forecast = std::move(fetched->forecast);
  // Holds a time only for a forecast from the cache, and so decides between the saved-forecast
  // warning and an empty log.
  shown->cachedAt = fetched->fromCache ? fetched->fetchedAt : std::nullopt;
  if (shown->cachedAt) {
    shown->issueLog.addIssueWarning(shown->messages ? shown->messages(kCloudSeaSavedForecastKey)
                                                    : kCloudSeaSavedForecastKey);
  } else {
    shown->issueLog.clearIssueLog();
  }
  shown->changed();
}

QCoro::Task<> selectCloudSeaSummit(std::weak_ptr<CloudSeaCardState> state, CloudSeaSummit summit) {
  if (const auto shown = state.lock()) {
    if (shown->selectedSummit && shown->selectedSummit->id == summit.id) co_return;
    shown->selectedSummit = summit;
    // The old forecast belongs to the previous summit and must not appear under the new one.
    shown->forecast.reset();
    shown->outcome.reset();
    shown->cachedAt.reset();
    shown->issueLog.clearIssueLog();
    shown->changed();
  } else {
    co_return;
  }
  // Stored before loading, so a list load still under way finds the new choice when it reads the
  // id.
  platform::Preferences::instance().setString(kCloudSeaSummitIdKey, summit.id);
  // Returns at the guard if a load is running. With A loading and B chosen, A's load ends, sees
  // that the ids differ and loads B.
  co_await loadCloudSeaForecast(std::move(state), true);
}

}  // namespace orvane::planning
