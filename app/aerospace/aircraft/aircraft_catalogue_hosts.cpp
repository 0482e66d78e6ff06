/*
 * Builds the addresses of the aircraft services from stored preferences, each with a built-in
 * default, so that one service can be redirected without touching the others.
 */
#include "aerospace/aircraft/aircraft_catalogue_hosts.h"

#include <string>

namespace orvane::aerospace {

namespace {

// An absent and an empty preference are treated alike and give the fallback unchanged. A stored
// value loses all its closing slashes, not just one.
std::string settingOr(const platform::Preferences& store, const char* key, const char* fallback) {
  std::string value = store.getString(key).value_or("");
  if (value.empty()) return fallback;
  // A closing slash would double the one each path starts with.
  while (!value.empty() && value.back() == '/') value.pop_back();
  return value;
}

}  // namespace

// The store is read anew on each call, so a changed preference takes effect with the next call.
AircraftCatalogueHosts aircraftCatalogueHosts(const platform::Preferences& store) {
  return {
      .adsbExchangeRapidApi = settingOr(store, kAdsbExchangeRapidApiBaseUrlKey, "https://adsbexchange-com1.p.rapidapi.com"),
      .adsbExchangeFeeder = settingOr(store, kAdsbExchangeFeederBaseUrlKey, "https://adsbexchange.com"),
      .adsbIq = settingOr(store, kAdsbIqBaseUrlKey, "https://api.adsbiq.com"),
      .flyOverhead = settingOr(store, kFlyOverheadBaseUrlKey, "https://flyoverhead.com"),
      .aeroApi = settingOr(store, kAeroApiBaseUrlKey, "https://aeroapi.flightaware.com"),
      .adsbExchangeRapidApiKeyUrl =
          settingOr(store, kAdsbExchangeRapidApiKeyUrlKey, "https://rapidapi.com/adsbx/api/adsbexchange-com1"),
      .adsbExchangeFeederKeyUrl = settingOr(store, kAdsbExchangeFeederKeyUrlKey, "https://www.adsbexchange.com"),
      .adsbIqKeyUrl = settingOr(store, kAdsbIqKeyUrlKey, "https://adsbiq.com"),
      .flyOverheadKeyUrl = settingOr(store, kFlyOverheadKeyUrlKey, "https://flyoverhead.com"),
      .aeroApiKeyUrl = settingOr(store, kAeroApiKeyUrlKey, "https://www.flightaware.com/aeroapi/portal"),
  };
}

}  // namespace orvane::aerospace
