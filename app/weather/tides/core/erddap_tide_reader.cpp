/*
 * Formats request times and turns a table-shaped answer into a sorted series of hourly heights.
 * Structural faults, such as a missing table, throw, while a bad row is skipped so that the rest
 * of the table is still used.
 */
#include "weather/tides/core/erddap_tide_reader.h"

#include <algorithm>
#include <optional>

#include "weather/tides/core/tide_json_fields.h"
#include "weather/tides/core/tide_json_values.h"
#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {

std::string erddapTime(const base::DateTime& instant) { return formatTideUtcSeconds(instant); }

std::vector<TidePoint> readErddapTidePrediction(const nlohmann::json& answer) {
  constexpr const char* kSource = "Marine Institute tide predictions";
  if (!answer.is_object()) throw TideReadError(kSource, "the answer is not a JSON object");
  const nlohmann::json* table = &tideMember(answer, "table");
  if (!table->is_object()) throw TideReadError(kSource, "\"table\" is missing");
  std::vector<TidePoint> points;
  for (const nlohmann::json& row : requireTideJsonList(*table, "rows", kSource)) {
    // Cells are read by position, time first and level second. Further cells are ignored, and a
    // shorter row must be skipped before row[1] is touched.
    if (!row.is_array() || row.size() < 2) continue;
    const std::optional<std::string> timeText = tideTextOf(row[0]);
    const std::optional<double> level = tideNumberOf(row[1]);
    if (!timeText || !level) continue;
    const std::optional<base::DateTime> time = parseTideInstant(*timeText);
    // The order matters: time is dereferenced only once it is known to hold a value.
    if (!time || time->minute() != 0) continue;
    // The level is already in metres, so unlike centimetre sources it is not divided by 100.
    points.push_back({.time = *time, .height = *level});
  }
  std::stable_sort(points.begin(), points.end(), [](const TidePoint& a, const TidePoint& b) { return a.time < b.time; });
  return points;
}

}  // namespace orvane::weather
