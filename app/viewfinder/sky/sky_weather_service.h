#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/sky/core/gfs_grid.h"
#include "viewfinder/sky/core/sky_weather_cache.h"

namespace orvane::viewfinder {

// How far the sky weather of the requested key has come.
enum class SkyWeatherLoadState { loading, ready, empty, failed };

// What the sky weather needs from outside: the forecast cloud cells of an
// hour and place for a model (none when there are none; it may fail), the
// clock of the failure back-off, a way to follow the app's weather-model
// choice (empty: not followed), and the aerosol fetch of a place that every
// refresh starts (never failing; empty: not asked).
struct SkyWeatherSources {
  std::function<QCoro::Task<std::optional<GfsGridRequest>>(base::DateTime time, std::optional<std::string> model,
                                                           double latitude, double longitude)>
      loadCells;
  std::function<base::DateTime()> clock = &base::DateTime::now;
  std::function<platform::ListenerHandle(std::function<void()> changed)> watchWeatherModel;
  std::function<QCoro::Task<>(double latitude, double longitude)> fetchAerosolDepth;
};

// The forecast clouds over the viewfinder's sky dome: the model of the
// latest requested place, hour and forecast model, loaded at most one at a
// time and kept for 16 keys, with the load state of the requested key and a
// revision that the views redraw on (and then ask again). A failed key is not
// asked again for 30 seconds. UI loop only.
class SkyWeatherService {
 public:
  static constexpr std::int64_t kFailureBackOffMs = 30'000;

  explicit SkyWeatherService(SkyWeatherSources sources);
  ~SkyWeatherService();
  SkyWeatherService(const SkyWeatherService&) = delete;
  SkyWeatherService& operator=(const SkyWeatherService&) = delete;

  // Makes the model of (time, model, place) the one shown: at once from the
  // loaded or cached models, else by loading it when no load runs; starts
  // the aerosol fetch of the place. Callers draw without waiting for it; the
  // task never fails.
  QCoro::Task<> refresh(base::DateTime time, std::optional<std::string> model, double latitude, double longitude);

  // The state of the requested key, set one microtask after it is published.
  platform::ValueNotifier<SkyWeatherLoadState>& loadState() { return loadState_; }
  // Raised whenever the shown model changes or a load ends that the views
  // should ask again after.
  platform::ValueNotifier<int>& revision() { return revision_; }
  // The model shown; null before the first one.
  const std::shared_ptr<const GfsGrid>& loadedModel() const { return loadedModel_; }
  const std::string& requestedKey() const { return requestedKey_; }
  const std::string& loadedKey() const { return loadedKey_; }
  bool isLoading() const { return inFlight_; }

  // Forgets every key, model and subscription, keeping the notifiers and
  // their listeners. A load still running must have ended.
  void forgetForTesting();

 private:
  struct Alive {};

  void publishSkyWeatherState(const std::string& key, SkyWeatherLoadState state);
  void recordSkyWeatherFailure(const std::string& key);
  void showModel(const std::string& key, std::shared_ptr<const GfsGrid> model);
  void bumpRevision();
  // Loads the models of the next three hours that are not cached, while no
  // other load runs.
  QCoro::Task<> prefetchSkyWeather(base::DateTime time, std::optional<std::string> model, double latitude,
                                   double longitude);
  QCoro::Task<std::shared_ptr<const GfsGrid>> loadModel(base::DateTime time, std::optional<std::string> model,
                                                        double latitude, double longitude);

  SkyWeatherSources sources_;
  std::string requestedKey_;
  std::string loadedKey_;
  std::shared_ptr<const GfsGrid> loadedModel_;
  std::string failedKey_;
  std::optional<base::DateTime> failedAt_;
  SkyWeatherLoadState lastFailureState_ = SkyWeatherLoadState::failed;
  platform::ValueNotifier<SkyWeatherLoadState> loadState_{SkyWeatherLoadState::loading};
  platform::ValueNotifier<int> revision_{0};
  SkyWeatherCache cache_;
  bool inFlight_ = false;
  bool subscribed_ = false;
  platform::ListenerHandle weatherModelListener_;
  // Queued state publications hold it weakly, so none outlives the service.
  std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
};

// "ready" for a model with at least one cloud level, else "empty".
SkyWeatherLoadState skyWeatherStateOf(const GfsGrid& model);

// The process-wide sky weather, fed by the shared cloud grid fetch and the
// weather-model choice of SkyWeatherModelChoicePort.
SkyWeatherService& skyWeatherService();
// Refreshes the process-wide sky weather (see SkyWeatherService::refresh).
QCoro::Task<> refreshSkyWeather(base::DateTime time, std::optional<std::string> model, double latitude,
                                double longitude);
// Forgets the process-wide sky weather. A load still running must have ended.
void resetSkyWeatherForTesting();

}  // namespace orvane::viewfinder
