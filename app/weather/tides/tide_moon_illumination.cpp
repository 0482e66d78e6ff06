/*
 * Works out how much of the Moon's disc is lit at one instant on a background thread, and hands
 * the percentage to the awaiting coroutine.
 */
#include "weather/tides/tide_moon_illumination.h"

#include <exception>

#include "astronomy/engine/moon_sky_state.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::weather {

QCoro::Task<std::optional<double>> moonIlluminationPercentAt(base::DateTime time) {
  const base::DateTime utc = time.toUtc();
  // Captures the UTC time by value, since the lambda outlives this statement and runs on another
  // thread.
  auto compute = [utc]() -> std::optional<double> {
    try {
      // The milliseconds go in as a fraction of the second: 30 s and 500 ms become 30.5.
      const astro::MoonSkyState moon =
          astro::computeMoonSkyState(0, 0, static_cast<int>(utc.year()), utc.month(), utc.day(), utc.hour(),
                                     utc.minute(), utc.second() + utc.millisecond() / 1000.0, 0, 0);
      return astro::illuminatedPercent(moon.phaseAngle);
    } catch (const std::exception& error) {
      platform::logLine(std::string("tide regime: Moon illumination failed: ") + error.what());
      return std::nullopt;
    }
  };
  co_return co_await platform::runInBackground(std::move(compute));
}

}  // namespace orvane::weather
