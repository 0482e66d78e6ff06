/*
 * Maps Sun altitudes to sky colours and samples them over a time span to build a gradient. Each
 * sample instant gives a Sun altitude, which is rounded and blended between the two colours of its
 * band. Finished gradients go into a static map that calls share without a lock, so calls must not
 * overlap on different threads.
 */
#include "common/sky/sky_gradient.h"

#include <QString>
#include <cmath>
#include <map>
#include <string>

#include "astronomy/engine/sun_shortcuts.h"

namespace orvane::common::inline sky {

std::uint32_t skyColorForSunAltitude(double altitudeDegrees) {
  constexpr std::uint32_t kDay = 0xFF2C5A8Fu;
  constexpr std::uint32_t kHorizon = 0xFFB9722Au;
  constexpr std::uint32_t kCivil = 0xFF13345Eu;
  constexpr std::uint32_t kNautical = 0xFF101A3Du;
  constexpr std::uint32_t kNight = 0xFF0C1430u;
  const double a = std::round(altitudeDegrees);  // half away from zero
  // The tests run from high to low and each relies on the ones before it. Neighbouring bands share
  // their end colour, so there is no jump: -9 gives (9 - 6) / 6 = 0.5, halfway from civil to
  // nautical. NaN fails each test and ends as night.
  if (a >= 6) return kDay;
  if (a >= 0) return lerpColorLinear(kHorizon, kDay, a / 6);
  if (a >= -6) return lerpColorLinear(kHorizon, kCivil, -a / 6);
  if (a >= -12) return lerpColorLinear(kCivil, kNautical, (-a - 6) / 6);
  if (a > -18) return lerpColorLinear(kNautical, kNight, (-a - 12) / 6);
  return kNight;
}

std::optional<DaylightGradient> daylightGradient(const base::DateTime& end, const base::DateTime& start,
                                                 double latitude, double longitude, int steps) {
  static std::map<std::string, DaylightGradient> memo;
  const std::int64_t startMs = start.millisecondsSinceEpoch();
  const std::int64_t span = end.millisecondsSinceEpoch() - startMs;
  // Coordinates enter the key with three decimals, so latitudes 47.1234 and 47.1231 share the
  // gradient computed for whichever came first.
  const std::string key = std::to_string(startMs) + "_" + std::to_string(end.millisecondsSinceEpoch()) + "_" +
                          QString::number(latitude, 'f', 3).toStdString() + "_" +
                          QString::number(longitude, 'f', 3).toStdString() + "_" + std::to_string(steps);
  if (auto hit = memo.find(key); hit != memo.end()) return hit->second;
  if (span <= 0 || steps < 1) return std::nullopt;
  DaylightGradient gradient;
  gradient.colors.reserve(steps + 1);
  gradient.stops.reserve(steps + 1);
  for (int j = 0; j <= steps; ++j) {
    // Multiplying before dividing makes the last sample fall on the end itself. For an hour in 96
    // steps, j = 1 lies 37,500 ms after the start.
    const auto offset = std::llround(static_cast<double>(span) * j / steps);
    const double altitude = astro::sunAltitudeAt(startMs + offset, latitude, longitude);
    gradient.colors.push_back(skyColorForSunAltitude(altitude));
    gradient.stops.push_back(static_cast<double>(j) / steps);
  }
  // The map is emptied before the insert once it holds 13 entries, so it does not grow beyond
  // that.
  if (memo.size() > 12) memo.clear();
  memo.emplace(key, gradient);
  return gradient;
}

}  // namespace orvane::common::sky
