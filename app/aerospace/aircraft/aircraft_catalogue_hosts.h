#pragma once

#include "aerospace/aircraft/core/built_in_aircraft_catalogue.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {

// Preference keys of the built-in catalogue's service addresses and key
// pages; an absent or empty value takes the default below.
inline constexpr const char* kAdsbExchangeRapidApiBaseUrlKey = "aircraft.catalogue.adsbexchange_rapidapi_base_url";
inline constexpr const char* kAdsbExchangeFeederBaseUrlKey = "aircraft.catalogue.adsbexchange_feeder_base_url";
inline constexpr const char* kAdsbIqBaseUrlKey = "aircraft.catalogue.adsbiq_base_url";
inline constexpr const char* kFlyOverheadBaseUrlKey = "aircraft.catalogue.flyoverhead_base_url";
inline constexpr const char* kAeroApiBaseUrlKey = "aircraft.catalogue.aeroapi_base_url";
inline constexpr const char* kAdsbExchangeRapidApiKeyUrlKey = "aircraft.catalogue.adsbexchange_rapidapi_key_url";
inline constexpr const char* kAdsbExchangeFeederKeyUrlKey = "aircraft.catalogue.adsbexchange_feeder_key_url";
inline constexpr const char* kAdsbIqKeyUrlKey = "aircraft.catalogue.adsbiq_key_url";
inline constexpr const char* kFlyOverheadKeyUrlKey = "aircraft.catalogue.flyoverhead_key_url";
inline constexpr const char* kAeroApiKeyUrlKey = "aircraft.catalogue.aeroapi_key_url";

// The addresses of `store`, each falling back to the service's public one.
AircraftCatalogueHosts aircraftCatalogueHosts(const platform::Preferences& store);

}  // namespace orvane::aerospace
