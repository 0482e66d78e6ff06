#pragma once

#include <string>
#include <vector>

#include "user_data/aircraft_catalogue/core/aircraft_source_catalog_entry.h"

namespace orvane::aerospace {

// Where the keyed services of the built-in catalogue are reached: each base
// address is scheme and host ("https://host"), without a closing slash. They
// are deployment settings; the key pages are shown to the user as they are.
struct AircraftCatalogueHosts {
  std::string adsbExchangeRapidApi;  // its host name is also the x-rapidapi-host value
  std::string adsbExchangeFeeder;
  std::string adsbIq;
  std::string flyOverhead;
  std::string aeroApi;
  std::string adsbExchangeRapidApiKeyUrl;
  std::string adsbExchangeFeederKeyUrl;
  std::string adsbIqKeyUrl;
  std::string flyOverheadKeyUrl;
  std::string aeroApiKeyUrl;
};

// The five keyed services used until a catalogue from the backend or the
// cache replaces them, in ascending sortOrder; every row needs a key, is
// enabled and is read by plain HTTP. A key page that is empty is left unset.
std::vector<user_data::AircraftSourceCatalogEntry> builtInAircraftCatalogue(const AircraftCatalogueHosts& hosts);

// The host name of a base address ("https://a.example:8443" gives "a.example").
std::string hostNameOf(const std::string& baseAddress);

}  // namespace orvane::aerospace
