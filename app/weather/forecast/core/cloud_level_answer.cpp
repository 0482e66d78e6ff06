#include "weather/forecast/core/cloud_level_answer.h"

#include <cmath>
#include <limits>
#include <utility>

#include "weather/forecast/core/forecast_model_table.h"

namespace orvane::weather {
namespace {

using Json = nlohmann::json;

constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

struct LevelKeys {
  CloudSeriesLevel level;
  const char* cover;
  const char* height;
};
constexpr LevelKeys kLevels[] = {
    {CloudSeriesLevel::low, "cloud_cover_low", "geopotential_height_850hPa"},
    {CloudSeriesLevel::mid, "cloud_cover_mid", "geopotential_height_600hPa"},
    {CloudSeriesLevel::high, "cloud_cover_high", "geopotential_height_300hPa"},
};

std::optional<base::DateTime> utcTime(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  std::string text = value.get<std::string>();
  if (text.find('T') == std::string::npos) return std::nullopt;
  if (!text.ends_with('Z')) text += 'Z';
  return base::DateTime::tryParse(text);
}

// One value per time: not a number for a missing, null or non-numeric entry,
// or for a value beyond a float's range.
std::vector<float> values(const Json& hourly, const char* key, std::size_t count) {
  std::vector<float> out(count, kNoValue);
  const auto it = hourly.find(key);
  if (it == hourly.end() || !it->is_array()) return out;
  for (std::size_t i = 0; i < count && i < it->size(); ++i) {
    const Json& entry = (*it)[i];
    if (!entry.is_number()) continue;
    const double number = entry.get<double>();
    if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
      out[i] = static_cast<float>(number);
    }
  }
  return out;
}

std::optional<CloudCellSeries> readCell(const Json& cell, bool heights) {
  if (!cell.is_object()) return std::nullopt;
  const auto hourly = cell.find("hourly");
  if (hourly == cell.end() || !hourly->is_object()) return std::nullopt;
  const auto times = hourly->find("time");
  if (times == hourly->end() || !times->is_array() || times->empty()) return std::nullopt;
  CloudCellSeries series;
  for (const Json& text : *times) {
    const std::optional<base::DateTime> time = utcTime(text);
    // The cache finds an instant between the first and the last time.
    if (!time || (!series.times.empty() && !series.times.back().isBefore(*time))) return std::nullopt;
    series.times.push_back(*time);
  }
  const std::size_t count = series.times.size();
  for (const LevelKeys& level : kLevels) {
    series.cover[level.level] = values(*hourly, level.cover, count);
    series.heights[level.level] = heights ? values(*hourly, level.height, count) : std::vector<float>(count, kNoValue);
  }
  if (const auto elevation = cell.find("elevation"); elevation != cell.end() && elevation->is_number()) {
    series.elevation = elevation->get<double>();
  }
  return series;
}

}  // namespace

bool cloudBatchWantsHeights(const std::optional<std::string>& model) { return model != "ecmwf_ifs"; }

std::optional<std::string> cloudLevelBatchUrl(const ForecastRequestContext& context,
                                              const std::optional<std::string>& model, const std::string& latitudes,
                                              const std::string& longitudes, const base::DateTime& instant) {
  const std::optional<ForecastModelQuery> query = forecastModelQuery(context, model);
  if (!query) return std::nullopt;
  std::string hourly;
  for (const LevelKeys& level : kLevels) hourly += (hourly.empty() ? "" : ",") + std::string(level.cover);
  if (cloudBatchWantsHeights(model)) {
    for (const LevelKeys& level : kLevels) hourly += "," + std::string(level.height);
  }
  return query->host + "/v1/forecast?latitude=" + latitudes + "&longitude=" + longitudes + "&hourly=" + hourly +
         query->modelsPart + "&start_date=" + utcDateText(instant) +
         "&end_date=" + utcDateText(instant.add(base::Duration::days(1))) + "&timezone=UTC&cell_selection=nearest" +
         query->keyPart;
}

std::vector<std::optional<CloudCellSeries>> readCloudCellSeries(const Json& answer, bool heights,
                                                                std::size_t cellCount) {
  if (!answer.is_array() && !answer.is_object()) {
    throw CloudLevelAnswerError(std::string("cloud-level answer: a ") + answer.type_name() +
                                " where a list of cells was expected");
  }
  std::vector<std::optional<CloudCellSeries>> series(cellCount);
  if (answer.is_object()) {
    if (cellCount > 0) series[0] = readCell(answer, heights);
    return series;
  }
  for (std::size_t i = 0; i < cellCount && i < answer.size(); ++i) series[i] = readCell(answer[i], heights);
  return series;
}

}  // namespace orvane::weather
