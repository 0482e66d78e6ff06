// The browser engine behind the web page interface, driven through the
// bridge the features use: pages come from a local server, scripts run in
// them. These tests load the engine, so they carry their own label.
#include <gtest/gtest.h>

#include <QWebEngineView>
#include <QWidget>

#include "common/format/js_string.h"
#include "common/widgets/controls/web_page_bridge.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::platform::web {
namespace {

using common::WebPageBridge;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

class WebPageTest : public ::testing::Test {
 protected:
  // Read when the engine starts. The engine's sandbox needs user namespaces
  // that containers and root sessions lack; the pages here are our own.
  static void SetUpTestSuite() { qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); }

  void SetUp() override {
    installQtWebPages();
    server.route("GET", "/page.html",
                 {.headers = {{"Content-Type", "text/html; charset=utf-8"}},
                  .body = "<html><head><title>start</title></head><body>map</body></html>"});
  }
  void TearDown() override { setWebPageHostFactory({}); }

  // Loads the page and waits until the engine reports it loaded.
  void loadPage(QtWebPageHost& page) {
    bool loaded = false;
    QObject::connect(page.webView(), &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    runTask(common::loadPageUrl(WebPageBridge{page}, QUrl(QString::fromStdString(server.url("/page.html")))));
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return loaded; }, std::chrono::seconds(60)));
  }

  LocalHttpServer server;
  QWidget window;
};

TEST_F(WebPageTest, ScriptsRunInTheLoadedPageWithQuotedTexts) {
  auto created = createWebPageHost(&window);
  auto& page = static_cast<QtWebPageHost&>(*created);
  loadPage(page);
  EXPECT_EQ(runTask(page.runScript("document.title")).toString(), "start");

  // A text with quotes, a backslash and a line break reaches the page intact.
  const QString text = "It's C:\\maps\nline two";
  runTask(common::runPageScript(WebPageBridge{page}, "window.received = " + common::quoteJsString(text) + ";"));
  EXPECT_EQ(runTask(page.runScript("window.received")).toString(), text);
  ASSERT_FALSE(server.requests().empty());
  EXPECT_EQ(server.requests().front().path, "/page.html");
}

TEST_F(WebPageTest, ABadUrlIsRefusedBeforeTheEngineSeesIt) {
  QtWebPageHost page(&window);
  const auto error = orvane::testing::failureOf<WebPageError>(common::loadPageUrl(WebPageBridge{page}, QUrl("page.html")));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), WebPageErrorKind::badUrl);
}

TEST_F(WebPageTest, APageDeletedWithItsParentFailsLaterOperations) {
  auto parent = std::make_unique<QWidget>();
  QtWebPageHost page(parent.get());
  parent.reset();
  EXPECT_EQ(page.view(), nullptr);
  const auto error = orvane::testing::failureOf<WebPageError>(page.runScript("1 + 1"));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), WebPageErrorKind::pageGone);
}

}  // namespace
}  // namespace orvane::platform::web
