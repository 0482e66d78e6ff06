/*
 * Keeps the chosen solar-wind window in a function-local static, built on first use, so that
 * callers share one notifier.
 */
#include "weather/space_weather/solar_wind_window_state.h"

namespace orvane::weather {

platform::ValueNotifier<base::Duration>& solarWindWindow() {
  static platform::ValueNotifier<base::Duration> window(base::Duration::days(1));
  return window;
}

void setSolarWindWindow(base::Duration window) { solarWindWindow().setValue(window); }

}  // namespace orvane::weather
