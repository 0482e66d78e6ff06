/*
 * Reads one station's high and low waters within a time window out of a forecast answer, in order
 * of time. An answer of the wrong shape or without the station throws TideReadError, while a gap
 * further down, such as a day without times, is passed over and the rest is still read.
 */
#include "weather/tides/core/cwa_tide_reader.h"

#include <algorithm>
#include <optional>

#include "weather/tides/core/tide_json_fields.h"
#include "weather/tides/core/tide_json_values.h"
#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {
namespace {

constexpr const char* kSource = "CWA tide forecasts";
constexpr const char* kHighWater = "\xE6\xBB\xBF\xE6\xBD\xAE";  // 滿潮

}  // namespace

std::vector<TideExtreme> readCwaTides(const nlohmann::json& answer, const std::string& stationId,
                                      const base::DateTime& windowStart, const base::DateTime& windowEnd) {
  if (!answer.is_object()) throw TideReadError(kSource, "the answer is not a JSON object");
  // Points into `answer` rather than copying the location, so it is valid only as long as the
  // answer is.
  const nlohmann::json* found = nullptr;
  for (const nlohmann::json& forecast : requireTideJsonList(tideMember(answer, "records"), "TideForecasts", kSource)) {
    const nlohmann::json& location = tideMember(forecast, "Location");
    if (tideTextOf(tideMember(location, "LocationId")) == stationId) {
      found = &location;
      break;
    }
  }
  if (found == nullptr) throw TideReadError(kSource, "no location \"" + stationId + "\"");
  std::vector<TideExtreme> waters;
  const nlohmann::json& daily = tideMember(tideMember(*found, "TimePeriods"), "Daily");
  // A station without a list of days gives an empty result, not an error.
  if (!daily.is_array()) return waters;
  for (const nlohmann::json& day : daily) {
    const nlohmann::json& times = tideMember(day, "Time");
    if (!times.is_array()) continue;
    for (const nlohmann::json& entry : times) {
      const std::optional<std::string> timeText = tideTextOf(tideMember(entry, "DateTime"));
      const std::optional<double> centimetres =
          tideNumberOf(tideMember(tideMember(entry, "TideHeights"), "AboveChartDatum"));
      if (!timeText || !centimetres) continue;
      const std::optional<base::DateTime> time = parseTideInstant(*timeText);
      if (!time || isOutsideTideWindow(*time, windowStart, windowEnd)) continue;
      // Whatever is not the high-water text, a missing text included, is entered as low water.
      const bool isHigh = tideTextOf(tideMember(entry, "Tide")) == kHighWater;
      // Centimetres become metres: 123 gives 1.23.
      waters.push_back({.time = *time, .height = *centimetres / 100.0, .isHigh = isHigh});
    }
  }
  // Entries with equal times keep the order they had in the answer.
  std::stable_sort(waters.begin(), waters.end(), [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  return waters;
}

}  // namespace orvane::weather
