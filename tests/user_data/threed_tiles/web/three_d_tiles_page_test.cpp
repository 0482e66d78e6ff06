// The 3D tiles page in the browser engine, served by the local asset server
// whose root proxy reaches a local stand-in of the Map Tiles API: the page
// answers the view's calls with its messages. Nothing here reaches the internet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTcpServer>
#include <random>

#include "platform/web_engine/qt_web_page_host.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/threed_tiles/ports.h"
#include "user_data/threed_tiles/three_d_tiles_asset_server.h"
#include "user_data/threed_tiles/three_d_tiles_root_cache.h"
#include "user_data/threed_tiles/three_d_tiles_view.h"

// The engine frees some of its objects with a sized delete of another size
// inside libQt6WebEngineCore (not our code) and keeps some of them, and
// fontconfig's, to the end of the process.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using testing::runLoopUntil;

bool canBind(int port) {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, static_cast<quint16>(port));
}

std::uint16_t freePortBlock() {
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> base(40001, 50000);
  for (int attempt = 0; attempt < 200; ++attempt) {
    const int port = base(random);
    bool free = true;
    for (int offset = 0; offset <= kThreeDTilesProxyPorts && free; ++offset) free = canBind(port + offset);
    if (free) return static_cast<std::uint16_t>(port);
  }
  throw std::runtime_error("no block of nine free ports");
}

TEST(ThreeDTilesPageTest, ThePageReadsTheRootThroughTheServerAndSaysWhatItCannotDraw) {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  platform::web::installQtWebPages();
  testing::LocalHttpServer upstream;
  upstream.route("GET", "/v1/3dtiles/root.json", [](const testing::RecordedRequest& request) {
    const bool good = request.query.find("key=AIzaGood") != std::string::npos;
    return testing::LocalHttpServer::Response{
        .status = good ? 200 : 403,
        .headers = {{"Content-Type", "application/json"}},
        .body = good ? R"({"asset":{"version":"1.0"},"root":{"children":[]}})" : R"({"error":{"code":403}})"};
  });
  ThreeDTilesRootCache roots;
  setThreeDTilesServerSettings({.basePort = freePortBlock(), .upstreamOrigin = upstream.baseUrl(), .rootCache = &roots});
  std::vector<std::string> uses;
  testing::ScopedPortFill<ThreeDTilesViewServices> services(threeDTilesViewServicesPort, [&](ThreeDTilesViewServices& s) {
    s.recordProviderUsage = [&](std::string provider) -> QCoro::Task<> {
      uses.push_back(provider);
      co_return;
    };
  });

  QWidget window;
  window.resize(320, 240);
  window.show();
  struct Case {
    const char* key;
    const char* error;
    std::size_t uses;
  };
  const Case cases[] = {
      {"AIzaGood", "Google 3D Tiles cannot be drawn: this build has no 3D tiles renderer.", 1},
      {"AIzaRefused", "Google 3D Tiles root request failed: HTTP 403", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    uses.clear();
    int readies = 0;
    std::vector<std::string> errors;
    ThreeDTilesViewConfig config;
    config.latitude = 47.37;
    config.longitude = 8.54;
    config.height = 420;
    config.apiKey = c.key;
    config.onReady = [&] { ++readies; };
    config.onError = [&](std::string error) { errors.push_back(error); };
    auto view = std::make_unique<ThreeDTilesView>(std::move(config), &window);
    view->resize(320, 240);
    view->show();
    ASSERT_TRUE(runLoopUntil([&] { return !errors.empty(); }, 60s));
    EXPECT_EQ(view->assetServerUp(), true);
    EXPECT_EQ(readies, 1) << "the page answered its init";
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
    EXPECT_EQ(view->statusText(), QString::fromLatin1(c.error));
    EXPECT_TRUE(runLoopUntil([&] { return uses.size() == c.uses; }, 5s)) << "the server counts the use of the key";
    view.reset();
  }
  EXPECT_EQ(upstream.requestCount("/v1/3dtiles/root.json"), 2u);
  // A closed view's page unloads after it; the engine crashes at exit if a
  // page outlives the application.
  EXPECT_TRUE(runLoopUntil([] {
    for (QWidget* widget : QApplication::allWidgets()) {
      if (widget->inherits("QWebEngineView")) return false;
    }
    return true;
  }, 30s)) << "every page has unloaded";
  platform::web::setWebPageHostFactory({});
  setThreeDTilesServerSettings({});
}

}  // namespace
}  // namespace orvane::user_data
