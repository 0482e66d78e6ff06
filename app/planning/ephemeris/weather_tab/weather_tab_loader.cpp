/*
 * Loads the hours for the weather tab and keeps the latest result. loadWeatherForTab() can be
 * called on each rebuild, because the request key stops it from loading again what is under way or
 * already held. An answer updates the loader's state first and then calls rebuild_, so that the
 * tiles can be built from the new state.
 */
#include "planning/ephemeris/weather_tab/weather_tab_loader.h"

#include <exception>
#include <stdexcept>

#include "base/wall_clock.h"
#include "planning/ephemeris/weather_tab/core/weather_tab_request.h"
#include "planning/ephemeris/weather_tab/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning::ephemeris {
namespace {

// A missing port function throws inside the coroutine, so it reaches the caller's co_await as a
// failed load like any other.
QCoro::Task<TabForecast> startLoad(bool archive, base::DateTime day, double latitude, double longitude) {
  const WeatherTabForecastPort& port = weatherTabForecastPort.get();
  if (archive) {
    if (!port.fetchArchiveHours) throw std::runtime_error("the hourly weather archive is not available");
    co_return co_await port.fetchArchiveHours(day, day, latitude, longitude);
  }
  if (!port.fetchPointForecast) throw std::runtime_error("the point forecast is not available");
  co_return co_await port.fetchPointForecast(latitude, longitude);
}

}  // namespace

WeatherTabLoader::WeatherTabLoader(std::function<void()> rebuild) : rebuild_(std::move(rebuild)) {}

WeatherTabLoader::~WeatherTabLoader() { alive_->alive = false; }

void WeatherTabLoader::loadWeatherForTab(const WeatherTabLoadInputs& inputs) {
  if (!inputs.isCurrentTab) return;
  if (inputs.latitude == 0 && inputs.longitude == 0) return;
  const base::WallClock time = base::WallClock::of(inputs.planningWallClock);
  const bool archive = needsForecastArchive(time, base::WallClock::of(inputs.nowWallClock));
  const std::string key = weatherRequestKey(archive, inputs.latitude, inputs.longitude, time);
  // A failure clears requestKey_, so a failed key gets past this check and meets the wait below.
  if (requestKey_ == key) return;
  const std::int64_t nowMs = base::DateTime::now().millisecondsSinceEpoch();
  if (failedKey_ == key && nowMs - failedAtMs_ < kRetryAfterMs) return;
  requestKey_ = key;
  forecast_.reset();
  loading_ = true;
  failed_ = false;
  // Everything comes in as parameters, which the coroutine frame copies; captures would die with
  // the temporary lambda while the load is suspended.
  platform::runDetached([](WeatherTabLoader* self, std::shared_ptr<Alive> alive, std::string key, bool archive,
                           base::DateTime day, double latitude, double longitude) -> QCoro::Task<> {
    std::optional<TabForecast> result;
    std::string error;
    try {
      result = co_await startLoad(archive, day, latitude, longitude);
    } catch (const std::exception& failure) {
      error = failure.what();
    }
    // The flag is checked first, as `self` may be gone. A different key means a later request took
    // over: this answer is dropped and loading_ stays true for the newer one.
    if (!alive->alive || self->requestKey_ != key) co_return;
    if (result) {
      self->forecast_ = std::move(result);
    } else {
      platform::logLine("Weather tab: loading " + key + " failed: " + error);
      self->forecast_.reset();
      self->requestKey_.reset();
      self->failed_ = true;
      // Remembered before rebuild_(), which can lead back to loadWeatherForTab(); without the wait
      // a lasting failure would load over and over.
      self->failedKey_ = key;
      self->failedAtMs_ = base::DateTime::now().millisecondsSinceEpoch();
    }
    self->loading_ = false;
    self->rebuild_();
  }(this, alive_, key, archive, inputs.planningWallClock, inputs.latitude, inputs.longitude));
}

}  // namespace orvane::planning::ephemeris
