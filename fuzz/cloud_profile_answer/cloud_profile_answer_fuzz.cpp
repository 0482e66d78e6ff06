// Fuzzes the cloud profile reader: a JSON text is one answer (an object, or
// a list of one object per point), read once as cloud cover and once as
// humidity at the finer humidity levels. Any input reads or fails with
// ForecastAnswerError; a read answer has one column per hour and point,
// each with its heights ascending and as many covers as heights, and the
// profile-hour query stays inside its hours.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/forecast/core/cloud_profile_request.h"
#include "weather/forecast/core/forecast_service_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json input;
  try {
    input = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  for (const bool humidity : {false, true}) {
    try {
      const PressureProfileSet set = parseCloudProfileAnswer(input, profilePressureLevels(std::nullopt, humidity),
                                                             profileVariable(humidity));
      for (const auto& point : set.columns) {
        if (point.size() != set.times.size()) orvane::fuzz::finding("a point without one column per hour");
        for (const auto& column : point) {
          if (!column) continue;
          if (column->heightsMetres.size() != column->cover.size()) orvane::fuzz::finding("heights and covers differ");
          if (!std::is_sorted(column->heightsMetres.begin(), column->heightsMetres.end())) {
            orvane::fuzz::finding("a column not sorted by height");
          }
        }
      }
      if (!set.times.empty()) {
        const auto hour = nearestProfileHour(set, set.times.front());
        if (!hour || *hour >= set.times.size()) orvane::fuzz::finding("the first hour is not found");
      }
    } catch (const ForecastAnswerError&) {
    }
  }
  return 0;
}
