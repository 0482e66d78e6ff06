/*
 * Lays a square of points around a place, asks for their cloud levels, and cuts single forecast
 * hours out of the answer. The steps run in that order, and the same CloudGridPoints must serve
 * the request and the parsing, because answers are matched to points only by position. That
 * position is latitude index × n + longitude index, from the south-west corner, and it holds
 * through to the cut grids. Wrong JSON types throw, while absent values are carried as empty until
 * an hour is cut, where defaults replace them.
 */
#include "weather/forecast/core/cloud_point_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "weather/forecast/core/cloud_level_answer.h"

namespace orvane::weather {
namespace {

// Gives 2 × 6 + 1 = 13 points along each axis.
constexpr int kHalf = 6;  // points on each side of the centre
constexpr double kStep = 0.25;

// Ties a level's two answer keys to the height assumed when the answer has none. The position in
// kLevels is the level index of every list in this code, lowest level first.
struct Level {
  const char* cover;
  const char* height;
  float usualHeight;  // metres
};
constexpr std::array<Level, 3> kLevels = {{{"cloud_cover_low", "geopotential_height_850hPa", 1460},
                                           {"cloud_cover_mid", "geopotential_height_600hPa", 4200},
                                           {"cloud_cover_high", "geopotential_height_300hPa", 9160}}};

// Four decimals write multiples of 0.25 exactly.
std::string fixed4(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// Brings 180.25 to -179.75; 180 and -180 both stay as they are.
double wrapped180(double longitude) {
  while (longitude > 180) longitude -= 360;
  while (longitude < -180) longitude += 360;
  return longitude;
}

[[noreturn]] void wrongType(const std::string& source, std::size_t point, const std::string& what) {
  throw CloudLevelAnswerError(source + " point grid answer, point " + std::to_string(point) + ": " + what);
}

// The series under hourly[key]: empty when missing; entries are numbers or null.
std::vector<std::optional<double>> readSeries(const nlohmann::json& hourly, const char* key, const std::string& source,
                                              std::size_t point) {
  // A null keeps its place as an empty entry, because the position in the list is the hour.
  // Dropping it would move all later hours forward.
  std::vector<std::optional<double>> series;
  const auto it = hourly.find(key);
  if (it == hourly.end()) return series;
  if (!it->is_array()) wrongType(source, point, std::string("\"") + key + "\" is no list");
  for (const nlohmann::json& value : *it) {
    if (value.is_null()) {
      series.emplace_back();
    } else if (value.is_number()) {
      series.emplace_back(value.get<double>());
    } else {
      wrongType(source, point, std::string("an entry of \"") + key + "\" is neither a number nor null");
    }
  }
  return series;
}

}  // namespace

CloudGridPoints cloudGridPoints(double latitude, double longitude) {
  // The length of a degree of longitude shrinks with the cosine of the latitude.
  const double c = std::abs(std::cos(latitude * std::numbers::pi / 180));
  // Widens the longitude step to keep the points about as far apart east to west as north to
  // south: at 60 degrees, 1 / 0.5 gives k = 2 and steps of 0.5 degrees. Near the poles the
  // division is avoided, as the result would be held to 8 anyway.
  const int k = c < 0.05 ? 8 : std::clamp(static_cast<int>(std::lround(1 / c)), 1, 8);
  // Snapping to the step gives nearby places the same points: 47.3 becomes 47.25. The limit of
  // 88.5 leaves room for six steps of 0.25, so the outermost row ends at the pole.
  const double centre = std::clamp(std::round(latitude / kStep) * kStep, -88.5, 88.5);
  const double g = std::round(longitude / (k * kStep));
  CloudGridPoints grid;
  for (int j = -kHalf; j <= kHalf; ++j) {
    grid.latitudes.push_back(centre + j * kStep);
    // Not wrapped here, so the longitudes keep rising across the date line: a centre of 180 with k
    // = 1 runs to 181.5. Only the request text is wrapped.
    grid.longitudes.push_back((g + j) * k * kStep);
  }
  return grid;
}

std::string cloudPointGridUrl(const ForecastModelQuery& parts, const CloudGridPoints& grid, const std::string& day) {
  std::string latitudes, longitudes;
  for (const double latitude : grid.latitudes) {
    for (const double longitude : grid.longitudes) {
      // Both texts grow together, so one test places the commas in both, and the n-th latitude
      // belongs to the n-th longitude.
      if (!latitudes.empty()) {
        latitudes += ',';
        longitudes += ',';
      }
      latitudes += fixed4(latitude);
      longitudes += fixed4(wrapped180(longitude));
    }
  }
  std::string variables;
  for (const Level& level : kLevels) variables += (variables.empty() ? "" : ",") + std::string(level.cover);
  for (const Level& level : kLevels) variables += "," + std::string(level.height);
  // Parsed as UTC midnight so that adding a day gives the next calendar date, also at the end of a
  // month.
  const base::DateTime start = base::DateTime::parse(day + "T00:00:00Z");
  return parts.host + "/v1/forecast?latitude=" + latitudes + "&longitude=" + longitudes + "&hourly=" + variables +
         parts.modelsPart + "&start_date=" + day + "&end_date=" + utcDateText(start.add(base::Duration::days(1))) +
         "&timezone=UTC&cell_selection=nearest" + parts.keyPart;
}

std::optional<CloudLevelTimeGrid> parseCloudLevelTimeGrid(const nlohmann::json& answer, const CloudGridPoints& grid,
                                                          const std::string& source) {
  const std::size_t n = grid.latitudes.size();
  // The test for n = 0 is needed because an empty list would otherwise match 0 × 0 points.
  if (!answer.is_array() || answer.size() != n * n || n == 0) return std::nullopt;
  CloudLevelTimeGrid result;
  // Tells a missing "hourly" (null pointer, read as no values) from one of the wrong type
  // (throws). The pointer refers into `answer`.
  const auto hourlyOf = [&](std::size_t point) -> const nlohmann::json* {
    const nlohmann::json& element = answer[point];
    if (!element.is_object()) wrongType(source, point, "no object");
    const auto it = element.find("hourly");
    if (it == element.end()) return nullptr;
    if (!it->is_object()) wrongType(source, point, "\"hourly\" is no object");
    return &*it;
  };
  // The first point's times stand for the whole grid; the time lists of the other points are not
  // read.
  if (const nlohmann::json* hourly = hourlyOf(0)) {
    if (const auto times = hourly->find("time"); times != hourly->end()) {
      if (!times->is_array()) wrongType(source, 0, "\"time\" is no list");
      for (const nlohmann::json& time : *times) {
        if (!time.is_string()) wrongType(source, 0, "a time is no text");
        const std::optional<base::DateTime> hour = base::DateTime::tryParse(time.get<std::string>() + "Z");
        if (!hour) wrongType(source, 0, "unreadable time \"" + time.get<std::string>() + "\"");
        // The hours are indexed by their distance from the first.
        if (!result.hours.empty() && !result.hours.back().isBefore(*hour)) {
          wrongType(source, 0, "time \"" + time.get<std::string>() + "\" not after the one before");
        }
        result.hours.push_back(hour->toUtc());
      }
    }
  }
  // Without hours no index could be formed, so there is no grid.
  if (result.hours.empty()) return std::nullopt;

  result.n = static_cast<int>(n);
  // One list per level first, so that the loop below can append point by point.
  result.cloud.assign(kLevels.size(), {});
  result.heights.assign(kLevels.size(), {});
  static const nlohmann::json kEmpty = nlohmann::json::object();
  for (std::size_t point = 0; point < n * n; ++point) {
    const nlohmann::json* hourly = hourlyOf(point);
    const auto elevation = answer[point].find("elevation");
    // Appended for every point, with or without an elevation, so that ground keeps the same index
    // as cloud and heights.
    result.ground.push_back(elevation != answer[point].end() && elevation->is_number() ? elevation->get<float>() : 0.0f);
    for (std::size_t level = 0; level < kLevels.size(); ++level) {
      // Cover and height are appended in the same pass, which gives both the same [level][point]
      // shape. cloudGridAtHour bounds its loop by cloud alone and relies on that.
      result.cloud[level].push_back(readSeries(hourly ? *hourly : kEmpty, kLevels[level].cover, source, point));
      result.heights[level].push_back(readSeries(hourly ? *hourly : kEmpty, kLevels[level].height, source, point));
    }
  }
  result.firstLatitude = grid.latitudes.front();
  result.lastLatitude = grid.latitudes.back();
  result.firstLongitude = grid.longitudes.front();
  result.lastLongitude = grid.longitudes.back();
  result.source = source;
  return result;
}

std::optional<common::GfsGridRequest> cloudGridAtHour(const CloudLevelTimeGrid& grid, const base::DateTime& instant) {
  if (grid.hours.empty()) return std::nullopt;
  // The whole hours since the first serve as the list index: with a first hour of 00:00, an
  // instant at 13:40 reads entry 13.
  const std::int64_t index = instant.difference(grid.hours.front()).inHours();
  // Truncation makes -59 minutes hour 0; an instant before the first hour is outside.
  if (instant.isBefore(grid.hours.front()) || index < 0 || index >= static_cast<std::int64_t>(grid.hours.size())) {
    return std::nullopt;
  }
  const int hour = static_cast<int>(index);
  // A kept grid is returned as it was cut, so cloud and heights must not change after the first
  // cut.
  if (const auto kept = grid.hourGrids.find(hour); kept != grid.hourGrids.end()) return kept->second;

  common::GfsGridRequest cut;
  const std::size_t points = static_cast<std::size_t>(grid.n) * static_cast<std::size_t>(grid.n);
  for (std::size_t level = 0; level < kLevels.size() && level < grid.cloud.size(); ++level) {
    // Starts from the defaults and overwrites what is present, so a short series or a null leaves
    // no gap: no cloud, at the level's usual height.
    std::vector<float> cover(points, 0.0f), heights(points, kLevels[level].usualHeight);
    for (std::size_t p = 0; p < points && p < grid.cloud[level].size(); ++p) {
      const auto& series = grid.cloud[level][p];
      if (static_cast<std::size_t>(hour) < series.size() && series[static_cast<std::size_t>(hour)]) {
        cover[p] = static_cast<float>(std::clamp(*series[static_cast<std::size_t>(hour)], 0.0, 100.0));
      }
      const auto& height = grid.heights[level][p];
      if (static_cast<std::size_t>(hour) < height.size() && height[static_cast<std::size_t>(hour)]) {
        heights[p] = static_cast<float>(*height[static_cast<std::size_t>(hour)]);
      }
    }
    cut.cloudCover.push_back(std::move(cover));
    cut.heights.push_back(std::move(heights));
  }
  // The start of the forecast hour, not the instant asked for.
  cut.validTime = grid.hours[static_cast<std::size_t>(hour)];
  cut.columns = cut.rows = grid.n;
  cut.firstLatitude = grid.firstLatitude;
  cut.firstLongitude = grid.firstLongitude;
  cut.lastLatitude = grid.lastLatitude;
  cut.lastLongitude = grid.lastLongitude;
  cut.source = grid.source;
  cut.groundElevation = grid.ground;
  // Writes to a grid passed as const, so calls on the same grid from several threads need a lock
  // around them.
  grid.hourGrids[hour] = cut;
  return cut;
}

}  // namespace orvane::weather
