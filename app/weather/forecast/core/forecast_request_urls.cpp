/*
 * Builds the request URLs of the weather services by joining text: host, path, coordinates,
 * variable lists, time span and, last, the optional key. The key settles two things that have to
 * agree, the customer or free host and whether "&apikey=" is added, and both are decided by
 * hasWeatherApiKey. coordinates() opens the query with "?", so it must follow the path directly
 * and each later part starts with "&". No function keeps state; the context is read anew on each
 * call, so a changed key or model choice shows in the next URL.
 */
#include "weather/forecast/core/forecast_request_urls.h"

#include <array>
#include <charconv>

#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/core/forecast_variables.h"

namespace orvane::weather {
namespace {

std::string fixed(double value, int decimals) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  // to_chars writes no terminating null, so the string is cut at result.ptr instead of being read
  // as a C string.
  return std::string(buffer.data(), result.ptr);
}

// The point 45.5, -0.1 gives "?latitude=45.500&longitude=-0.100".
std::string coordinates(double lat, double lng) {
  return "?latitude=" + formatFixed3(lat) + "&longitude=" + formatFixed3(lng);
}

}  // namespace

bool hasWeatherApiKey(const ForecastRequestContext& context) { return !context.weatherApiKey.empty(); }

std::string weatherApiKeyParam(const ForecastRequestContext& context) {
  return hasWeatherApiKey(context) ? "&apikey=" + context.weatherApiKey : std::string();
}

std::string weatherApiKeyOnlyParam(const ForecastRequestContext& context) {
  return hasWeatherApiKey(context) ? "?apikey=" + context.weatherApiKey : std::string();
}

std::string forecastHost(const ForecastRequestContext& context) {
  return hasWeatherApiKey(context) ? context.hosts.forecastCustomer : context.hosts.forecast;
}

std::string airQualityHost(const ForecastRequestContext& context) {
  return hasWeatherApiKey(context) ? context.hosts.airQualityCustomer : context.hosts.airQuality;
}

std::string archiveHost(const ForecastRequestContext& context) {
  return hasWeatherApiKey(context) ? context.hosts.archiveCustomer : context.hosts.archive;
}

std::string formatFixed3(double value) { return fixed(value, 3); }
std::string formatFixed2(double value) { return fixed(value, 2); }

std::optional<ForecastModelQuery> forecastModelQuery(const ForecastRequestContext& context,
                                                     const std::optional<std::string>& model) {
  if (isWeatherNextEnsembleMean(model)) return std::nullopt;
  return ForecastModelQuery{weatherApiKeyParam(context), forecastHost(context), forecastModelShortLabel(model),
                            modelsQueryPart(model)};
}

int forecastDaysForSelectedModel(const ForecastRequestContext& context) {
  return isShortRangeModel(context.selectedModel) ? 2 : 16;
}

std::string forecastUrl(const ForecastRequestContext& context, const std::optional<std::string>& model,
                        double lat, double lng) {
  const bool ensemble = isWeatherNextEnsembleMean(model);
  std::string url = ensemble ? context.hosts.ensemble + "/v1/ensemble" : forecastHost(context) + "/v1/forecast";
  url += coordinates(lat, lng);
  // The ensemble endpoint gets its own shorter lists, so its answer lacks many keys that a
  // forecast answer has.
  url += "&hourly=" + joinVariables(ensemble ? ensembleHourlyVariables() : forecastHourlyVariables());
  url += "&daily=" + joinVariables(ensemble ? ensembleDailyVariables() : forecastDailyVariables());
  url += modelsQueryPart(model);
  url += "&past_days=7";
  // The day count follows the selected model, not `model`: with a short-range model selected, a
  // comparison request for another model also asks for 2 days. The ensemble mean asks for 15 days
  // whatever is selected.
  url += "&forecast_days=" + std::to_string(ensemble ? 15 : forecastDaysForSelectedModel(context));
  url += "&timezone=auto";
  // The ensemble endpoint has no customer variant, so it never carries the key.
  if (!ensemble) url += weatherApiKeyParam(context);
  return url;
}

// The model list is fixed here, so the user's model choice changes neither the models nor the 9
// days.
std::string cloudSpreadUrl(const ForecastRequestContext& context, double lat, double lng) {
  return forecastHost(context) + "/v1/forecast" + coordinates(lat, lng) +
         "&hourly=cloud_cover,cloud_cover_low,cloud_cover_mid,cloud_cover_high,precipitation&models=" +
         joinVariables(cloudComparisonModels()) + "&past_days=1&forecast_days=9&timezone=auto" +
         weatherApiKeyParam(context);
}

// The 7 past days match those of forecastUrl, while the days ahead stop at 5 instead of 16.
std::string airQualityUrl(const ForecastRequestContext& context, double lat, double lng) {
  return airQualityHost(context) + "/v1/air-quality" + coordinates(lat, lng) +
         "&hourly=" + joinVariables(airQualityVariables()) + "&past_days=7&forecast_days=5&timezone=auto" +
         weatherApiKeyParam(context);
}

std::string astroSeeingUrl(const ForecastRequestContext& context, double lat, double lng) {
  // This service names its parameters lat and lon, so coordinates() does not fit here, and the
  // weather key is not sent to it.
  return context.hosts.astroSeeing + "/bin/api.pl?lat=" + formatFixed2(lat) + "&lon=" + formatFixed2(lng) +
         "&product=astro&output=json";
}

std::string archiveUrl(const ForecastRequestContext& context, const std::string& startDate,
                       const std::string& endDate, bool forceFree, double lat, double lng) {
  // forceFree has to switch host and key together, here and in the last line of the expression.
  // The variables are those of the forecast request, so past and coming weather carry the same
  // keys. The dates go in unescaped and must be plain text such as "2024-06-01".
  return (forceFree ? context.hosts.archive : archiveHost(context)) + "/v1/archive" + coordinates(lat, lng) +
         "&hourly=" + joinVariables(forecastHourlyVariables()) + "&daily=" + joinVariables(forecastDailyVariables()) +
         "&start_date=" + startDate + "&end_date=" + endDate + "&timezone=auto" +
         (forceFree ? std::string() : weatherApiKeyParam(context));
}

std::string archiveAirQualityUrl(const ForecastRequestContext& context, const std::string& startDate,
                                 const std::string& endDate, bool forceFree, double lat, double lng) {
  // Past air quality comes from the air-quality host with a date range, not from the archive host.
  // forceFree or a missing key each suffice to choose the free host.
  const std::string host =
      forceFree || !hasWeatherApiKey(context) ? context.hosts.airQuality : context.hosts.airQualityCustomer;
  return host + "/v1/air-quality" + coordinates(lat, lng) + "&hourly=" + joinVariables(airQualityVariables()) +
         "&start_date=" + startDate + "&end_date=" + endDate + "&timezone=auto" +
         (forceFree ? std::string() : weatherApiKeyParam(context));
}

}  // namespace orvane::weather
