#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "planning/ephemeris/weather_tab/core/tab_forecast_hour.h"

namespace orvane::planning::ephemeris {

// What a build of the weather tab hands its loader.
struct WeatherTabLoadInputs {
  bool isCurrentTab = false;
  double latitude = 0;   // the planning place, degrees
  double longitude = 0;
  base::DateTime planningWallClock;  // the planning time as a wall clock of the display zone
  base::DateTime nowWallClock;       // now, the same way
};

// The weather tab's forecast: loads the hours of the planning day at the
// planning place while the tab is current, one load per key (source, place
// to 0.05°, day), and keeps only the answer of the newest key. Used on the UI
// thread; `rebuild` runs when an answer is taken.
class WeatherTabLoader {
 public:
  explicit WeatherTabLoader(std::function<void()> rebuild);
  ~WeatherTabLoader();
  WeatherTabLoader(const WeatherTabLoader&) = delete;
  WeatherTabLoader& operator=(const WeatherTabLoader&) = delete;

  // Runs at every build: starts a load when the tab is current, the place is
  // set (not exactly 0°, 0°) and the key differs from the last one.
  void loadWeatherForTab(const WeatherTabLoadInputs& inputs);

  const std::optional<TabForecast>& forecast() const { return forecast_; }
  const std::optional<std::string>& requestKey() const { return requestKey_; }
  bool loading() const { return loading_; }
  // True when the last load failed (the tiles then show no values).
  bool failed() const { return failed_; }

  // A failed key is asked again only after this long, so that a failing
  // source is not asked at every rebuild.
  static constexpr std::int64_t kRetryAfterMs = 30'000;

 private:
  struct Alive {
    bool alive = true;
  };

  std::function<void()> rebuild_;
  std::optional<TabForecast> forecast_;
  std::optional<std::string> requestKey_;
  bool loading_ = false;
  bool failed_ = false;
  std::optional<std::string> failedKey_;
  std::int64_t failedAtMs_ = 0;
  std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
};

}  // namespace orvane::planning::ephemeris
