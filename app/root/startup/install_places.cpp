/*
 * Puts the home search code behind the geo host port and the home page port. Both work on the same
 * BlockedHostRegistry instance, so a host restored through the home page port is also seen by the
 * geo host checks. The geo host port is filled as a whole, while the home page port keeps the
 * members not set here.
 */
#include "root/startup/install_places.h"

#include <utility>

#include "common/net/ports.h"
#include "home/page/ports.h"
#include "home/search/blocked_host_registry.h"
#include "home/search/geo_relay.h"
#include "home/search/place_name_cache.h"

namespace orvane::root {

void installPlacesPorts() {
  using home::BlockedHostRegistry;
  common::geoHostServicesPort.fill(
      {.isGeoHostBlocked = [](const std::string& host) { return BlockedHostRegistry::instance().isHostBlocked(host); },
       .isGeoHostDueForProbe =
           [](const std::string& host) { return BlockedHostRegistry::instance().shouldReprobeHost(host); },
       .markGeoHostOk = [](const std::string& host) { BlockedHostRegistry::instance().clearHostBlock(host); },
       .markGeoHostFailed = [](const std::string& host) { BlockedHostRegistry::instance().blockHost(host); },
       .probeGeoHost =
           [](std::string url, platform::HttpHeaders headers, std::chrono::milliseconds timeout) {
             return home::probeBlockedHost(BlockedHostRegistry::instance(), std::move(url), std::move(headers),
                                           timeout);
           },
       .relayGeoRequest = [](common::GeoRelayRequest request) { return home::relayGeoRequest(std::move(request)); }});

  home::HomePageServicesPort services = home::homePageServicesPort.get();
  services.blockedHosts = [] { return BlockedHostRegistry::instance().blockedHostNames(); };
  // The home page's loader has already kept only fresh integer members.
  services.addBlockedHost = [](std::string host, std::int64_t atMs) {
    // A restored host carries its stored time along with the present one, unlike blockHost above,
    // which takes the host alone.
    BlockedHostRegistry::instance().restoreBlockedHost(host, atMs, base::DateTime::now());
  };
  // The stored place names of device positions ("regions_v2").
  services.replaceRegionNames = [](std::map<home::RegionNameKey, std::string> names) {
    // The names go into a new table that is installed in one step once the loop is done.
    home::PlaceNameTable table;
    for (auto& [key, name] : names) {
      // Entries with an empty name are left out. The map was passed by value, so its strings can
      // be moved; its keys are only read, to form the point key.
      if (!name.empty()) table.put(home::placePointKey(key.first, key.second), std::move(name));
    }
    home::PlaceNameCache::install(std::move(table));
  };
  home::homePageServicesPort.fill(std::move(services));
}

}  // namespace orvane::root
