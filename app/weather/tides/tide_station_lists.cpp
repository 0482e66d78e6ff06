#include "weather/tides/tide_station_lists.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::weather {

namespace {

// The callers waiting for one provider's load in flight.
struct PendingLoad {
  std::vector<platform::Completer<TideStationsResult>> waiters;
};

struct StationListState {
  std::map<TideProvider, TideStationList> lists;                    // successful loads only
  std::map<TideProvider, std::shared_ptr<PendingLoad>> requests;   // loads in flight
  int running = 0;                                                  // shared loads not yet ended
};

StationListState& state() {
  static StationListState instance;
  return instance;
}

bool worthRetrying(FetchOutcome outcome) {
  // A missing list or an unreadable one will not change on a second try.
  return outcome != FetchOutcome::notFound && outcome != FetchOutcome::badData;
}

QCoro::Task<TideStationsResult> loadTideStationsWithRetry(TideProvider provider) {
  const TideService& service = tideService(provider);
  TideStationsResult result = co_await service.stations();
  if (!result && worthRetrying(result.error().outcome())) {
    platform::logLine("tide stations " + std::string(tideProviderName(provider)) + ": " +
                      std::string(common::net::fetchOutcomeName(result.error().outcome())) + " — retrying once");
    result = co_await service.stations();
  }
  if (result) state().lists[provider] = result->value;
  co_return result;
}

// Runs the one load of a provider and hands its result to every waiter.
QCoro::Task<> runSharedLoad(TideProvider provider, std::shared_ptr<PendingLoad> pending) {
  ++state().running;
  std::optional<TideStationsResult> answer;
  try {
    answer = co_await loadTideStationsWithRetry(provider);
  } catch (...) {
    // The fetches report failures as errors; anything else is a fault, logged.
    const std::string reason = platform::describeError(std::current_exception());
    platform::logLine("tide stations " + std::string(tideProviderName(provider)) + ": load failed: " + reason);
    answer = common::sourceErrorOfOutcome(tideSourceName(provider), FetchOutcome::unknown, reason);
  }
  const TideStationsResult& result = *answer;
  // Removed before the waiters resume, so one of them calling again starts
  // a new load when this one stored nothing.
  auto& requests = state().requests;
  if (const auto found = requests.find(provider); found != requests.end() && found->second == pending) {
    requests.erase(found);
  }
  --state().running;
  for (platform::Completer<TideStationsResult>& waiter : pending->waiters) waiter.complete(TideStationsResult(result));
}

}  // namespace

TideStationFetch loadTideStations(TideProvider provider) {
  StationListState& lists = state();
  if (const auto found = lists.lists.find(provider); found != lists.lists.end()) {
    co_return common::Fetched<TideStationList>{.value = found->second};
  }
  platform::Completer<TideStationsResult> mine;
  if (const auto found = lists.requests.find(provider); found != lists.requests.end()) {
    found->second->waiters.push_back(mine);
  } else {
    auto pending = std::make_shared<PendingLoad>();
    pending->waiters.push_back(mine);
    lists.requests[provider] = pending;
    platform::runDetached(runSharedLoad(provider, pending));
  }
  co_return co_await mine;
}

TideStationLoader tideStationLoader() {
  return [](TideProvider provider) { return loadTideStations(provider); };
}

bool isSavedTideProvider(TideProvider provider) {
  return platform::Preferences::instance().getString("tide_station_provider") ==
         std::string(tideProviderName(provider));
}

void resetTideStationListsForTesting() {
  // Loads still running would go on, retry against the addresses of the next
  // test and outlive the process: they end first.
  QDeadlineTimer deadline(std::chrono::seconds(30));
  while (state().running > 0 && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    platform::drainMicrotasks();
  }
  state().lists.clear();
  state().requests.clear();
}

}  // namespace orvane::weather
