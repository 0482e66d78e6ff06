#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/loopback_http_server.h"

namespace orvane::user_data {

class ThreeDTilesRootCache;
class ThreeDTilesTileCache;

// Where the 3D tiles loopback server listens and what it reaches.
struct ThreeDTilesServerSettings {
  // The main port; the tile proxies listen on the eight ports above it.
  std::uint16_t basePort = 8752;
  // Scheme and host (and port) of the Map Tiles API.
  std::string upstreamOrigin = "https://tile.googleapis.com";
  // Prefix of the asset names ("assets/google3d/..."): the application's
  // resources, or a folder ending in "/".
  std::string assetRoot = ":/";
  // The caches the proxies go through; none: the process's own ones. They
  // must outlive the server's use.
  ThreeDTilesRootCache* rootCache = nullptr;
  ThreeDTilesTileCache* tileCache = nullptr;
};

// The number of tile proxy ports above the main port.
inline constexpr int kThreeDTilesProxyPorts = 8;

// The settings the next start uses (the running server keeps its own).
void setThreeDTilesServerSettings(ThreeDTilesServerSettings settings);
const ThreeDTilesServerSettings& threeDTilesServerSettings();

// Starts (or joins) the one loopback server of the process on 127.0.0.1: the
// main port and, as far as they can be bound, the tile proxy ports. True when
// the main port listens; false when it is taken, and the next start binds
// afresh. `usageCallback` (replacing an earlier one) is called after each
// root document the Map Tiles API answered with 200. Each call is matched by
// one releaseAssetServer, also after a false answer.
QCoro::Task<bool> acquireAssetServer(std::function<void()> usageCallback);

// Ends one use; the last one closes every port and drops open connections.
void releaseAssetServer();

// "http://127.0.0.1:<port>" of each tile proxy that listens, ascending.
std::vector<std::string> listTileProxyOrigins();

// "http://127.0.0.1:<main port>", the root proxy origin of the page.
std::string rootProxyOrigin();

// Answers one request of any of the server's ports: the page's assets, the
// tileset root document through the root cache and the tiles through the
// disk cache.
QCoro::Task<platform::HttpServerResponse> handleThreeDTilesRequest(platform::HttpServerRequest request);

}  // namespace orvane::user_data
