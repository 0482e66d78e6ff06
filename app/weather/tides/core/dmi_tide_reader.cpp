/*
 * Both readers run the same walk over the answer's features, which drops unreadable entries, turns
 * centimetres into metres and hands each remaining value to a callback. The callback decides what
 * to keep: the series reader takes values on the hour, the extremes reader takes every value and
 * asks its properties for the kind. Each reader then sorts its own list, so the order of the
 * features does not matter.
 */
#include "weather/tides/core/dmi_tide_reader.h"

#include <algorithm>
#include <optional>
#include <string>

#include "weather/tides/core/tide_json_fields.h"
#include "weather/tides/core/tide_json_values.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {
namespace {

struct DmiValue {
  base::DateTime time;
  double metres;
  // Points into the answer passed to the walk, so it is valid only while that JSON lives and is
  // unchanged.
  const nlohmann::json* properties;
};

template <typename Visit>
void forEachPrediction(const nlohmann::json& answer, const char* source, Visit visit) {
  for (const nlohmann::json& feature : requireTideJsonList(answer, "features", source)) {
    const nlohmann::json* properties = &tideMember(feature, "properties");
    if (!properties->is_object()) continue;
    const std::optional<std::string> timeText = tideTextOf(tideMember(*properties, "predictionTime"));
    const std::optional<double> centimetres = tideNumberOf(tideMember(*properties, "value"));
    if (!timeText || !centimetres) continue;
    const std::optional<base::DateTime> time = parseTideInstant(*timeText);
    // A value of 152 reaches the callback as 1.52.
    if (time) visit(DmiValue{*time, *centimetres / 100.0, properties});
  }
}

}  // namespace

std::vector<TidePoint> readDmiSeries(const nlohmann::json& answer) {
  std::vector<TidePoint> points;
  forEachPrediction(answer, "DMI tide predictions", [&](const DmiValue& value) {
    // Tests the minute alone: 06:00 stays, 06:10 is dropped.
    if (value.time.minute() == 0) points.push_back({.time = value.time, .height = value.metres});
  });
  std::stable_sort(points.begin(), points.end(), [](const TidePoint& a, const TidePoint& b) { return a.time < b.time; });
  return points;
}

std::vector<TideExtreme> readDmiExtremes(const nlohmann::json& answer) {
  std::vector<TideExtreme> extremes;
  forEachPrediction(answer, "DMI high and low waters", [&](const DmiValue& value) {
    // A missing or non-text type compares unequal to "maximum" and so counts as a low water.
    const bool isHigh = tideTextOf(tideMember(*value.properties, "predictionType")) == "maximum";
    extremes.push_back({.time = value.time, .height = value.metres, .isHigh = isHigh});
  });
  std::stable_sort(extremes.begin(), extremes.end(),
                   [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  return extremes;
}

}  // namespace orvane::weather
