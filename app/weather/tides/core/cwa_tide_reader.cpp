#include "weather/tides/core/cwa_tide_reader.h"

#include <algorithm>
#include <optional>
#include <set>

#include "weather/tides/core/tide_json_fields.h"
#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {
namespace {

constexpr const char* kSource = "CWA tide forecasts";
constexpr const char* kHighWater = "\xE6\xBB\xBF\xE6\xBD\xAE";  // 滿潮

const nlohmann::json& forecasts(const nlohmann::json& answer) {
  const nlohmann::json* records = tideJsonMember(answer, "records");
  if (records == nullptr) throw TideReadError(kSource, "\"records\" is missing");
  return requireTideJsonList(*records, "TideForecasts", kSource);
}

const nlohmann::json* locationOf(const nlohmann::json& forecast) { return tideJsonMember(forecast, "Location"); }

}  // namespace

std::vector<TideStation> readCwaStationList(const nlohmann::json& answer) {
  std::vector<TideStation> stations;
  std::set<std::string> seen;
  for (const nlohmann::json& forecast : forecasts(answer)) {
    const nlohmann::json* location = locationOf(forecast);
    if (location == nullptr) continue;
    const std::optional<std::string> id = tideJsonText(tideJsonMember(*location, "LocationId"));
    if (!id || id->empty() || seen.contains(*id)) continue;
    const std::optional<double> latitude = tideJsonNumber(tideJsonMember(*location, "Latitude"));
    const std::optional<double> longitude = tideJsonNumber(tideJsonMember(*location, "Longitude"));
    if (!latitude || !longitude) continue;
    seen.insert(*id);
    const std::optional<std::string> name = tideJsonText(tideJsonMember(*location, "LocationName"));
    stations.push_back(TideStation{.id = *id,
                                   .name = name && !name->empty() ? *name : *id,
                                   .latitude = *latitude,
                                   .longitude = *longitude,
                                   .region = "",
                                   .provider = TideProvider::cwa});
  }
  return stations;
}

std::vector<TideExtreme> readCwaTides(const nlohmann::json& answer, const std::string& stationId,
                                      const base::DateTime& windowStart, const base::DateTime& windowEnd) {
  const nlohmann::json* found = nullptr;
  for (const nlohmann::json& forecast : forecasts(answer)) {
    const nlohmann::json* location = locationOf(forecast);
    if (location != nullptr && tideJsonText(tideJsonMember(*location, "LocationId")) == stationId) {
      found = location;
      break;
    }
  }
  if (found == nullptr) throw TideReadError(kSource, "no location \"" + stationId + "\"");
  std::vector<TideExtreme> waters;
  const nlohmann::json* periods = tideJsonMember(*found, "TimePeriods");
  const nlohmann::json* daily = periods == nullptr ? nullptr : tideJsonMember(*periods, "Daily");
  if (daily == nullptr || !daily->is_array()) return waters;
  for (const nlohmann::json& day : *daily) {
    const nlohmann::json* times = tideJsonMember(day, "Time");
    if (times == nullptr || !times->is_array()) continue;
    for (const nlohmann::json& entry : *times) {
      const std::optional<std::string> timeText = tideJsonText(tideJsonMember(entry, "DateTime"));
      const nlohmann::json* heights = tideJsonMember(entry, "TideHeights");
      const std::optional<double> centimetres =
          heights == nullptr ? std::nullopt : tideJsonNumber(tideJsonMember(*heights, "AboveChartDatum"));
      if (!timeText || !centimetres) continue;
      const std::optional<base::DateTime> time = parseTideInstant(*timeText);
      if (!time || isOutsideTideWindow(*time, windowStart, windowEnd)) continue;
      const bool isHigh = tideJsonText(tideJsonMember(entry, "Tide")) == kHighWater;
      waters.push_back({.time = *time, .height = *centimetres / 100.0, .isHigh = isHigh});
    }
  }
  std::stable_sort(waters.begin(), waters.end(), [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  return waters;
}

}  // namespace orvane::weather
