/*
 * Turns a server preference into a base address for callers to append paths to; trimming comes
 * before the empty test, so a setting of blanks falls back to the default host too.
 */
#include "weather/sun_imagery/sun_imagery_services.h"

#include <QString>

#include "platform/core/preferences.h"

namespace orvane::weather {

std::string sunImageryServiceAddress(const char* key, const char* defaultHost) {
  const std::string configured = platform::Preferences::instance().getString(key).value_or("");
  std::string address = QString::fromStdString(configured).trimmed().toStdString();
  if (address.empty()) address = defaultHost;
  if (address.find("://") == std::string::npos) address = "https://" + address;
  while (address.ends_with('/')) address.pop_back();
  return address;
}

}  // namespace orvane::weather
