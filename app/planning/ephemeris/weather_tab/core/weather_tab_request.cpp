/*
 * Decides which source answers for a time, names a load by a key, picks the hour to show and
 * writes temperatures as text. Times are compared through asUtcMicroseconds(), so both sides must
 * be wall clocks of the same zone. Places and temperatures share one rounding to whole numbers.
 */
#include "planning/ephemeris/weather_tab/core/weather_tab_request.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace orvane::planning::ephemeris {
namespace {

constexpr std::int64_t kMicrosecondsPerMinute = 60'000'000;
constexpr std::int64_t kArchiveAfterMicroseconds = 6LL * 24 * 60 * kMicrosecondsPerMinute;
constexpr std::int64_t kNearestHourLimitMinutes = 91;

std::string roundedText(double value) { return std::to_string(static_cast<long long>(std::round(value))); }

}  // namespace

bool needsForecastArchive(const base::WallClock& time, const base::WallClock& now) {
  return time.asUtcMicroseconds() < now.asUtcMicroseconds() - kArchiveAfterMicroseconds;
}

std::string weatherRequestKey(bool archive, double latitude, double longitude, const base::WallClock& time) {
  // Nearby places share a key: latitudes 51.79 and 51.81 both give 1036.
  return std::string(archive ? "archive" : "forecast") + "|" + roundedText(latitude * 20) + "|" +
         roundedText(longitude * 20) + "|" + std::to_string(time.year) + "-" + std::to_string(time.month) + "-" +
         std::to_string(time.day);
}

std::optional<TabForecastHour> nearestForecastHour(const std::optional<TabForecast>& forecast,
                                                   const base::WallClock& time) {
  if (!forecast || forecast->hours.empty()) return std::nullopt;
  const std::int64_t target = time.asUtcMicroseconds();
  const TabForecastHour* best = nullptr;
  std::int64_t bestMinutes = 0;
  for (const TabForecastHour& hour : forecast->hours) {
    // The division drops part minutes, so an hour 90 min 59 s away counts as 90 and is still
    // accepted.
    const std::int64_t minutes = std::llabs((hour.time.asUtcMicroseconds() - target) / kMicrosecondsPerMinute);
    if (!best || minutes < bestMinutes) {
      best = &hour;
      bestMinutes = minutes;
    }
  }
  if (bestMinutes >= kNearestHourLimitMinutes) return std::nullopt;
  return *best;
}

std::string temperatureText(double celsius, bool fahrenheit) {
  // Rounding comes last: 20.5 °C is 68.9 °F and shows as 69, where rounding first would give 70.
  if (fahrenheit) return roundedText(celsius * 9 / 5 + 32) + "°F";
  return roundedText(celsius) + "°C";
}

}  // namespace orvane::planning::ephemeris
