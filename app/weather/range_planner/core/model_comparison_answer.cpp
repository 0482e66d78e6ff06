/*
 * Asks for several models' forecasts in one request and takes the combined answer apart again. For
 * each model the suffixed hourly lists are copied under their plain names into a copy of the
 * answer, which the ordinary forecast parser can then read. The request and the split walk the
 * same two constant lists, so a variable or model added there reaches both.
 */
#include "weather/range_planner/core/model_comparison_answer.h"

#include <algorithm>

#include "weather/forecast/core/clear_sky_window.h"
#include "weather/forecast/core/forecast_answer_parser.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/range_planner/core/range_chart_series.h"

namespace orvane::weather {
namespace {

// Puts a comma before each item but the first, judged by whether the text is still empty.
template <typename Items>
std::string joined(const Items& items) {
  std::string text;
  for (const std::string_view item : items) text += (text.empty() ? "" : ",") + std::string(item);
  return text;
}

// A list holding only nulls counts as no data, as does anything that is not an array.
bool hasValue(const nlohmann::json& values) {
  return values.is_array() && std::any_of(values.begin(), values.end(), [](const auto& v) { return !v.is_null(); });
}

}  // namespace

std::string rangeModelForecastsUrl(const ForecastRequestContext& context, const base::DateTime& firstHour,
                                   const base::DateTime& lastHour, double lat, double lng) {
  return forecastHost(context) + "/v1/forecast?latitude=" + formatFixed3(lat) + "&longitude=" + formatFixed3(lng) +
         "&hourly=" + joined(kRangeModelHourlyVariables) + "&models=" + joined(kComparisonModelIds) +
         "&start_date=" + rangeDateText(firstHour) + "&end_date=" + rangeDateText(lastHour) + "&timezone=auto" +
         weatherApiKeyParam(context);
}

RangeModelForecasts splitRangeModelForecasts(const nlohmann::json& answer, std::optional<base::DateTime> fetchedAt,
                                             bool fromCache, double lat, double lng) {
  if (!answer.is_object()) {
    throw ForecastAnswerError(ForecastAnswerError::Kind::type, "model comparison answer: not a JSON object");
  }
  const auto found = answer.find("hourly");
  // A missing or malformed block becomes an empty object, so each model below finds no values and
  // the result is empty instead of an error.
  const nlohmann::json hourly = found != answer.end() && found->is_object() ? *found : nlohmann::json::object();
  RangeModelForecasts result;
  for (const std::string_view id : kComparisonModelIds) {
    const std::string model(id);
    nlohmann::json own = nlohmann::json::object();
    // The time list has no model suffix and is shared. The contains test is needed because reading
    // an absent key of a const JSON object with [] is undefined.
    own["time"] = hourly.contains("time") ? hourly["time"] : nlohmann::json();
    bool any = false;
    for (const std::string_view variable : kRangeModelHourlyVariables) {
      const auto values = hourly.find(std::string(variable) + "_" + model);
      own[std::string(variable)] = values != hourly.end() ? *values : nlohmann::json();
      any = any || (values != hourly.end() && hasValue(*values));
    }
    // Skipped without an entry in leftOut, which is kept for models that had values but failed to
    // parse.
    if (!any) continue;
    nlohmann::json copy = answer;
    copy["hourly"] = std::move(own);
    try {
      result.forecasts[model] = parseForecastAnswer(copy, nlohmann::json::object(), nlohmann::json::object(),
                                                    nlohmann::json::object(), fetchedAt, fromCache, lat, lng);
    } catch (const ForecastAnswerError& error) {
      // Caught inside the loop, so one unreadable model does not cost the others their forecasts.
      result.leftOut.push_back(model + ": " + error.what());
    } catch (const ForecastServiceError& error) {
      result.leftOut.push_back(model + ": " + error.what());
    }
  }
  return result;
}

}  // namespace orvane::weather
