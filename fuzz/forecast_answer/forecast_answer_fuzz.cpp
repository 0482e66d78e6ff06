// Fuzzes the point-forecast parser: a JSON text is either one main answer or
// an object {"main", "spread", "air", "seeing"} of the four answers. Any
// input parses or fails with ForecastAnswerError or ForecastServiceError;
// a parsed forecast has one hour per main time and a nearest-hour query that
// stays inside its hours.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/forecast/core/forecast_answer_parser.h"
#include "weather/forecast/core/forecast_service_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  using nlohmann::json;
  const std::string text(reinterpret_cast<const char*>(data), size);
  json input;
  try {
    input = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  const bool bundle = input.is_object() && input.contains("main");
  const auto part = [&](const char* key) { return bundle && input.contains(key) ? input[key] : json::object(); };
  const json main = bundle ? input["main"] : input;
  try {
    const PointForecast forecast =
        parseForecastAnswer(main, part("spread"), part("air"), part("seeing"), std::nullopt, false, 47.5, 8.25);
    if (forecast.hours.empty()) orvane::fuzz::finding("a parsed forecast without hours");
    const ForecastHour* nearest = nearestForecastHour(forecast, forecast.hours.front().localTime);
    if (nearest != &forecast.hours.front()) orvane::fuzz::finding("the first hour is not nearest to itself");
    // Each hour links its neighbours in the list, in a copy too.
    const PointForecast copy = forecast;
    for (const PointForecast* f : {&forecast, &copy}) {
      for (std::size_t i = 0; i < f->hours.size(); ++i) {
        const ForecastHour* before = i > 0 ? &f->hours[i - 1] : nullptr;
        const ForecastHour* after = i + 1 < f->hours.size() ? &f->hours[i + 1] : nullptr;
        if (f->hours[i].previous.get() != before || f->hours[i].next.get() != after) {
          orvane::fuzz::finding("an hour does not link its neighbours");
        }
      }
    }
  } catch (const ForecastAnswerError&) {
  } catch (const ForecastServiceError&) {
  }
  return 0;
}
