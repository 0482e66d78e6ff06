#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// What the 3D tiles view needs beyond its page: the loopback asset server
// that serves the page and proxies its tiles, the crash report's list of live
// web views, and the use counters of the provider keys. Left empty, the page
// comes from the application's asset files and talks to the tile hosts
// itself, no web view is listed and no use is counted.
struct ThreeDTilesViewServices {
  // Starts (or joins) the asset server, storing `usage` as the callback that
  // counts a use of the Google key; true when it listens.
  std::function<QCoro::Task<bool>(std::function<void()> usage)> acquireAssetServer{};
  // Leaves the asset server (it stops with its last user).
  std::function<void()> releaseAssetServer{};
  // "http://127.0.0.1:<port>" of the asset server's main port.
  std::function<std::string()> assetServerOrigin{};
  // The origins of the extra tile proxy ports open now.
  std::function<std::vector<std::string>()> listTileProxyOrigins{};
  // Adds or removes a name in the crash report's set of live web views.
  std::function<void(std::string_view name, bool live)> markLiveWebView{};
  // Loads the provider credentials and counts one use of the provider's key.
  std::function<QCoro::Task<>(std::string providerId)> recordProviderUsage{};
};
inline common::Port<ThreeDTilesViewServices> threeDTilesViewServicesPort{"user_data/threed_tiles/ThreeDTilesViewServices",
                                                                         common::PortNeed::optional};

}  // namespace orvane::user_data
