#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

namespace orvane::map {

// A raster overlay the map engines lay over the base map, by id. Its provider
// answers the PNG bytes of tile (x, y, zoom), or none where it has no tile
// (any failure included); engines that load tiles themselves use the URL
// template ("{x}", "{y}", "{z}") instead.
struct TileOverlay {
  using Provider = std::function<QCoro::Task<std::optional<QByteArray>>(int x, int y, int zoom)>;

  std::string id;
  Provider provider{};
  std::optional<std::string> urlTemplate{};
  int maxNativeZoom = 18;
  int tileSize = 256;
  double opacity = 1;
  int zIndex = 0;  // lower draws further below
};

}  // namespace orvane::map
