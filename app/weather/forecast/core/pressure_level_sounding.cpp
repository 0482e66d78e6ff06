/*
 * Turns a decoded forecast answer into one height-ordered profile per hour. The times are read
 * first and fix the number of hours; each hour then gathers its requested levels, sorts them and
 * drops those that break the order. A wrong type in the outer structure or a bad time throws and
 * gives up the whole answer, while a bad value inside a level list only counts as missing.
 */
#include "weather/forecast/core/pressure_level_sounding.h"

#include <algorithm>
#include <cmath>

namespace orvane::weather {

namespace {

constexpr const char* kSource = "Pressure-level sounding: ";

// Builds the member name of a variable at a level: "temperature" and 850 give
// "temperature_850hPa".
std::string levelKey(const char* variable, int level) {
  return std::string(variable) + "_" + std::to_string(level) + "hPa";
}

// Dew point from temperature and relative humidity: the Magnus form with
// the Alduchov–Eskridge (1996) constants 17.625 and 243.04 °C.
std::optional<double> dewPointOf(double temperature, std::optional<double> humidity) {
  // Zero humidity has no logarithm, and the negated test turns away NaN as well.
  if (!humidity || !(*humidity > 0)) return std::nullopt;
  // Humidity above 100 counts as 100, where the formula gives back the temperature itself, so the
  // dew point does not rise above it. At 20 °C and 50 % gamma is about 0.647 and the dew point
  // about 9.3 °C.
  const double h = std::clamp(*humidity, 0.01, 100.0);
  const double gamma = std::log(h / 100) + 17.625 * temperature / (temperature + 243.04);
  return 243.04 * gamma / (17.625 - gamma);
}

}  // namespace

std::optional<double> hourlyLevelValue(const nlohmann::json& hourly, const std::string& key, std::size_t hour) {
  if (!hourly.is_object()) return std::nullopt;
  const auto it = hourly.find(key);
  if (it == hourly.end() || !it->is_array() || hour >= it->size()) return std::nullopt;
  // Indexing a const JSON array does not check the bounds, so the size test above has to come
  // first.
  const nlohmann::json& value = (*it)[hour];
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

PressureLevelSounding readPressureLevelSounding(const nlohmann::json& answer, const std::vector<int>& levels) {
  using Kind = SoundingReadError::Kind;
  static const nlohmann::json kEmpty = nlohmann::json::object();
  // Starts at an empty object, so an answer without "hourly" goes through the same lookups and
  // ends as a sounding without hours.
  const nlohmann::json* hourly = &kEmpty;
  std::optional<double> ground;
  if (answer.is_object()) {
    if (const auto it = answer.find("hourly"); it != answer.end()) {
      if (!it->is_object()) throw SoundingReadError(Kind::type, std::string(kSource) + "\"hourly\" is not an object");
      hourly = &*it;
    }
    if (const auto it = answer.find("elevation"); it != answer.end()) {
      if (!it->is_number()) throw SoundingReadError(Kind::type, std::string(kSource) + "\"elevation\" is not a number");
      ground = it->get<double>();
    }
  }

  PressureLevelSounding sounding;
  if (const auto it = hourly->find("time"); it != hourly->end()) {
    if (!it->is_array()) throw SoundingReadError(Kind::type, std::string(kSource) + "\"time\" is not a list");
    for (std::size_t j = 0; j < it->size(); ++j) {
      const nlohmann::json& text = (*it)[j];
      if (!text.is_string()) {
        throw SoundingReadError(Kind::type, std::string(kSource) + "time " + std::to_string(j) + " is not text");
      }
      const auto time = base::DateTime::tryParse(text.get<std::string>());
      if (!time) {
        throw SoundingReadError(Kind::format,
                                std::string(kSource) + "time \"" + text.get<std::string>() + "\" is not a date-time");
      }
      sounding.times.push_back(*time);
    }
  }

  for (std::size_t j = 0; j < sounding.times.size(); ++j) {
    std::vector<SoundingLevel> hour;
    for (const int level : levels) {
      const auto t = hourlyLevelValue(*hourly, levelKey("temperature", level), j);
      const auto z = hourlyLevelValue(*hourly, levelKey("geopotential_height", level), j);
      // Temperatures down to −243 °C are refused because dewPointOf divides by the temperature
      // plus 243.04, which must stay positive.
      if (level <= 0 || !t || !(*t > -243) || !z) continue;
      // A level exactly at the ground stays; without an elevation no level is dropped for its
      // height.
      if (ground && !(*ground <= *z)) continue;
      const auto rh = hourlyLevelValue(*hourly, levelKey("relative_humidity", level), j);
      hour.push_back(SoundingLevel{static_cast<double>(level), *z, *t, dewPointOf(*t, rh),
                                   hourlyLevelValue(*hourly, levelKey("cloud_cover", level), j),
                                   hourlyLevelValue(*hourly, levelKey("wind_speed", level), j),
                                   hourlyLevelValue(*hourly, levelKey("wind_direction", level), j), rh, false});
    }
    // Stable, so levels of equal height keep the order of the request and the first of them is the
    // one that can be kept below.
    std::stable_sort(hour.begin(), hour.end(),
                     [](const SoundingLevel& a, const SoundingLevel& b) { return a.height < b.height; });
    // Models sometimes report a level above the next one; a profile must rise
    // in height while it falls in pressure.
    std::vector<SoundingLevel> kept;
    for (const SoundingLevel& l : hour) {
      // Compares with the last level kept, not the last one seen. With 925 hPa at 800 m, 950 hPa
      // at 850 m and 850 hPa at 1500 m, the 950 is dropped and the 850 still follows the 925.
      if (kept.empty() || (l.height > kept.back().height && l.pressure < kept.back().pressure)) kept.push_back(l);
    }
    // Pushed even when empty, so that levels[j] belongs to times[j].
    sounding.levels.push_back(std::move(kept));
  }
  return sounding;
}

SoundingReload soundingInputsChanged(const SoundingViewInputs& before, const SoundingViewInputs& after) {
  if (before.ymdDate == after.ymdDate && before.refreshCounter == after.refreshCounter) return SoundingReload::none;
  // A changed counter wins over a changed date, and a counter that went down counts as changed
  // too.
  return after.refreshCounter != before.refreshCounter ? SoundingReload::reloadBypassingCache
                                                       : SoundingReload::reload;
}

}  // namespace orvane::weather
