/*
 * Loads the upcoming launches into a view's state and keeps the location filter in step with its
 * stored preference. The actions are coroutines that hold the state weakly and lock it only to
 * write, so a closed view is not kept alive by a running fetch. A load ends either in a failure
 * sorted by outcomeOf or in a list that may be stale, and then has the view rebuild. The filter
 * revision is shared by all views.
 */
#include "aerospace/rockets/launch_list_state.h"

#include "aerospace/rockets/upcoming_launches.h"
#include "common/net/fetch_outcome.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {
namespace {

// A body the launch reader refused is a data-format error, a status without
// a body a server error (not found for 404); the rest as the fetch helpers
// tell it (time-out, unreachable, HTTP kinds, anything else).
common::FetchOutcome outcomeOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const LaunchListFormatError&) {
    return common::FetchOutcome::badData;
  } catch (const LaunchListStatusError& error) {
    // A 200 without a body is data the list cannot use.
    if (!error.status() || *error.status() == 200) return common::FetchOutcome::badData;
    return *error.status() == 404 ? common::FetchOutcome::notFound : common::FetchOutcome::server;
  } catch (...) {
    return common::fetchOutcomeOfError(error);
  }
}

std::string describe(const LaunchListState& state, common::FetchOutcome outcome) {
  // A state without a message lookup gets the outcome's bare name as its text.
  return state.messages ? common::describeFetchOutcome(state.messages, outcome)
                        : std::string(common::fetchOutcomeName(outcome));
}

}  // namespace

platform::ValueNotifier<int>& rocketLocationFilterRevision() {
  // Created on the first call and then the same object for every caller.
  static platform::ValueNotifier<int> revision(0);
  return revision;
}

QCoro::Task<> loadLaunchList(std::weak_ptr<LaunchListState> state, bool force) {
  std::exception_ptr failure;
  UpcomingLaunchList list;
  try {
    list = co_await fetchUpcomingLaunches(force);
  } catch (...) {
    // Carried out of the handler so that success and failure share the lock and the flag resets
    // below.
    failure = std::current_exception();
  }
  // Locked after the wait because the view may have gone meanwhile; from here the strong pointer
  // keeps the state alive to the end.
  const std::shared_ptr<LaunchListState> shown = state.lock();
  if (!shown) co_return;
  // Reset for both results, or a failed refresh would leave the view marked as refreshing.
  shown->loading = false;
  shown->refreshing = false;
  if (failure) {
    const common::FetchOutcome outcome = outcomeOf(failure);
    // Thrown again just to reach what(). The catch-all keeps an exception of another type from
    // leaving the coroutine.
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      platform::logLine(std::string("Rocket launches: list not loaded (") + std::string(common::fetchOutcomeName(outcome)) +
                        "): " + error.what());
    } catch (...) {
      platform::logLine("Rocket launches: list not loaded (unknown failure)");
    }
    // launches and staleSince stay as they are, since they still describe the list from an earlier
    // load.
    shown->failure = outcome;
    shown->issues.addIssueError(describe(*shown, outcome));
    shown->changed();
    co_return;
  }
  shown->failure.reset();
  shown->launches = std::move(list.launches);
  shown->staleSince = list.stale ? list.fetchedAt : std::nullopt;
  // Clearing must come before the stale warning is added, or it would wipe that warning too.
  shown->issues.clearIssueLog();
  if (list.stale) shown->issues.addIssueWarning(describe(*shown, common::FetchOutcome::offline));
  shown->changed();
}

QCoro::Task<> refreshLaunchList(std::weak_ptr<LaunchListState> state) {
  // The lock ends with this block, so no strong reference lasts through the wait below. The
  // rebuild comes first so that the view can show the refresh while it runs.
  if (const auto shown = state.lock()) {
    shown->refreshing = true;
    shown->changed();
  }
  co_await loadLaunchList(std::move(state), true);
}

QCoro::Task<> setRocketLocationFilter(std::weak_ptr<LaunchListState> state, std::optional<std::string> location) {
  // A view that has gone skips just this block; the preference is still written.
  if (const auto shown = state.lock()) {
    shown->locationFilter = location;
    shown->changed();
  }
  // The preference store is open from start-up on: nothing to wait for.
  platform::Preferences& preferences = platform::Preferences::instance();
  if (location) {
    preferences.setString(kRocketLocationFilterKey, *location);
  } else {
    preferences.remove(kRocketLocationFilterKey);
  }
  // Raised after the preference is written, so a listener that reads it again finds the new value.
  rocketLocationFilterRevision().setValue(rocketLocationFilterRevision().value() + 1);
  // Makes this function a coroutine, as it has nothing to wait for.
  co_return;
}

QCoro::Task<> loadRocketLocationFilter(std::weak_ptr<LaunchListState> state) {
  const std::optional<std::string> stored = platform::Preferences::instance().getString(kRocketLocationFilterKey);
  if (!stored) co_return;
  if (const auto shown = state.lock()) {
    shown->locationFilter = stored;
    shown->changed();
  }
}

}  // namespace orvane::aerospace
