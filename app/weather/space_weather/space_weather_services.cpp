/*
 * Builds service addresses from a preference or its default, without the trailing slash, so that
 * paths can begin with "/".
 */
#include "weather/space_weather/space_weather_services.h"

#include "platform/core/preferences.h"

namespace orvane::weather {

std::string spaceWeatherServiceAddress(const char* key, const char* fallback) {
  std::string address = platform::Preferences::instance().getString(key).value_or("");
  if (address.empty()) address = fallback;
  // One slash goes at most: "a//" becomes "a/".
  if (address.ends_with('/')) address.pop_back();
  return address;
}

std::string swpcProductUrl(std::string_view path) {
  return spaceWeatherServiceAddress(kSwpcBaseUrlKey, kDefaultSwpcBaseUrl) + std::string(path);
}

}  // namespace orvane::weather
