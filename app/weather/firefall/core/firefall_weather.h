#pragma once

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/wall_clock.h"

namespace orvane::weather {

// A forecast answer for the fall that cannot be read; the message says what
// was wrong ("firefall forecast: \"hourly\" is not a map").
class FirefallAnswerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The weather of one forecast answer for the fall, read once. Hourly series
// are aligned with `times`, Los Angeles wall-clock texts to the minute
// ("2027-02-14T17:00"); a missing or null value reads 0.
struct FirefallWeather {
  std::vector<std::string> times;
  std::vector<double> cloudCover;     // percent
  std::vector<double> precipitation;  // mm
  std::vector<double> temperature;    // degrees C
  std::vector<double> snowfall;       // cm as the service gives it, counted with precipitation
  std::map<std::string, double> dailyPrecipitation;   // "yyyy-MM-dd" -> mm
  std::map<std::string, double> dailyMaxTemperature;  // "yyyy-MM-dd" -> degrees C
  std::map<std::string, std::vector<std::size_t>> hoursByDate;  // date -> hourly indexes, in order
};

// The weather of the forecast hour nearest a time; cloud 100, unknown and
// temperature 0 when no hour is near.
struct HourWeather {
  double cloudCover = 100;
  bool known = false;
  double temperature = 0;
};

// Reads the answer: a map with an "hourly" map ("time" and the series
// "cloud_cover", "precipitation", "temperature_2m", "snowfall") and an
// optional "daily" map ("time", "precipitation_sum", "temperature_2m_max").
// Throws FirefallAnswerError for another shape.
FirefallWeather parseFirefallWeather(const nlohmann::json& answer);

// The index of the hourly time nearest `time` (the earlier on ties); none
// when the nearest lies 3 hours or more away or no time can be read.
std::optional<std::size_t> nearestHourIndex(const std::vector<std::string>& times, const base::WallClock& time);
HourWeather weatherNearest(const FirefallWeather& weather, const base::WallClock& time);
// The date's hourly precipitation plus its hourly snowfall; 0 for a date
// without hours.
double sumHourlyForDate(const FirefallWeather& weather, const std::string& date);

}  // namespace orvane::weather
