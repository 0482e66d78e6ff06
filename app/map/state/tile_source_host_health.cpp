/*
 * Keeps a table of tile-host health in a notifier and mirrors it to a preference as text. Reads
 * and writes both turn a URL or host name into a host key first, so all URLs with the same key
 * share one entry. A change goes to the notifier and then to storage, while loading replaces the
 * whole table.
 */
#include "map/state/tile_source_host_health.h"

#include "map/overlays/controller/core/tile_host_key.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::map {

platform::ValueNotifier<TileSourceHealthMap>& tileSourceHostHealth() {
  static platform::ValueNotifier<TileSourceHealthMap> health{{}};
  return health;
}

HomeMapTileSourceHostHealth tileHostHealthOf(const std::string& hostOrUrl) {
  const auto& health = tileSourceHostHealth().value();
  const auto found = health.find(tileHostKey(hostOrUrl));
  return found != health.end() ? found->second : HomeMapTileSourceHostHealth::unknown;
}

void setTileHostHealth(const std::string& uri, HomeMapTileSourceHostHealth health) {
  const std::string key = tileHostKey(uri);
  if (key.empty()) return;
  TileSourceHealthMap hosts = tileSourceHostHealth().value();
  // An unchanged result stops here, so repeated probes neither set the notifier nor write the
  // preference.
  if (const auto found = hosts.find(key); found != hosts.end() && found->second == health) return;
  hosts[key] = health;
  tileSourceHostHealth().setValue(hosts);
  saveTileHostHealth(hosts);
}

void saveTileHostHealth(const TileSourceHealthMap& health) {
  platform::Preferences::instance().setString(kPrefHomeMapTileSourceHealth, tileSourceHealthText(health));
}

void loadTileSourceHealth() {
  const std::optional<std::string> stored = platform::Preferences::instance().getString(kPrefHomeMapTileSourceHealth);
  if (!stored || stored->empty()) return;
  std::string problem;
  // Text that cannot be read is logged and leaves the current table in place.
  std::optional<TileSourceHealthMap> health = readTileSourceHealth(*stored, &problem);
  if (!health) {
    platform::logLine("[home-map] stored " + std::string(kPrefHomeMapTileSourceHealth) + " ignored: " + problem);
    return;
  }
  tileSourceHostHealth().setValue(std::move(*health));
}

}  // namespace orvane::map
