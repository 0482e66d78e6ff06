/*
 * Serves the 3D tiles pages over loopback HTTP: asset files from disk, and root documents and
 * tiles through caches in front of the upstream origin. A main port and several proxy ports share
 * one request handler, and everything hangs on one process-wide state. Callers pair
 * acquireAssetServer with releaseAssetServer: the first acquire binds the ports and the last
 * release closes them. A start copies the pending settings into the active ones that requests
 * read, so settings changed while the server runs wait for the next start.
 */
#include "user_data/threed_tiles/three_d_tiles_asset_server.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/shared_completer.h"
#include "user_data/threed_tiles/core/asset_server_route.h"
#include "user_data/threed_tiles/core/mime_type_for_path.h"
#include "user_data/threed_tiles/core/query_parameters.h"
#include "user_data/threed_tiles/three_d_tiles_root_cache.h"
#include "user_data/threed_tiles/three_d_tiles_tile_cache.h"

namespace orvane::user_data {
namespace {

using platform::HttpServerRequest;
using platform::HttpServerResponse;
using platform::LoopbackHttpServer;

// The request headers passed on upstream, in this order.
constexpr std::array<const char*, 4> kForwardedHeaders{"referer", "origin", "user-agent", "accept-language"};

// Process-wide: every 3D tiles view shares one server. Only the UI loop
// touches it.
struct ServerState {
  // Written by the setter at any time; requests do not read it.
  ThreeDTilesServerSettings next;
  // Replaced only in startServers, so port, origin and caches stay consistent while the server
  // runs.
  ThreeDTilesServerSettings active;
  std::unique_ptr<LoopbackHttpServer> main;
  // Holds only the proxies that could bind, so it may be shorter than the number of ports tried.
  std::vector<std::unique_ptr<LoopbackHttpServer>> proxies;
  // Also marks the server as started: it is set from the first acquire until the last release, or
  // until the main port fails to bind.
  std::optional<platform::SharedCompleter<bool>> start;
  int users = 0;
  // The callback of the latest acquire; an earlier one is replaced.
  std::function<void()> usage;
};

ServerState& serverState() {
  static ServerState state;
  return state;
}

ThreeDTilesRootCache& rootCache() {
  // A cache named in the settings takes precedence over the shared one. Reading it from the active
  // settings means a replacement only counts from the next start.
  ThreeDTilesRootCache* cache = serverState().active.rootCache;
  return cache != nullptr ? *cache : threeDTilesRootCache();
}

ThreeDTilesTileCache& tileCache() {
  ThreeDTilesTileCache* cache = serverState().active.tileCache;
  return cache != nullptr ? *cache : threeDTilesTileCache();
}

std::string originOf(std::uint16_t port) { return "http://127.0.0.1:" + std::to_string(port); }

std::map<std::string, std::string> forwardedHeaders(const HttpServerRequest& request) {
  std::map<std::string, std::string> headers;
  for (const char* name : kForwardedHeaders) {
    // A header the request lacks is left out, not sent empty.
    if (auto value = request.header(name)) headers.emplace(name, std::move(*value));
  }
  return headers;
}

HttpServerResponse notFound() { return {.status = 404}; }

QCoro::Task<HttpServerResponse> rootProxy(HttpServerRequest request) {
  std::string url = serverState().active.upstreamOrigin + std::string(kThreeDTilesUpstreamRootPath);
  // The query is decoded and encoded again here, whereas tileProxy appends it as received.
  const std::string query = encodeQueryParameters(decodeQueryParameters(request.query));
  if (!query.empty()) url += "?" + query;
  const RootDocumentAnswer answer = co_await rootCache().fetchRootDocument(url, forwardedHeaders(request));
  // "no-store" keeps the browser from holding its own copy, which leaves the document's lifetime
  // to the root cache. The "*" lets a page read the answer from another port, since a different
  // port is a different origin.
  co_return HttpServerResponse{.status = answer.response.status,
                               .headers = {{"content-type", "application/json"},
                                           {"cache-control", "no-store"},
                                           {"access-control-allow-origin", "*"},
                                           {"x-orvane-cache", answer.fromMemory ? "hit" : "miss"}},
                               .body = answer.response.body};
}

QCoro::Task<HttpServerResponse> tileProxy(HttpServerRequest request, std::string upstreamPath) {
  std::string uri = serverState().active.upstreamOrigin + upstreamPath;
  if (!request.query.empty()) uri += "?" + request.query;
  TileFetchResult result =
      co_await tileCache().fetchThreeDTile(upstreamPath, std::move(uri), forwardedHeaders(request));
  if (result.status == 401 || result.status == 403) {
    // A refused key: its root documents must be fetched again.
    std::string key;
    // If "key" occurs more than once, the last one wins; without it the key stays empty.
    for (auto& [name, value] : decodeQueryParameters(request.query)) {
      if (name == "key") key = std::move(value);
    }
    rootCache().invalidateRootDocumentsForKey(key);
  }
  HttpServerResponse response{.status = result.status, .headers = {{"access-control-allow-origin", "*"}}};
  // The type is sent only when the tile cache reports one; none is guessed from the path.
  if (result.contentType) response.headers.emplace_back("content-type", *result.contentType);
  response.headers.emplace_back("x-orvane-cache", result.fromDisk ? "hit" : "miss");
  response.body = std::move(result.body);
  co_return response;
}

HttpServerResponse asset(const std::string& name) {
  // Root and name are joined with no slash added, so one of the two has to bring it.
  QFile file(QString::fromStdString(serverState().active.assetRoot + name));
  if (!file.open(QIODevice::ReadOnly)) return notFound();
  const QByteArray bytes = file.readAll();
  return {.status = 200, .headers = {{"content-type", std::string(mimeTypeForPath(name))}}, .body = bytes.toStdString()};
}

bool startServers() {
  ServerState& state = serverState();
  // This must come first: the port below and both cache lookups read the active settings.
  state.active = state.next;
  auto main = std::make_unique<LoopbackHttpServer>(handleThreeDTilesRequest);
  // Without the main port there is no server: the local object is destroyed on return, and neither
  // state.main nor the proxies are touched.
  if (!main->listen(state.active.basePort)) {
    platform::logLine("[g3d-server] port " + std::to_string(state.active.basePort) + " cannot be bound: " +
                      main->errorString());
    return false;
  }
  state.main = std::move(main);
  for (int offset = 1; offset <= kThreeDTilesProxyPorts; ++offset) {
    const int port = state.active.basePort + offset;
    // Stops at the highest TCP port: a base port of 65534 leaves room for one proxy at most.
    if (port > 65535) break;
    auto proxy = std::make_unique<LoopbackHttpServer>(handleThreeDTilesRequest);
    // A taken proxy port only means one origin fewer.
    if (proxy->listen(static_cast<std::uint16_t>(port))) state.proxies.push_back(std::move(proxy));
  }
  // The hook looks the callback up each time it fires, so one set by a later acquire takes effect
  // without installing the hook again.
  rootCache().setUsageHook([] {
    if (const auto& usage = serverState().usage) usage();
  });
  // Detached so that the start does not wait for the index to finish.
  platform::runDetached(tileCache().ensureTileCacheIndex());
  return true;
}

}  // namespace

void setThreeDTilesServerSettings(ThreeDTilesServerSettings settings) { serverState().next = std::move(settings); }

const ThreeDTilesServerSettings& threeDTilesServerSettings() { return serverState().next; }

QCoro::Task<bool> acquireAssetServer(std::function<void()> usageCallback) {
  ServerState& state = serverState();
  state.usage = std::move(usageCallback);
  // The user is counted before the outcome is known, so an acquire that returns false has raised
  // the count too.
  ++state.users;
  if (state.start) {
    // Copied out because a release can reset state.start while this coroutine is suspended.
    const platform::SharedCompleter<bool> start = *state.start;
    co_return co_await start.wait();
  }
  const platform::SharedCompleter<bool> start;
  state.start = start;
  // Binding a loopback port answers at once, so the start ends here.
  const bool listening = startServers();
  if (!listening) state.start.reset();  // the next start binds afresh
  // Completes the local copy, so the result is still delivered after a failed start has cleared
  // state.start.
  start.complete(listening);
  co_return listening;
}

void releaseAssetServer() {
  ServerState& state = serverState();
  const int remaining = state.users - 1;
  // A release without a matching acquire gives -1, which is stored as 0 so that the next acquire
  // counts from 1 again.
  state.users = std::max(remaining, 0);
  // Other views still use the ports, so nothing is closed until the last one leaves.
  if (remaining > 0) return;
  state.start.reset();
  state.main.reset();  // closes its port and its connections
  state.proxies.clear();
}

std::vector<std::string> listTileProxyOrigins() {
  std::vector<std::string> origins;
  // Ports are read from the bound servers, so a port that was taken does not appear. The list is
  // empty while the server is down.
  for (const auto& proxy : serverState().proxies) origins.push_back(originOf(proxy->port()));
  return origins;
}

std::string rootProxyOrigin() { return originOf(serverState().active.basePort); }

QCoro::Task<HttpServerResponse> handleThreeDTilesRequest(HttpServerRequest request) {
  AssetServerRoute route = routeAssetServerRequest(request.method, request.path);
  switch (route.kind) {
    case AssetServerRouteKind::rootProxy:
      try {
        // The await has to stay inside the try: a failed fetch throws when the task is awaited,
        // and the catch turns it into a 502.
        co_return co_await rootProxy(std::move(request));
      } catch (const std::exception& error) {
        platform::logLine(std::string("[g3d-server] root document fetch failed: ") + error.what());
        co_return HttpServerResponse{.status = 502};
      }
    case AssetServerRouteKind::tileProxy:
      try {
        co_return co_await tileProxy(std::move(request), std::move(route.target));
      } catch (const std::exception& error) {
        platform::logLine(std::string("[g3d-server] tile fetch failed: ") + error.what());
        // A failed tile fetch looks like a missing tile to the page, unlike a failed root
        // document, which answers 502.
        co_return notFound();
      }
    case AssetServerRouteKind::asset:
      co_return asset(route.target);
    case AssetServerRouteKind::notFound:
      break;
  }
  co_return notFound();
}

}  // namespace orvane::user_data
