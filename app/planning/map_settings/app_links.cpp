/*
 * Reads an app link with the place search's coordinate reader and the web hosts from the
 * preferences, looked up again on each call.
 */
#include "planning/map_settings/app_links.h"

#include <variant>

#include "base/text_trim.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/coordinates/core/coordinate_text.h"

namespace orvane::planning {

AppLinkWebHosts appLinkWebHosts() {
  const std::string stored = platform::Preferences::instance().getString(kAppLinkWebHostKey).value_or("");
  std::string host(base::trimmedText(stored));
  if (host.empty()) host = kDefaultAppLinkWebHost;
  if (host.starts_with("www.")) host.erase(0, 4);
  return {.bare = host, .www = "www." + host};
}

std::optional<AppLinkRequest> parseAppLinkWithDefaults(std::string_view uri) {
  auto read = readAppLink(uri, &user_data::parseCoordinatePoint, appLinkWebHosts());
  if (auto* request = std::get_if<AppLinkRequest>(&read)) return std::move(*request);
  platform::logLine("[app link] " + std::string(uri) + " is not read: " + std::get<AppLinkRejection>(read).reason);
  return std::nullopt;
}

}  // namespace orvane::planning
