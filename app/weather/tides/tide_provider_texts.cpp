/*
 * Chooses the texts shown for a tide service: its own label, its source line and its country. The
 * two functions that take messages look their texts up at each call, so the result follows the
 * messages object passed in.
 */
#include "weather/tides/tide_provider_texts.h"

namespace orvane::weather {

std::string tideProviderDisplayName(TideProvider provider) { return std::string(tideProviderLabel(provider)); }

std::string tideSourceAttribution(const common::AppLocalizations& messages, TideProvider provider) {
  switch (provider) {
    case TideProvider::noaa: return messages.message("noaa_tide_attribution");
    case TideProvider::dfo: return messages.message("dfo_tide_attribution");
    // A service without an attribution message of its own is credited by its label, so a new
    // provider needs no case here.
    default: return tideProviderDisplayName(provider);
  }
}

std::string tideProviderCountryLabel(const common::AppLocalizations& messages, TideProvider provider) {
  switch (provider) {
    case TideProvider::noaa: return messages.message("country_us");
    case TideProvider::dfo: return messages.message("country_canada");
    case TideProvider::hko: return messages.message("country_hong_kong");
    case TideProvider::kartverket: return messages.message("country_norway");
    case TideProvider::dmi: return messages.message("country_denmark");
    case TideProvider::meteogalicia: return messages.message("country_spain_galicia");
    case TideProvider::jma: return messages.message("country_japan");
    case TideProvider::cwa: return messages.message("country_taiwan");
    case TideProvider::marineInstitute: return messages.message("country_ireland");
    case TideProvider::linz: return messages.message("country_new_zealand");
  }
  // Reached only by a value outside the cases above. The switch has no default, so compilers can
  // warn when a new provider lacks its country.
  return {};
}

}  // namespace orvane::weather
