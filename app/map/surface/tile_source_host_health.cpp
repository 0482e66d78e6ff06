#include "map/surface/tile_source_host_health.h"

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

}  // namespace orvane::map
