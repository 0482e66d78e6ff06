/*
 * Keeps one cloud model on show and swaps it as views ask for other hours, places or forecast
 * models. A refresh turns its arguments into a key and answers from the back-off, the shown model
 * or the cache before it starts a load, whose cells become a dome on a background thread. Both
 * refresh and the prefetch take inFlight_, so they share one load slot. Results reach the views
 * through two notifiers: the load state, set from a microtask, and a revision number that tells
 * them to redraw and ask again.
 */
#include "viewfinder/sky/sky_weather_service.h"

#include <exception>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "viewfinder/sky/core/sky_weather_key.h"
#include "viewfinder/sky/gfs_cloud_grid_fetch.h"
#include "viewfinder/sky/ports.h"

namespace orvane::viewfinder {
namespace {

constexpr int kPrefetchHours = 3;

SkyWeatherService* makeProcessService() {
  SkyWeatherSources sources;
  sources.loadCells = [](base::DateTime time, std::optional<std::string> model, double latitude, double longitude) {
    return gfsCloudGridFetch().fetchCloudGrid(time, std::move(model), latitude, longitude);
  };
  sources.watchWeatherModel = [](std::function<void()> changed) -> platform::ListenerHandle {
    const auto& choice = skyWeatherModelChoicePort.get().weatherModelChoice;
    // With no choice to follow, the empty handle stands for no subscription, and the sky weather
    // then changes only when a refresh asks for another key.
    if (!choice) return {};
    return choice()->addListener(std::move(changed));
  };
  sources.fetchAerosolDepth = [](double latitude, double longitude) -> QCoro::Task<> {
    const auto& fetch = skyAerosolPort.get().fetchAerosolDepth;
    if (fetch) co_await fetch(latitude, longitude);
  };
  return new SkyWeatherService(std::move(sources));
}

}  // namespace

// Looks only at whether the grid has cloud levels, so a load that succeeded with none is shown as
// empty and does not count as a failure.
SkyWeatherLoadState skyWeatherStateOf(const GfsGrid& model) {
  return model.grid.cloudCover.empty() ? SkyWeatherLoadState::empty : SkyWeatherLoadState::ready;
}

SkyWeatherService::SkyWeatherService(SkyWeatherSources sources) : sources_(std::move(sources)) {}

SkyWeatherService::~SkyWeatherService() = default;

QCoro::Task<> SkyWeatherService::refresh(base::DateTime time, std::optional<std::string> model, double latitude,
                                         double longitude) {
  // Subscribes on the first refresh, not in the constructor, and only once. A changed model choice
  // loads nothing here: it raises the revision, and the views come back with the new model.
  if (!subscribed_) {
    subscribed_ = true;
    if (sources_.watchWeatherModel) weatherModelListener_ = sources_.watchWeatherModel([this] { bumpRevision(); });
  }
  if (sources_.fetchAerosolDepth) platform::runDetached(sources_.fetchAerosolDepth(latitude, longitude));
  const std::string key = skyWeatherKey(time.millisecondsSinceEpoch(), model, latitude, longitude);
  // Set before any early return, because queued states and running loads compare their own key
  // with this one to learn whether they are still wanted.
  requestedKey_ = key;
  // Holds back only the key that failed last: 29,999 ms after the failure it still reports that
  // failure, at 30,000 ms it loads again. Another key passes straight through.
  if (key == failedKey_ && failedAt_ &&
      sources_.clock().millisecondsSinceEpoch() - failedAt_->millisecondsSinceEpoch() < kFailureBackOffMs) {
    publishSkyWeatherState(key, lastFailureState_);
    co_return;
  }
  if (key != loadedKey_) publishSkyWeatherState(key, SkyWeatherLoadState::loading);
  // The shown model is answered without a revision bump, since nothing changed to redraw. A bump
  // here would make the views ask again without end.
  if (key == loadedKey_ && loadedModel_) {
    publishSkyWeatherState(key, skyWeatherStateOf(*loadedModel_));
    co_return;
  }
  if (std::shared_ptr<const GfsGrid> cached = cache_.find(key)) {
    showModel(key, std::move(cached));
    platform::runDetached(prefetchSkyWeather(time, std::move(model), latitude, longitude));
    co_return;
  }
  // A load for another key runs: it ends with a revision bump, and the views
  // then ask again.
  if (inFlight_) co_return;
  // Taken before the first co_await, so a second refresh on the UI loop cannot slip in and start
  // its own load.
  inFlight_ = true;
  try {
    // The model name is copied here because the prefetch below still needs it.
    if (std::shared_ptr<const GfsGrid> loaded = co_await loadModel(time, model, latitude, longitude)) {
      cache_.store(key, loaded);
      // A result that arrives after the views moved to another key stays in the cache for later
      // but does not replace what is shown.
      if (key == requestedKey_) showModel(key, std::move(loaded));
    } else {
      recordSkyWeatherFailure(key);
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("sky weather: load failed: ") + error.what());
    recordSkyWeatherFailure(key);
  }
  // Cleared before the bump and the prefetch, as both lead to code that gives up while a load is
  // marked as running.
  inFlight_ = false;
  if (key != requestedKey_) {
    bumpRevision();
  } else if (key == loadedKey_) {
    // Reached only when this load's model is the one on show, so a failed key is not followed by
    // requests for its next hours.
    platform::runDetached(prefetchSkyWeather(time, std::move(model), latitude, longitude));
  }
}

QCoro::Task<std::shared_ptr<const GfsGrid>> SkyWeatherService::loadModel(base::DateTime time,
                                                                         std::optional<std::string> model,
                                                                         double latitude, double longitude) {
  std::optional<GfsGridRequest> cells = co_await sources_.loadCells(time, std::move(model), latitude, longitude);
  // No cells gives a null model, which refresh records as a failure and the prefetch skips.
  if (!cells) co_return std::shared_ptr<const GfsGrid>();
  // The dome follows every sight line through the levels: too long for the loop.
  GfsGrid dome = co_await platform::runInBackground(
      [cells = std::move(*cells), latitude, longitude] { return computeSkyCloudDome(cells, latitude, longitude); });
  co_return std::make_shared<const GfsGrid>(std::move(dome));
}

QCoro::Task<> SkyWeatherService::prefetchSkyWeather(base::DateTime time, std::optional<std::string> model,
                                                    double latitude, double longitude) {
  for (int hour = 1; hour <= kPrefetchHours; ++hour) {
    // Counts from the requested time: a refresh for 12:00 looks ahead to 13:00, 14:00 and 15:00.
    const base::DateTime next = time.add(base::Duration::hours(hour));
    const std::string key = skyWeatherKey(next.millisecondsSinceEpoch(), model, latitude, longitude);
    if (cache_.find(key)) continue;
    if (inFlight_) co_return;
    inFlight_ = true;
    try {
      if (std::shared_ptr<const GfsGrid> loaded = co_await loadModel(next, model, latitude, longitude)) {
        cache_.store(key, std::move(loaded));
      }
    } catch (const std::exception& error) {
      // A failed prefetch is only logged. It starts no back-off, so a view that later asks for
      // that hour still gets a real attempt, and the loop goes on to the next hour.
      platform::logLine(std::string("sky weather: prefetch failed: ") + error.what());
    }
    inFlight_ = false;
    // A view asked for another key meanwhile and waits for this load to end.
    if (requestedKey_ != loadedKey_) {
      bumpRevision();
      co_return;
    }
  }
}

void SkyWeatherService::publishSkyWeatherState(const std::string& key, SkyWeatherLoadState state) {
  // The weak pointer is tested before any member is read, because the service may be gone when the
  // microtask runs.
  platform::scheduleMicrotask([this, alive = std::weak_ptr<Alive>(alive_), key, state] {
    // A late answer for an older key never overwrites the state of a newer one.
    if (alive.expired() || key != requestedKey_) return;
    loadState_.setValue(state);
  });
}

void SkyWeatherService::recordSkyWeatherFailure(const std::string& key) {
  // Without this check, a late failure of an abandoned key would overwrite the back-off of the key
  // now wanted.
  if (key != requestedKey_) return;
  failedKey_ = key;
  failedAt_ = sources_.clock();
  lastFailureState_ = SkyWeatherLoadState::failed;
  publishSkyWeatherState(key, SkyWeatherLoadState::failed);
}

void SkyWeatherService::showModel(const std::string& key, std::shared_ptr<const GfsGrid> model) {
  loadedKey_ = key;
  loadedModel_ = std::move(model);
  // Reads the member, as the parameter has been moved from.
  publishSkyWeatherState(key, skyWeatherStateOf(*loadedModel_));
  bumpRevision();
}

void SkyWeatherService::bumpRevision() { revision_.setValue(revision_.value() + 1); }

void SkyWeatherService::forgetForTesting() {
  // Lets queued publications run first; the new token then cuts off any left over, and the state
  // is set to loading only after that.
  platform::drainMicrotasks();
  alive_ = std::make_shared<Alive>();
  requestedKey_.clear();
  loadedKey_.clear();
  loadedModel_.reset();
  failedKey_.clear();
  failedAt_.reset();
  lastFailureState_ = SkyWeatherLoadState::failed;
  loadState_.setValue(SkyWeatherLoadState::loading);
  cache_ = {};
  inFlight_ = false;
  // The next refresh subscribes again through the same sources, which are kept.
  subscribed_ = false;
  weatherModelListener_ = {};
}

SkyWeatherService& skyWeatherService() {
  // Views keep listening to its notifiers for the whole run.
  static SkyWeatherService* service = makeProcessService();
  return *service;
}

QCoro::Task<> refreshSkyWeather(base::DateTime time, std::optional<std::string> model, double latitude,
                                double longitude) {
  return skyWeatherService().refresh(time, std::move(model), latitude, longitude);
}

void resetSkyWeatherForTesting() { skyWeatherService().forgetForTesting(); }

}  // namespace orvane::viewfinder
