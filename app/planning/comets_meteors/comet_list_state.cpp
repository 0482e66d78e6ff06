/*
 * Loads the comet list into the card's shared state and tells the listeners at each stage. A
 * refresh or a new limit raises its own flag, notifies, and then runs the same load. That load
 * locks the state once to read the limit and again to store the outcome, and clears both flags on
 * success and failure alike.
 */
#include "planning/comets_meteors/comet_list_state.h"

#include <exception>

#include "common/net/fetch_outcome.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"
#include "platform/core/async.h"

namespace orvane::planning {

void applyCometListFetch(CometListState& state, CometListFetch fetch) {
  state.comets = std::move(fetch.comets);
  state.cachedAt = fetch.fromCache ? fetch.fetchedAt : std::nullopt;
  state.loading = false;
  state.refreshing = false;
  state.changed();
}

QCoro::Task<> loadCometList(std::weak_ptr<CometListState> state, bool force) {
  double limit = 0;
  {
    const std::shared_ptr<CometListState> started = state.lock();
    if (!started) co_return;
    limit = started->magnitudeLimit;
  }  // not held while the request is out: a closed card drops its result
  // Stays empty when the fetch throws, which is how the code after the handlers tells failure from
  // success.
  std::optional<CometListFetch> fetch;
  common::FetchOutcome failure = common::FetchOutcome::unknown;
  try {
    fetch = co_await fetchCometList(limit, force);
  } catch (const CometDataError&) {
    // Has to come before the catch-all, which would otherwise classify unreadable data through
    // fetchOutcomeOfError.
    failure = common::FetchOutcome::badData;
  } catch (...) {
    failure = common::fetchOutcomeOfError(std::current_exception());
  }
  const std::shared_ptr<CometListState> current = state.lock();
  if (!current) co_return;
  if (fetch) {
    // Read before the fetch is moved into the state.
    const bool fromCache = fetch->fromCache;
    applyCometListFetch(*current, std::move(*fetch));
    current->issues.clearIssueLog();
    if (fromCache) {
      current->issues.addIssueWarning(common::describeFetchOutcome(current->messages(), common::FetchOutcome::offline));
    }
    co_return;
  }
  current->loading = false;
  current->refreshing = false;
  current->changed();
  current->issues.addIssueError(common::describeFetchOutcome(current->messages(), failure));
}

QCoro::Task<> refreshCometList(std::weak_ptr<CometListState> state) {
  if (const std::shared_ptr<CometListState> current = state.lock()) {
    current->refreshing = true;
    current->changed();
  }
  // If the card has already gone, the load returns at its own lock without sending a request.
  co_await loadCometList(std::move(state), true);
}

void changeCometMagnitudeLimit(const std::shared_ptr<CometListState>& state, double limit) {
  if (state->magnitudeLimit == limit) return;
  state->magnitudeLimit = limit;
  state->loading = true;
  state->changed();
  platform::runDetached(loadCometList(state));
}

}  // namespace orvane::planning
