/*
 * Reads a service's base address from the preferences, treating an empty entry like a missing one
 * so the fallback applies.
 */
#include "weather/tides/tide_services.h"

#include "platform/core/preferences.h"

namespace orvane::weather {

std::string tideServiceAddress(const char* key, const char* fallback) {
  std::string address = platform::Preferences::instance().getString(key).value_or("");
  if (address.empty()) address = fallback;
  if (address.ends_with('/')) address.pop_back();
  return address;
}

}  // namespace orvane::weather
