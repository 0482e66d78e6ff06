/*
 * Keeps one process-wide table of tile-host health, read by domain and written through
 * recordTileHostStatus, which first reduces a URL to its domain.
 */
#include "map/surface/tile_source_host_health.h"

#include "map/engines/core/tile_urls.h"

namespace orvane::map {

platform::ValueNotifier<std::map<std::string, HomeMapTileSourceHostHealth>>& tileSourceHostHealth() {
  static platform::ValueNotifier<std::map<std::string, HomeMapTileSourceHostHealth>> health{{}};
  return health;
}

HomeMapTileSourceHostHealth tileHostHealthOf(const std::string& domain) {
  const auto& health = tileSourceHostHealth().value();
  const auto found = health.find(domain);
  return found != health.end() ? found->second : HomeMapTileSourceHostHealth::unknown;
}

void recordTileHostStatus(const std::string& url, HomeMapTileSourceHostHealth health) {
  const std::optional<std::string> domain = siteDomainOf(url);
  if (!domain) return;
  // A copy is edited and handed over whole, so the published map stays untouched until setValue.
  auto hosts = tileSourceHostHealth().value();
  // An unchanged status ends here, so repeated answers do not reach setValue.
  if (const auto found = hosts.find(*domain); found != hosts.end() && found->second == health) return;
  hosts[*domain] = health;
  tileSourceHostHealth().setValue(std::move(hosts));
}

}  // namespace orvane::map
