#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::map {

// One raster tile source: how to ask a tile, how far it zooms and which
// provider's key or use flag governs it. Immutable once built.
struct TileSourceDefinition {
  // Replaces template expansion for providers that number tiles their own
  // way: (definition, x, y, z, subdomain or none) -> URL.
  using UrlBuilder =
      std::function<std::string(const TileSourceDefinition&, int x, int y, int z, const std::optional<std::string>&)>;

  // Placeholders "{x}", "{y}", "{z}", "{q}" (quadkey) and "{s}" (subdomain).
  std::string urlTemplate;
  std::vector<std::string> subdomains{};
  int maxZoom = 18;
  int tileSize = 256;  // pixels, 256 or 512
  std::optional<std::string> providerKey{};
  UrlBuilder urlBuilder{};
};

// One raster base layer of a style. `offlineAllowed` says whether its tiles
// may be kept in offline packs.
struct BaseLayerSpec {
  TileSourceDefinition source;
  std::string layerKey;
  bool offlineAllowed = true;
};

// A tile source as the offline side uses it: its definition, the store key of
// its offline packs (the folder under "mbtiles") and whether its tiles may be
// read from and captured into the offline store.
struct TileSourceBinding {
  TileSourceDefinition source;
  std::string storeKey;
  bool offlineAllowed = true;
};

}  // namespace orvane::map
