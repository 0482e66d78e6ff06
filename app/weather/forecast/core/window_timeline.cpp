/*
 * Places moments of a weather window on a horizontal strip and finds the Sun's altitude and the
 * sky colour for them. windowTimeX and windowSunAltitudeAt both work on epoch milliseconds, and an
 * altitude from the latter can go straight into sunAltitudeColour. Nothing here keeps state.
 */
#include "weather/forecast/core/window_timeline.h"

#include <algorithm>
#include <cmath>

namespace orvane::weather {

namespace {

// The fixed colours at 0°, −6°, −12° and −18°; altitudes between them mix two neighbours.
constexpr std::uint32_t kDay = 0xFF7FB2E6;
constexpr std::uint32_t kCivil = 0xFF3C5A86;
constexpr std::uint32_t kNautical = 0xFF1E2D4D;
constexpr std::uint32_t kNight = 0xFF0B1326;

// Mixes each channel on its own and forces full opacity. `f` must stay within 0 to 1: outside it a
// channel could leave 0 to 255 and spill into its neighbour's bits.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, double f) {
  const auto channel = [&](int shift) {
    const double ca = (a >> shift) & 0xFF;
    const double cb = (b >> shift) & 0xFF;
    return static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * f)) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

std::uint32_t sunAltitudeColour(double a) {
  // NaN needs its own test: every comparison below would be false for it, and it would reach the
  // last blend.
  if (std::isnan(a) || a < -18) return kNight;
  if (a >= 0) return kDay;
  // At −3 the fraction is 0.5, so red goes from 127 towards 60 and rounds to 94. At −6 it is 1,
  // exactly the colour the next band starts from, so there is no jump.
  if (a >= -6) return blend(kDay, kCivil, a / -6);
  if (a >= -12) return blend(kCivil, kNautical, (a + 6) / -6);
  return blend(kNautical, kNight, (a + 12) / -6);
}

double windowTimeX(const WeatherWindow& window, const base::DateTime& time, double width) {
  const std::int64_t start = window.start.millisecondsSinceEpoch();
  // The minimum of 1 prevents a division by zero and also covers an end before the start.
  const std::int64_t span = std::max<std::int64_t>(1, window.end.millisecondsSinceEpoch() - start);
  const double f = static_cast<double>(time.millisecondsSinceEpoch() - start) / static_cast<double>(span);
  // In a window from 18:00 to 06:00, 21:00 gives 0.25, which is x = 100 on a 400 px strip.
  return std::clamp(f, 0.0, 1.0) * width;
}

double windowSunAltitudeAt(const WeatherWindow& window, const base::DateTime& time) {
  const std::vector<ForecastHour>& hours = window.hours;
  if (hours.empty()) return -90;
  if (time.isBefore(hours.front().localTime)) return hours.front().sunAltitude;
  if (time.isAfter(hours.back().localTime)) return hours.back().sunAltitude;
  const std::int64_t t = time.millisecondsSinceEpoch();
  for (std::size_t j = 0; j < hours.size(); ++j) {
    const std::int64_t tj = hours[j].localTime.millisecondsSinceEpoch();
    if (t == tj) return hours[j].sunAltitude;
    if (j + 1 < hours.size() && t > tj) {
      const std::int64_t tk = hours[j + 1].localTime.millisecondsSinceEpoch();
      if (t >= tk) continue;
      const std::int64_t gap = tk - tj;
      if (gap < 1) return hours[j].sunAltitude;
      const double f = static_cast<double>(t - tj) / static_cast<double>(gap);
      // With −4° at 20:00 and −12° at 21:00, 20:15 gives −4 + (−8 × 0.25) = −6°.
      return hours[j].sunAltitude + (hours[j + 1].sunAltitude - hours[j].sunAltitude) * f;
    }
  }
  return hours.back().sunAltitude;
}

}  // namespace orvane::weather
