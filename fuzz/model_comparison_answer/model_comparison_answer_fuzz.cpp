// Fuzzes the three-model comparison answer: any JSON text splits into at most
// the three comparison models, each with hours, and a reason for each model
// left out, or fails with ForecastAnswerError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/range_planner/core/model_comparison_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json input;
  try {
    input = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  try {
    const RangeModelForecasts result = splitRangeModelForecasts(input, std::nullopt, false, 47.5, 8.25);
    if (result.forecasts.size() + result.leftOut.size() > 3) orvane::fuzz::finding("more models than asked for");
    for (const auto& [model, forecast] : result.forecasts) {
      if (forecast.hours.empty()) orvane::fuzz::finding("a model without hours");
    }
  } catch (const ForecastAnswerError&) {
  }
  return 0;
}
