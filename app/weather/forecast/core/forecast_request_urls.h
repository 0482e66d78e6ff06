#pragma once

#include <optional>
#include <string>

namespace orvane::weather {

// Where the forecast requests go: base URLs (scheme and host, no trailing
// slash) of the forecast service's endpoints, free and customer, and of the
// astronomy-seeing service.
struct ForecastHosts {
  std::string forecast = "https://api.open-meteo.com";
  std::string forecastCustomer = "https://customer-api.open-meteo.com";
  std::string airQuality = "https://air-quality-api.open-meteo.com";
  std::string airQualityCustomer = "https://customer-air-quality-api.open-meteo.com";
  std::string archive = "https://archive-api.open-meteo.com";
  std::string archiveCustomer = "https://customer-archive-api.open-meteo.com";
  std::string ensemble = "https://ensemble-api.open-meteo.com";
  std::string astroSeeing = "https://www.7timer.info";
  std::string marine = "https://marine-api.open-meteo.com";
  std::string marineCustomer = "https://customer-marine-api.open-meteo.com";
};

// What every request builder reads besides its arguments.
struct ForecastRequestContext {
  ForecastHosts hosts{};
  std::string weatherApiKey{};                  // the customer key; empty: none
  std::optional<std::string> selectedModel{};  // the user's model choice; none: best match
};

// Whether a customer key is configured.
bool hasWeatherApiKey(const ForecastRequestContext& context);
// "&apikey=" and the key, or the empty text without a key.
std::string weatherApiKeyParam(const ForecastRequestContext& context);
// The same for a URL whose only parameter is the key: "?apikey=" and the key.
std::string weatherApiKeyOnlyParam(const ForecastRequestContext& context);
// The customer host when a key is present, else the free one.
std::string forecastHost(const ForecastRequestContext& context);
std::string airQualityHost(const ForecastRequestContext& context);
std::string archiveHost(const ForecastRequestContext& context);

// The number with exactly three (two) decimals, "45.500"; independent of the
// process locale.
std::string formatFixed3(double value);
std::string formatFixed2(double value);

// The parts another forecast-endpoint request is built from.
struct ForecastModelQuery {
  std::string keyPart;
  std::string host;
  std::string shortLabel;
  std::string modelsPart;

  friend bool operator==(const ForecastModelQuery&, const ForecastModelQuery&) = default;
};
// None for the WeatherNext ensemble mean, which only the ensemble endpoint serves.
std::optional<ForecastModelQuery> forecastModelQuery(const ForecastRequestContext& context,
                                                     const std::optional<std::string>& model);

// 2 while a short-range model is selected (whatever model a request is for), else 16.
int forecastDaysForSelectedModel(const ForecastRequestContext& context);

// The main hourly and daily request of a point (degrees).
std::string forecastUrl(const ForecastRequestContext& context, const std::optional<std::string>& model,
                        double lat, double lng);
// The three comparison models' clouds and precipitation.
std::string cloudSpreadUrl(const ForecastRequestContext& context, double lat, double lng);
std::string airQualityUrl(const ForecastRequestContext& context, double lat, double lng);
// The astronomy-seeing product.
std::string astroSeeingUrl(const ForecastRequestContext& context, double lat, double lng);
// Past weather from startDate to endDate ("2024-06-01"); forceFree uses the
// free host and sends no key.
std::string archiveUrl(const ForecastRequestContext& context, const std::string& startDate,
                       const std::string& endDate, bool forceFree, double lat, double lng);
std::string archiveAirQualityUrl(const ForecastRequestContext& context, const std::string& startDate,
                                 const std::string& endDate, bool forceFree, double lat, double lng);

}  // namespace orvane::weather
