/*
 * Turns a forecast answer into hourly series and per-date maps, then answers lookups on them by
 * time or by date. Parsing checks the shape and throws on a wrong type, but doesn't require the
 * series to be equally long; the lookups check each index instead. An index into the list of times
 * is the link between all hourly series, and the index lists by date are built last, once those
 * times are read.
 */
#include "weather/firefall/core/firefall_weather.h"

#include <cstdint>
#include <limits>

#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::weather {
namespace {

[[noreturn]] void fail(const std::string& what) { throw FirefallAnswerError("firefall forecast: " + what); }

// A missing key is an empty series and a null entry 0.
std::vector<double> numberSeries(const nlohmann::json& block, const char* blockName, const char* key) {
  std::vector<double> series;
  const auto found = block.find(key);
  if (found == block.end() || found->is_null()) return series;
  if (!found->is_array()) fail(std::string("\"") + blockName + "." + key + "\" is not a list");
  series.reserve(found->size());
  for (const nlohmann::json& entry : *found) {
    if (entry.is_null()) {
      // Null keeps its place as 0 so later entries stay aligned with their times: [5, null, 7]
      // must still hold 7 at index 2.
      series.push_back(0.0);
    } else if (entry.is_number()) {
      series.push_back(entry.get<double>());
    } else {
      fail(std::string("\"") + blockName + "." + key + "\" holds a value that is no number");
    }
  }
  return series;
}

// A missing "time" is an empty list.
std::vector<std::string> timeSeries(const nlohmann::json& block, const char* blockName) {
  std::vector<std::string> texts;
  const auto found = block.find("time");
  if (found == block.end()) return texts;
  if (!found->is_array()) fail(std::string("\"") + blockName + ".time\" is not a list");
  texts.reserve(found->size());
  for (const nlohmann::json& entry : *found) {
    if (!entry.is_string()) fail(std::string("\"") + blockName + ".time\" holds a value that is no text");
    texts.push_back(entry.get<std::string>());
  }
  return texts;
}

// The text read as wall-clock fields: microseconds as if they were UTC.
std::optional<std::int64_t> wallClockMicros(const std::string& text) {
  // A text that already ends in Z is refused, since another Z is appended below to make the parser
  // take the fields as UTC.
  if (text.empty() || text.back() == 'Z' || text.back() == 'z') return std::nullopt;
  const std::optional<base::DateTime> read = base::DateTime::tryParse(text + "Z");
  if (!read) return std::nullopt;
  return read->microsecondsSinceEpoch();
}

}  // namespace

FirefallWeather parseFirefallWeather(const nlohmann::json& answer) {
  if (!answer.is_object()) fail("the answer is not a map");
  const auto hourly = answer.find("hourly");
  if (hourly == answer.end() || !hourly->is_object()) fail("\"hourly\" is not a map");

  FirefallWeather weather;
  weather.times = timeSeries(*hourly, "hourly");
  weather.cloudCover = numberSeries(*hourly, "hourly", "cloud_cover");
  weather.precipitation = numberSeries(*hourly, "hourly", "precipitation");
  weather.temperature = numberSeries(*hourly, "hourly", "temperature_2m");
  weather.snowfall = numberSeries(*hourly, "hourly", "snowfall");

  const auto daily = answer.find("daily");
  // A missing or null daily block leaves both daily maps empty, whereas the hourly block is
  // required.
  if (daily != answer.end() && !daily->is_null()) {
    if (!daily->is_object()) fail("\"daily\" is not a map");
    const std::vector<std::string> dates = timeSeries(*daily, "daily");
    const std::vector<double> precipitation = numberSeries(*daily, "daily", "precipitation_sum");
    const std::vector<double> maxTemperature = numberSeries(*daily, "daily", "temperature_2m_max");
    for (std::size_t j = 0; j < dates.size(); ++j) {
      // A date past the end of a shorter series gets no entry, which a reader can tell from the 0
      // stored for a null. A repeated date keeps its last value.
      if (j < precipitation.size()) weather.dailyPrecipitation[dates[j]] = precipitation[j];
      if (j < maxTemperature.size()) weather.dailyMaxTemperature[dates[j]] = maxTemperature[j];
    }
  }
  for (std::size_t j = 0; j < weather.times.size(); ++j) {
    // The first ten characters are the date: "2027-02-14T17:00" is filed under "2027-02-14".
    // Walking the times in order keeps each date's indexes ascending.
    weather.hoursByDate[weather.times[j].substr(0, 10)].push_back(j);
  }
  return weather;
}

std::optional<std::size_t> nearestHourIndex(const std::vector<std::string>& times, const base::WallClock& time) {
  // Both sides are wall-clock fields counted as if UTC, so the difference needs no zone, provided
  // the time is a Los Angeles reading like the texts.
  const std::int64_t target = time.asUtcMicroseconds();
  std::int64_t best = 999 * base::Duration::kMicrosecondsPerDay;
  std::optional<std::size_t> bestIndex;
  for (std::size_t i = 0; i < times.size(); ++i) {
    const std::optional<std::int64_t> hour = wallClockMicros(times[i]);
    if (!hour) continue;
    const std::int64_t difference = *hour > target ? *hour - target : target - *hour;
    // The strict comparison keeps the first entry on a tie: for 17:30, 17:00 wins over 18:00 when
    // it is listed first.
    if (difference < best) {
      best = difference;
      bestIndex = i;
    }
  }
  // Whole-hour division drops the remainder, so 2 h 59 min counts as 2 and passes, while exactly 3
  // h is rejected.
  if (!bestIndex || best / base::Duration::kMicrosecondsPerHour > 2) return std::nullopt;
  return bestIndex;
}

HourWeather weatherNearest(const FirefallWeather& weather, const base::WallClock& time) {
  const std::optional<std::size_t> index = nearestHourIndex(weather.times, time);
  if (!index) return {};
  // A series shorter than the list of times reads 0 past its end. The known flag reports that an
  // hour matched, not that each series had a value for it.
  const auto at = [&](const std::vector<double>& series) { return *index < series.size() ? series[*index] : 0.0; };
  return {at(weather.cloudCover), true, at(weather.temperature)};
}

double sumHourlyForDate(const FirefallWeather& weather, const std::string& date) {
  const auto hours = weather.hoursByDate.find(date);
  if (hours == weather.hoursByDate.end()) return 0.0;
  double sum = 0.0;
  for (const std::size_t i : hours->second) {
    // Each series has its own bounds check, so a shorter one adds nothing for the hours it lacks
    // and the other still counts.
    if (i < weather.precipitation.size()) sum += weather.precipitation[i];
    if (i < weather.snowfall.size()) sum += weather.snowfall[i];
  }
  return sum;
}

}  // namespace orvane::weather
