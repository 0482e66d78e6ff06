/*
 * Turns hourly weather into the pressure and temperature at the eye, and builds the text keys for
 * asking it. airStateFromWeather takes one hour from nearestAirHour, carries its pressure to the
 * eye with pressureAtEye and drops implausible results. airRequestKey extends a key made by
 * airBaseKey, so the base key comes first. No state is kept between calls.
 */
#include "viewfinder/scene_loading/core/scene_air_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvane::viewfinder {
namespace {

constexpr std::int64_t kMicrosecondsPerDay = 86'400'000'000LL;
constexpr int kArchiveAfterDays = 6;
constexpr std::int64_t kFarthestHourMinutes = 91;

std::string dateText(const base::WallClock& t) {
  return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day);
}

// The standard atmosphere's pressure ratio at a height (m) against sea level
// (the barometric formula of the International Standard Atmosphere).
double standardPressureRatio(double height) {
  // The clamp keeps the base of the power between about 0.797 (9000 m) and 1.011 (-500 m), so it
  // stays positive.
  return std::pow(1 - 2.25577e-5 * std::clamp(height, -500.0, 9000.0), 5.25588);
}

}  // namespace

AirWeatherSource airWeatherSourceFor(const base::WallClock& planning, const base::WallClock& now) {
  // Strictly earlier: a planning time exactly 6 days back still takes the forecast.
  return planning.asUtcMicroseconds() < now.asUtcMicroseconds() - kArchiveAfterDays * kMicrosecondsPerDay
             ? AirWeatherSource::archive
             : AirWeatherSource::forecast;
}

std::string airBaseKey(AirWeatherSource source, double latitude, double longitude, const base::WallClock& planning) {
  const bool archive = source == AirWeatherSource::archive;
  // A latitude of 47.38 gives 947.6, rounded to 948. The forecast key ends in a bare "|", so all
  // its planning days share one base key.
  return std::string(archive ? "archive" : "forecast") + "|" + std::to_string(std::llround(latitude * 20)) + "|" +
         std::to_string(std::llround(longitude * 20)) + "|" + (archive ? dateText(planning) : std::string());
}

std::string airRequestKey(const std::string& baseKey, const base::WallClock& planning, double eyeAltitude) {
  return baseKey + "|" + dateText(planning) + "|" + std::to_string(planning.hour) + "|" +
         std::to_string(std::llround(eyeAltitude));
}

double pressureAtEye(double pressureHpa, double fromHeight, double eyeHeight) {
  const double from = standardPressureRatio(fromHeight);
  // Negated so that a NaN ratio also returns the pressure unchanged.
  if (!(from > 0)) return pressureHpa;
  // 1013.25 hPa at 0 m becomes about 899 hPa for an eye at 1000 m.
  return pressureHpa * standardPressureRatio(eyeHeight) / from;
}

std::optional<AirWeatherHour> nearestAirHour(const std::vector<AirWeatherHour>& hours, std::int64_t planningMs) {
  const AirWeatherHour* nearest = nullptr;
  std::int64_t best = 0;
  for (const AirWeatherHour& hour : hours) {
    // The division drops seconds: 90 min 59 s counts as 90 and still passes the limit of 91.
    const std::int64_t minutes = std::llabs(hour.timeMs - planningMs) / 60'000;
    if (!nearest || minutes < best || (minutes == best && hour.timeMs < nearest->timeMs)) {
      nearest = &hour;
      best = minutes;
    }
  }
  if (!nearest || best >= kFarthestHourMinutes) return std::nullopt;
  return *nearest;
}

std::optional<AirState> airStateFromWeather(const std::vector<AirWeatherHour>& hours, std::int64_t planningMs,
                                            double groundElevation, double eyeAltitude) {
  const std::optional<AirWeatherHour> hour = nearestAirHour(hours, planningMs);
  // A nearest hour without a temperature ends the search; the next nearest is not tried.
  if (!hour || !hour->temperature) return std::nullopt;
  std::optional<double> pressure;
  if (hour->surfacePressure) {
    pressure = pressureAtEye(*hour->surfacePressure, groundElevation, eyeAltitude);
  } else if (hour->seaLevelPressure) {
    pressure = pressureAtEye(*hour->seaLevelPressure, 0, eyeAltitude);
  }
  if (!pressure) return std::nullopt;
  const double temperature = *hour->temperature;
  // The negated ranges also reject NaN.
  if (!(temperature >= -80 && temperature <= 70) || !(*pressure >= 500 && *pressure <= 1100)) return std::nullopt;
  return AirState{*pressure, temperature};
}

bool airStatesNearlyEqual(const std::optional<AirState>& a, const std::optional<AirState>& b) {
  if (!a || !b) return !a && !b;
  return std::abs(a->pressureHpa - b->pressureHpa) < 0.05 && std::abs(a->temperatureC - b->temperatureC) < 0.05;
}

}  // namespace orvane::viewfinder
