// The 3D tiles loopback server: its assets, the root and tile proxies against
// a local upstream, sharing one start, and its ports.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/http_client.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "user_data/threed_tiles/three_d_tiles_asset_server.h"
#include "user_data/threed_tiles/three_d_tiles_root_cache.h"
#include "user_data/threed_tiles/three_d_tiles_tile_cache.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using platform::HttpClient;
using platform::HttpResponse;
using testing::LocalHttpServer;
using testing::runLoopUntil;
using testing::runTask;

// Runs the loopback server on real ports and talks to it over HTTP, with a local server standing
// in as the upstream. A test first fixes the settings, then acquires the server, sends requests to
// the main port or to one of the eight ports above it, and looks at the answer and at what the
// upstream recorded. The root and tile caches belong to the fixture and are lent to the server by
// pointer, so a test can ask them directly what a request left behind. Each acquire needs its
// release, because the server is shared and counted.
constexpr const char* kTileset = R"({"asset":{"version":"1.0"},"root":{"children":[]}})";

// The probe is closed when it goes out of scope, so a port found free is free again on return.
bool canBind(int port) {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, static_cast<quint16>(port));
}

// A main port whose eight neighbours above are free too, so that parallel
// test runs do not meet on the application's fixed ports.
std::uint16_t freePortBlock() {
  // Draws up to 200 random bases and takes the first whose whole block can be bound. A base of
  // 20500 needs 20500 to 20508: the main port and its eight proxy ports.
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> base(20000, 30000);
  for (int attempt = 0; attempt < 200; ++attempt) {
    const int port = base(random);
    bool free = true;
    // The loop ends at the first taken port, and `free` then sends the outer loop to another base.
    for (int offset = 0; offset <= kThreeDTilesProxyPorts && free; ++offset) free = canBind(port + offset);
    if (free) return static_cast<std::uint16_t>(port);
  }
  throw std::runtime_error("no block of nine free ports");
}

// Writes raw request bytes and reads the answer until the server closes.
std::string exchangeRaw(std::uint16_t port, const std::string& request) {
  // A bare socket sends the path byte for byte, where an HTTP client may tidy up dots or escapes
  // first. The request must ask for "Connection: close", since the wait below ends when the server
  // closes.
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  EXPECT_TRUE(runLoopUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
  socket.write(QByteArray::fromStdString(request));
  QByteArray answer;
  // The condition also does the reading: each poll moves the bytes that have arrived into the
  // answer. The extra read on return picks up what came in together with the close.
  runLoopUntil([&] {
    answer += socket.readAll();
    return socket.state() == QAbstractSocket::UnconnectedState;
  });
  return (answer + socket.readAll()).toStdString();
}

// Builds a small asset folder and points the server at it, at the test's own ports and at the
// local upstream. The caches are members whose addresses the server holds, so the server has to be
// released before they are destroyed.
struct AssetServerFixture : ::testing::Test {
  LocalHttpServer upstream;
  std::uint16_t base = freePortBlock();
  fs::path bundle = testing::testHome() / "bundle";
  // Counts the calls of the callback handed over with each acquire, which the root tests use to
  // see when a root counts as used.
  int uses = 0;
  // Acquires that have not been released yet.
  int users = 0;
  ThreeDTilesRootCache roots;
  ThreeDTilesTileCache tiles{[this] { return bundle.parent_path() / "tiles"; }};

  AssetServerFixture() {
    // The google3d folder holds what may be served. The files in the other folder and beside
    // assets exist on disk, so a 404 for them comes from the server's rules and not from a missing
    // file.
    fs::create_directories(bundle / "assets" / "google3d" / "lib");
    fs::create_directories(bundle / "assets" / "other");
    std::ofstream(bundle / "assets" / "google3d" / "google_3d_tiles.html") << "<html>3D tiles</html>";
    // The upper-case extension checks that content types are found without regard to case.
    std::ofstream(bundle / "assets" / "google3d" / "model.GLB") << "glTF";
    std::ofstream(bundle / "assets" / "google3d" / "LICENSE") << "licence";
    std::ofstream(bundle / "assets" / "google3d" / "lib" / "page.js") << "let a = 1;";
    std::ofstream(bundle / "assets" / "other" / "a.html") << "not served";
    std::ofstream(bundle / "secret.txt") << "not served";
    useUpstream(upstream.baseUrl());
  }
  // Gives back whatever a test still holds, also when an ASSERT ended it early. The body runs
  // before the members are destroyed, so the server lets go while the caches it points to are
  // still alive.
  ~AssetServerFixture() override {
    while (users-- > 0) releaseAssetServer();
  }
  // Has to run before the acquire that should see the settings. The constructor calls it once, and
  // a test may call it again to name another upstream.
  void useUpstream(const std::string& origin) {
    fs::create_directories(bundle.parent_path() / "tiles");
    setThreeDTilesServerSettings({.basePort = base,
                                  .upstreamOrigin = origin,
                                  .assetRoot = bundle.string() + "/",
                                  .rootCache = &roots,
                                  .tileCache = &tiles});
  }
  bool acquire() {
    // Counted before the result is known, because a start that answers false is released like one
    // that worked.
    ++users;
    return runTask(acquireAssetServer([this] { ++uses; }));
  }
  void release() {
    --users;
    releaseAssetServer();
  }
  // Offset 0 is the main port, 1 to 8 are the proxy ports.
  std::string url(const std::string& pathAndQuery, int offset = 0) {
    return "http://127.0.0.1:" + std::to_string(base + offset) + pathAndQuery;
  }
  HttpResponse get(const std::string& pathAndQuery, platform::HttpHeaders headers = {}, int offset = 0) {
    return runTask(HttpClient().get(url(pathAndQuery, offset), std::move(headers)));
  }
};

TEST_F(AssetServerFixture, ServesThePageAssetsOnEveryPort) {
  ASSERT_TRUE(acquire());
  // The main port and the first and last proxy port stand for the whole block.
  for (const int offset : {0, 1, 8}) {
    const HttpResponse page = get("/assets/google3d/google_3d_tiles.html", {}, offset);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<html>3D tiles</html>");
    EXPECT_EQ(page.header("content-type"), "text/html; charset=utf-8");
  }
  EXPECT_EQ(get("/assets/google3d/lib/page.js").header("content-type"), "text/javascript; charset=utf-8");
  EXPECT_EQ(get("/assets/google3d/model.GLB").header("content-type"), "model/gltf-binary");
  // A name without an extension falls back to the general binary type.
  EXPECT_EQ(get("/assets/google3d/LICENSE").header("content-type"), "application/octet-stream");
  EXPECT_EQ(get("/assets/google3d/missing.html").status, 404);
  EXPECT_EQ(get("/assets/other/a.html").status, 404);
  EXPECT_EQ(get("/").status, 404);
  // The same path answers 200 to GET, so the 404 here is due to the method alone.
  for (const char* method : {"POST", "HEAD"}) {
    EXPECT_EQ(runTask(HttpClient().send({.method = method, .url = url("/assets/google3d/google_3d_tiles.html")})).status,
              404)
        << method;
  }
  // Paths that climb out of the asset folder, sent as they are.
  for (const char* path : {"/assets/google3d/../secret.txt", "/assets/google3d/%2e%2e/%2e%2e/secret.txt"}) {
    // In the second path %2e%2e is an escaped "..". Decoded, it climbs from google3d over assets
    // to secret.txt in the bundle, a file that exists, so the server has to refuse it after
    // decoding as well.
    const std::string answer = exchangeRaw(base, std::string("GET ") + path + " HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 404 ")) << path << "\n" << answer;
    EXPECT_EQ(answer.find("not served"), std::string::npos);
  }
}

TEST_F(AssetServerFixture, ProxiesTheRootDocumentThroughItsCache) {
  // The upstream names its own charset and a long public lifetime. Both differ from what the page
  // should get, so headers merely copied through would show.
  upstream.route("GET", "/v1/3dtiles/root.json",
                 {.headers = {{"content-type", "application/json; charset=UTF-8"},
                              {"cache-control", "public, max-age=10800"}},
                  .body = kTileset});
  ASSERT_TRUE(acquire());
  const platform::HttpHeaders headers{{"Referer", "http://127.0.0.1/page"}, {"Origin", "http://127.0.0.1"},
                                      {"User-Agent", "Page/1"}, {"Accept-Language", "de"}, {"X-Other", "kept here"}};
  // The query holds a plus and an escape. Decoding and encoding it again could change either, and
  // the upstream has to see the very same text.
  const HttpResponse first = get("/g3droot/v1/3dtiles/root.json?key=RootKey1&note=a+b%21", headers);
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.body, kTileset);
  EXPECT_EQ(first.header("content-type"), "application/json");
  // The page is told not to keep the document although the upstream allows it. Repeats are
  // answered by the server's own cache, where a refused key can drop them.
  EXPECT_EQ(first.header("cache-control"), "no-store");
  EXPECT_EQ(first.header("access-control-allow-origin"), "*");
  EXPECT_EQ(first.header("x-orvane-cache"), "miss");
  ASSERT_EQ(upstream.requests().size(), 1u);
  const testing::RecordedRequest& sent = upstream.requests()[0];
  EXPECT_EQ(sent.query, "key=RootKey1&note=a+b%21");
  EXPECT_EQ(sent.header("referer"), "http://127.0.0.1/page");
  EXPECT_EQ(sent.header("origin"), "http://127.0.0.1");
  EXPECT_EQ(sent.header("user-agent"), "Page/1");
  EXPECT_EQ(sent.header("accept-language"), "de");
  // Referer, origin, user agent and language are passed on. A header outside that group is
  // dropped.
  EXPECT_EQ(sent.header("x-other"), std::nullopt);
  EXPECT_EQ(uses, 1);
  // Sent with the same headers on purpose, because the root cache keeps separate entries for
  // different user agents.
  const HttpResponse second = get("/g3droot/v1/3dtiles/root.json?key=RootKey1&note=a+b%21", headers);
  EXPECT_EQ(second.header("x-orvane-cache"), "hit");
  EXPECT_EQ(second.body, kTileset);
  EXPECT_EQ(upstream.requests().size(), 1u);
  // The answer from memory is not counted as a use; the one upstream answer was.
  EXPECT_EQ(uses, 1);
  // The cache files the document under the key taken from the query.
  EXPECT_TRUE(roots.hasFreshRootDocumentForKey("RootKey1"));
}

TEST_F(AssetServerFixture, PassesARefusedRootOnAsJson) {
  // The upstream calls its error text/plain, yet the page receives application/json with the
  // status and body unchanged.
  upstream.route("GET", "/v1/3dtiles/root.json",
                 {.status = 403, .headers = {{"content-type", "text/plain"}}, .body = R"({"error":{"code":403}})"});
  ASSERT_TRUE(acquire());
  const HttpResponse refused = get("/g3droot/v1/3dtiles/root.json?key=Refused");
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.body, R"({"error":{"code":403}})");
  EXPECT_EQ(refused.header("content-type"), "application/json");
  EXPECT_EQ(refused.header("cache-control"), "no-store");
  // A refused root does not count as a use.
  EXPECT_EQ(uses, 0);
}

TEST_F(AssetServerFixture, ProxiesTilesThroughTheDiskCache) {
  const std::string tile = "/v1/3dtiles/datasets/ProxyTest/files/a.glb";
  upstream.route("GET", tile, {.headers = {{"content-type", "model/gltf-binary"}}, .body = "glTF proxied"});
  ASSERT_TRUE(acquire());
  // Goes through the third proxy port, while the later requests use the main port. Both serve
  // tiles from the same cache.
  const HttpResponse first = get("/g3dtiles" + tile + "?key=K&session=S1", {{"Referer", "http://127.0.0.1/"}}, 3);
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.body, "glTF proxied");
  EXPECT_EQ(first.header("content-type"), "model/gltf-binary");
  EXPECT_EQ(first.header("access-control-allow-origin"), "*");
  EXPECT_EQ(first.header("x-orvane-cache"), "miss");
  ASSERT_EQ(upstream.requests().size(), 1u);
  // The /g3dtiles prefix picks the proxy and is removed before the request goes upstream.
  EXPECT_EQ(upstream.requests()[0].path, tile);
  EXPECT_EQ(upstream.requests()[0].query, "key=K&session=S1");
  EXPECT_EQ(upstream.requests()[0].header("referer"), "http://127.0.0.1/");
  // Once stored, another session's request is served from disk.
  ASSERT_TRUE(runLoopUntil([&] { return get("/g3dtiles" + tile + "?key=K&session=S2").header("x-orvane-cache") == "hit"; }));
  // The wait above may have asked several times, and none of those requests reached the upstream.
  EXPECT_EQ(upstream.requests().size(), 1u);

  // Paths the proxy refuses never reach the upstream.
  EXPECT_EQ(get("/g3dtiles/v1/3dtiles/root.json?key=K").status, 404);
  EXPECT_EQ(get("/g3dtiles/other/a.glb").status, 404);
  // The path begins with the accepted datasets folder, but its dots lead to /v1/3dtiles/root.json,
  // which the tile proxy refuses. It is sent raw so that the dots arrive.
  const std::string climbing =
      exchangeRaw(base, "GET /g3dtiles/v1/3dtiles/datasets/../root.json HTTP/1.1\r\nConnection: close\r\n\r\n");
  EXPECT_TRUE(climbing.starts_with("HTTP/1.1 404 ")) << climbing;
  EXPECT_EQ(upstream.requests().size(), 1u);
}

TEST_F(AssetServerFixture, ARefusedTileDropsTheRootsOfItsKey) {
  // The route stays in place, so the root can be fetched again after it has been dropped.
  upstream.route("GET", "/v1/3dtiles/root.json",
                 {.headers = {{"cache-control", "max-age=10800"}}, .body = kTileset});
  const std::string tile = "/v1/3dtiles/datasets/Refused/files/b.glb";
  upstream.route("GET", tile, {.status = 403, .body = R"({"error":"key refused"})"});
  ASSERT_TRUE(acquire());
  get("/g3droot/v1/3dtiles/root.json?key=TileRefusedKey");
  // Without this the later check for a dropped root would also pass if nothing had been kept in
  // the first place.
  ASSERT_TRUE(roots.hasFreshRootDocumentForKey("TileRefusedKey"));
  const HttpResponse refused = get("/g3dtiles" + tile + "?key=TileRefusedKey&session=S");
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.body, R"({"error":"key refused"})");
  // The 403 came for a tile, but its query names the key, and the server uses that key to drop the
  // matching root documents.
  EXPECT_FALSE(roots.hasFreshRootDocumentForKey("TileRefusedKey"));
  EXPECT_EQ(get("/g3droot/v1/3dtiles/root.json?key=TileRefusedKey").header("x-orvane-cache"), "miss");
}

TEST_F(AssetServerFixture, UpstreamFailuresAre502ForTheRootAnd404ForTiles) {
  // Nothing listens on this port, so the connection itself fails and there is no upstream status
  // to pass on. The settings are replaced before the acquire.
  useUpstream("http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  ASSERT_TRUE(acquire());
  const HttpResponse root = get("/g3droot/v1/3dtiles/root.json?key=Unreachable");
  EXPECT_EQ(root.status, 502);
  EXPECT_EQ(root.body, "");
  const HttpResponse tile = get("/g3dtiles/v1/3dtiles/datasets/Unreachable/files/c.glb?key=Unreachable");
  EXPECT_EQ(tile.status, 404);
  EXPECT_EQ(tile.body, "");
}

TEST_F(AssetServerFixture, StartsAreSharedAndTheLastReleaseFreesEveryPort) {
  ASSERT_TRUE(acquire());
  ASSERT_TRUE(acquire());
  // The main port is not among the tile origins; it is given separately as the root origin.
  EXPECT_EQ(listTileProxyOrigins().size(), 8u);
  EXPECT_EQ(rootProxyOrigin(), "http://127.0.0.1:" + std::to_string(base));
  release();
  // One of the two users is left, so the server still answers.
  EXPECT_EQ(get("/assets/google3d/google_3d_tiles.html").status, 200);
  release();
  EXPECT_TRUE(listTileProxyOrigins().empty());
  // Binding all nine ports again shows that the sockets are really closed, not just missing from
  // the list.
  for (int offset = 0; offset <= kThreeDTilesProxyPorts; ++offset) EXPECT_TRUE(canBind(base + offset)) << offset;
}

TEST_F(AssetServerFixture, TakenProxyPortsAreLeftOut) {
  // These two hold their ports until the test ends, so the server meets them as taken during its
  // start.
  QTcpServer second;
  QTcpServer fourth;
  ASSERT_TRUE(second.listen(QHostAddress::LocalHost, base + 2));
  ASSERT_TRUE(fourth.listen(QHostAddress::LocalHost, base + 4));
  ASSERT_TRUE(acquire());
  std::vector<std::string> expected;
  // The start still succeeds with six proxies. Taken ports leave gaps and are not replaced by
  // ports above the block, and the origins stay in rising order.
  for (const int offset : {1, 3, 5, 6, 7, 8}) expected.push_back("http://127.0.0.1:" + std::to_string(base + offset));
  EXPECT_EQ(listTileProxyOrigins(), expected);
}

// The application's own port: the one test that uses it.
TEST_F(AssetServerFixture, ATakenMainPortAnswersFalseAndTheNextStartBindsAfresh) {
  constexpr std::uint16_t kAppPort = 8752;
  auto occupant = std::make_unique<QTcpServer>();
  // Another program may hold the fixed port, which says nothing about the code, so the test is
  // skipped.
  if (!occupant->listen(QHostAddress::LocalHost, kAppPort)) GTEST_SKIP() << "port 8752 is in use on this machine";
  // basePort is left out here so that the default of the settings applies, which the next line
  // checks.
  setThreeDTilesServerSettings(
      {.upstreamOrigin = upstream.baseUrl(), .assetRoot = bundle.string() + "/", .rootCache = &roots, .tileCache = &tiles});
  EXPECT_EQ(threeDTilesServerSettings().basePort, kAppPort);
  EXPECT_FALSE(acquire());
  EXPECT_TRUE(listTileProxyOrigins().empty());
  // The failed start still counted as a user and is given back before the second try.
  release();
  // Frees the port between the two starts. The next acquire succeeds, so the earlier failure is
  // not remembered.
  occupant.reset();
  ASSERT_TRUE(acquire());
  EXPECT_EQ(rootProxyOrigin(), "http://127.0.0.1:8752");
  EXPECT_EQ(runTask(HttpClient().get("http://127.0.0.1:8752/assets/google3d/google_3d_tiles.html")).status, 200);
  release();
  EXPECT_TRUE(canBind(kAppPort));
}

}  // namespace
}  // namespace orvane::user_data
