/*
 * Builds the request URL for pressure-level profiles at a list of points and turns the JSON answer
 * into one column of heights and covers per point and hour. Both halves spell the hourly member
 * names through the same helper, so the parser must get the levels and variable the URL was built
 * with. Columns keep the order of the answer's locations and, inside a location, of its hours. A
 * caller picks an hour index with nearestProfileHour and hands it to profileColumnsAlong, which
 * copies out the columns along one line of points. Unreadable time lists throw, while missing
 * values only leave gaps.
 */
#include "weather/forecast/core/cloud_profile_request.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/core/forecast_service_error.h"

namespace orvane::weather {

namespace {

constexpr const char* kSource = "profile answer";

// Being noreturn, it lets the checks in the parser use the tested value right after the if,
// without an else.
[[noreturn]] void fail(ForecastAnswerError::Kind kind, const std::string& what) {
  throw ForecastAnswerError(kind, std::string(kSource) + ": " + what);
}

// For example "cloud_cover" at 850 becomes "cloud_cover_850hPa", in the query as in the answer.
std::string levelName(const std::string& variable, int level) {
  return variable + "_" + std::to_string(level) + "hPa";
}

// A missing name or a non-object gives a shared static null, so lookups can be chained without
// checks. The result refers into `object` or to that static, which is why the parser may keep its
// address while the answer lives.
const nlohmann::json& member(const nlohmann::json& object, const std::string& name) {
  static const nlohmann::json kNone;
  if (!object.is_object()) return kNone;
  const auto it = object.find(name);
  return it == object.end() ? kNone : *it;
}

// Entry i of an array member as a number; none for anything else.
std::optional<double> numberAt(const nlohmann::json& array, std::size_t i) {
  // A list shorter than the hours and a JSON null both count as a gap, not as an error.
  if (!array.is_array() || i >= array.size() || !array[i].is_number()) return std::nullopt;
  return array[i].get<double>();
}

// Takes the calendar fields as they stand, with no zone conversion.
std::string ymd(const base::DateTime& date) {
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date.year()), static_cast<int>(date.month()),
                static_cast<int>(date.day()));
  return text;
}

}  // namespace

// The parser defaults to "cloud_cover", so an answer to a humidity request needs this name passed
// explicitly.
std::string profileVariable(bool humidity) { return humidity ? "relative_humidity" : "cloud_cover"; }

std::string cloudProfileUrl(const ForecastRequestContext& context,
                            const std::vector<std::pair<double, double>>& points,
                            const std::optional<std::string>& model, const CloudProfileWindow& window) {
  const bool ensemble = isWeatherNextEnsembleMean(model);
  const std::vector<int> levels = profilePressureLevels(model, window.humidity);
  const std::string variable = profileVariable(window.humidity);
  const auto [latitudes, longitudes] = profileCoordinateLists(points);
  std::string hourly;
  // Levels 1000 and 850 give both covers first, then both heights. The second loop can start with
  // a comma because it runs only when the first has written something.
  for (const int level : levels) hourly += (hourly.empty() ? "" : ",") + levelName(variable, level);
  for (const int level : levels) hourly += "," + levelName("geopotential_height", level);
  // An end date without a start date is ignored.
  const std::string days = window.startDate ? "&start_date=" + ymd(*window.startDate) +
                                                  "&end_date=" + ymd(window.endDate.value_or(*window.startDate))
                                            : std::string("&forecast_days=2");
  std::string url = ensemble ? context.hosts.ensemble + "/v1/ensemble" : forecastHost(context) + "/v1/forecast";
  url += "?latitude=" + latitudes + "&longitude=" + longitudes + "&hourly=" + hourly + modelsQueryPart(model) + days +
         "&timezone=auto";
  // The ensemble endpoint has no customer variant, so it never carries the key.
  if (!ensemble) url += weatherApiKeyParam(context);
  return url;
}

PressureProfileSet parseCloudProfileAnswer(const nlohmann::json& answer, const std::vector<int>& levels,
                                           const std::string& variable) {
  // These point into `answer`; nothing of it is copied until the values are read.
  std::vector<const nlohmann::json*> locations;
  if (answer.is_array()) {
    for (const auto& location : answer) locations.push_back(&location);
  } else if (answer.is_object()) {
    locations.push_back(&answer);
  }
  // An empty array, a null or a bare value ends here, so front() below has an element.
  if (locations.empty()) fail(ForecastAnswerError::Kind::missingTimes, "no location");

  PressureProfileSet set;
  const nlohmann::json& first = *locations.front();
  // The first location's hours stand for all locations; the others are read by the same index and
  // their own time lists are not looked at.
  const nlohmann::json& times = member(member(first, "hourly"), "time");
  // A missing or null list is accepted and leaves zero hours, so each location gets an empty
  // column list.
  if (!times.is_null() && !times.is_array()) fail(ForecastAnswerError::Kind::type, "hourly.time is not a list");
  if (times.is_array()) {
    for (std::size_t i = 0; i < times.size(); ++i) {
      if (!times[i].is_string()) {
        fail(ForecastAnswerError::Kind::type, "hourly.time[" + std::to_string(i) + "] is not a text");
      }
      const std::string text = times[i].get<std::string>();
      const auto parsed = base::DateTime::tryParse(text);
      // The 'T' is required as well, so a bare date is refused even if it parses.
      if (!parsed || text.find('T') == std::string::npos) {
        fail(ForecastAnswerError::Kind::format, "\"" + text + "\" is not a date-time");
      }
      set.times.push_back(*parsed);
    }
  }
  if (const auto elevation = member(first, "elevation"); elevation.is_number()) set.elevation = elevation.get<double>();

  const std::size_t hours = set.times.size();
  for (const nlohmann::json* location : locations) {
    const nlohmann::json& hourly = member(*location, "hourly");
    // Both lists run parallel to `levels`, with the shared null where a level is absent, so index
    // l means the same level in each.
    std::vector<const nlohmann::json*> cover;
    std::vector<const nlohmann::json*> height;
    for (const int level : levels) {
      cover.push_back(&member(hourly, levelName(variable, level)));
      height.push_back(&member(hourly, levelName("geopotential_height", level)));
    }
    std::vector<std::optional<CloudProfile>> columns;
    columns.reserve(hours);
    for (std::size_t i = 0; i < hours; ++i) {
      std::vector<std::pair<double, double>> pairs;  // (height, cover)
      for (std::size_t l = 0; l < levels.size(); ++l) {
        const auto h = numberAt(*height[l], i);
        const auto c = numberAt(*cover[l], i);
        // A level lacking either number is left out for this hour only.
        if (h && c) pairs.emplace_back(*h, *c);
      }
      if (pairs.empty()) {
        // The empty entry keeps columns[i] in step with set.times[i].
        columns.emplace_back();
        continue;
      }
      // Order follows height, not the level list: heights 1500, 110, 5600 become 110, 1500, 5600,
      // and each cover moves along with its height.
      std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      CloudProfile column;
      for (const auto& [h, c] : pairs) {
        column.heightsMetres.push_back(h);
        column.cover.push_back(c);
      }
      columns.push_back(std::move(column));
    }
    set.columns.push_back(std::move(columns));
  }
  return set;
}

// Only the late side is limited: a time before the first hour still gets the nearest hour, however
// far away it is.
std::optional<std::size_t> nearestProfileHour(const PressureProfileSet& set, const base::DateTime& time) {
  // The latest hour, not the last: an answer out of order must not hide hours.
  if (set.times.empty() || time > *std::max_element(set.times.begin(), set.times.end())) return std::nullopt;
  std::size_t best = 0;
  std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < set.times.size(); ++i) {
    const std::int64_t gap = std::llabs(set.times[i].microsecondsSinceEpoch() - time.microsecondsSinceEpoch());
    // The strict comparison keeps the first of equal gaps: 06:30 between 06:00 and 07:00 gives
    // 06:00 when the hours ascend.
    if (gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  return best;
}

std::vector<std::optional<CloudProfile>> profileColumnsAlong(const PressureProfileSet& set, std::size_t hour,
                                                             const std::vector<int>& pointIndexes) {
  std::vector<std::optional<CloudProfile>> columns;
  columns.reserve(pointIndexes.size());
  for (const int index : pointIndexes) {
    const auto point = static_cast<std::size_t>(index);
    // The sign is tested on the int, since a negative index turns into a huge value once cast. A
    // bad index or hour yields an empty entry, so the result still has one entry per point index.
    if (index >= 0 && point < set.columns.size() && hour < set.columns[point].size()) {
      columns.push_back(set.columns[point][hour]);
    } else {
      columns.emplace_back();
    }
  }
  return columns;
}

}  // namespace orvane::weather
