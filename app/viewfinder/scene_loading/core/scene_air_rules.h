#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/wall_clock.h"

namespace orvane::viewfinder {

// The air at the eye that the sky's refraction reads: pressure (hPa) at the
// eye altitude and the 2 m temperature (degrees C).
struct AirState {
  double pressureHpa = 0;
  double temperatureC = 0;

  friend bool operator==(const AirState&, const AirState&) = default;
};

// One hour of the weather data the air state is taken from; values the
// answer lacks are none.
struct AirWeatherHour {
  std::int64_t timeMs = 0;                   // UTC instant of the hour
  std::optional<double> temperature{};       // "temperature_2m", degrees C
  std::optional<double> surfacePressure{};   // "surface_pressure", hPa at the ground
  std::optional<double> seaLevelPressure{};  // "pressure_msl", hPa at 0 m

  friend bool operator==(const AirWeatherHour&, const AirWeatherHour&) = default;
};

// Which weather service holds the planning hour.
enum class AirWeatherSource { forecast, archive };

// The archive for a planning time earlier than now minus 6 days (both read
// as wall clocks of the display zone), else the forecast.
AirWeatherSource airWeatherSourceFor(const base::WallClock& planning, const base::WallClock& now);

// "archive" or "forecast", "|", round(latitude x 20), "|", round(longitude x
// 20), "|", and for the archive the planning date as "y-m-d" without leading
// zeros: places of one 0.05-degree cell (and day, for the archive) share it.
std::string airBaseKey(AirWeatherSource source, double latitude, double longitude, const base::WallClock& planning);

// The base key, "|", the planning date ("y-m-d"), "|", the planning hour,
// "|", the eye altitude rounded to whole metres.
std::string airRequestKey(const std::string& baseKey, const base::WallClock& planning, double eyeAltitude);

// A pressure taken at `fromHeight` (m) carried to `eyeHeight` (m) by the
// standard-atmosphere ratio f(eye) / f(from), f(h) = (1 - 2.25577e-5 h)^5.25588,
// both heights held to -500..9000 m; unchanged when f(from) is not positive.
double pressureAtEye(double pressureHpa, double fromHeight, double eyeHeight);

// The hour nearest the planning instant in whole minutes, the earlier on a
// tie; none when the nearest is 91 minutes away or more.
std::optional<AirWeatherHour> nearestAirHour(const std::vector<AirWeatherHour>& hours, std::int64_t planningMs);

// The air state at the eye from the hour nearest the planning instant: its
// temperature and its surface pressure (at the ground elevation, m) or
// sea-level pressure (at 0 m) carried to the eye altitude (m). None without
// an hour, a temperature or a pressure, and outside -80..70 degrees C or
// 500..1100 hPa.
std::optional<AirState> airStateFromWeather(const std::vector<AirWeatherHour>& hours, std::int64_t planningMs,
                                            double groundElevation, double eyeAltitude);

// Both none, or pressures less than 0.05 hPa and temperatures less than
// 0.05 degrees C apart.
bool airStatesNearlyEqual(const std::optional<AirState>& a, const std::optional<AirState>& b);

}  // namespace orvane::viewfinder
