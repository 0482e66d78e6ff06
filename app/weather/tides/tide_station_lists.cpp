#include "weather/tides/tide_station_lists.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "weather/tides/noaa_tides.h"
#include "weather/tides/tide_station_sources.h"

namespace orvane::weather {

namespace {

using StationResult = FetchResult<TideStationList>;

// The callers waiting for one provider's load in flight.
struct PendingLoad {
  std::vector<platform::Completer<StationResult>> waiters;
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

QCoro::Task<StationResult> fetchTideStationList(TideProvider provider) {
  switch (provider) {
    case TideProvider::hko:
    case TideProvider::kartverket:
    case TideProvider::linz: {
      const auto builtIn = builtInTideStations(provider);
      co_return StationResult{.value = TideStationList(builtIn.begin(), builtIn.end())};
    }
    case TideProvider::noaa:
      co_return co_await fetchNoaaStations();
    case TideProvider::dfo:
      co_return co_await loadDfoTideStations();
    case TideProvider::dmi:
      co_return co_await loadDmiTideStations();
    case TideProvider::meteogalicia:
      co_return co_await fetchMeteoGaliciaStations();
    case TideProvider::jma:
      co_return co_await loadJmaTideStations();
    case TideProvider::cwa:
      co_return co_await loadCwaTideStations();
    case TideProvider::marineInstitute:
      co_return co_await fetchMarineInstituteStations();
  }
  co_return StationResult{.outcome = FetchOutcome::unknown};
}

bool worthRetrying(FetchOutcome outcome) {
  // A missing list or an unreadable one will not change on a second try.
  return outcome != FetchOutcome::notFound && outcome != FetchOutcome::badData;
}

QCoro::Task<StationResult> loadTideStationsWithRetry(TideProvider provider) {
  StationResult result = co_await fetchTideStationList(provider);
  if (result.outcome && worthRetrying(*result.outcome)) {
    platform::logLine("tide stations " + std::string(tideProviderName(provider)) + ": " +
                      std::string(common::net::fetchOutcomeName(*result.outcome)) + " — retrying once");
    result = co_await fetchTideStationList(provider);
  }
  if (!result.outcome && result.value) state().lists[provider] = *result.value;
  co_return result;
}

// Runs the one load of a provider and hands its result to every waiter.
QCoro::Task<> runSharedLoad(TideProvider provider, std::shared_ptr<PendingLoad> pending) {
  ++state().running;
  StationResult result;
  try {
    result = co_await loadTideStationsWithRetry(provider);
  } catch (...) {
    // The fetches report failures as outcomes; anything else is a fault, logged.
    platform::logLine("tide stations " + std::string(tideProviderName(provider)) +
                      ": load failed: " + platform::describeError(std::current_exception()));
    result = StationResult{.outcome = FetchOutcome::unknown};
  }
  // Removed before the waiters resume, so one of them calling again starts
  // a new load when this one stored nothing.
  auto& requests = state().requests;
  if (const auto found = requests.find(provider); found != requests.end() && found->second == pending) {
    requests.erase(found);
  }
  --state().running;
  for (platform::Completer<StationResult>& waiter : pending->waiters) waiter.complete(StationResult(result));
}

}  // namespace

QCoro::Task<FetchResult<TideStationList>> loadTideStations(TideProvider provider) {
  StationListState& lists = state();
  if (const auto found = lists.lists.find(provider); found != lists.lists.end()) {
    co_return StationResult{.value = found->second};
  }
  platform::Completer<StationResult> mine;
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
