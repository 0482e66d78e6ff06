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

TEST_F(WebPageTest, AScriptWhoseLastValueCannotBeReturnedStillCompletes) {
  auto created = createWebPageHost(&window);
  auto& page = static_cast<QtWebPageHost&>(*created);
  loadPage(page);
  // A function and a DOM node are values the engine cannot hand back.
  runTask(common::runPageScript(WebPageBridge{page}, "window.done = 1; (function () {})"));
  runTask(common::runPageScript(WebPageBridge{page}, "window.done += 1; document.body"));
  EXPECT_EQ(runTask(page.runScript("window.done")).toInt(), 2);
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

TEST_F(WebPageTest, UserScriptsReachHandlersWhoseResultsComeBack) {
  server.route("GET", "/bridge.html",
               {.headers = {{"Content-Type", "text/html; charset=utf-8"}},
                .body = "<html><body><script>"
                        "window.orvaneHost.callHandler('double', 21).then(function (v) { window.doubled = v; });"
                        "window.orvaneHost.callHandler('missing').then(function (v) { window.missing = v; });"
                        "</script></body></html>"});
  auto created = createWebPageHost(&window);
  auto& page = static_cast<QtWebPageHost&>(*created);
  QVariantList received;
  page.addUserScript("window.fromUserScript = typeof window.orvaneHost.callHandler;");
  page.addScriptHandler("double", [&](QVariantList arguments) -> QCoro::Task<QVariant> {
    received = arguments;
    co_return arguments.value(0).toInt() * 2;
  });
  bool loaded = false;
  page.setHooks({.onLoadFinished = [&](bool ok) { loaded = ok; }});
  runTask(page.load(QUrl(QString::fromStdString(server.url("/bridge.html")))));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return loaded; }, std::chrono::seconds(60)));
  EXPECT_EQ(runTask(page.runScript("window.fromUserScript")).toString(), "function")
      << "user scripts run after the host's bridge is defined";
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return runTask(page.runScript("window.doubled === 42 && window.missing === null")).toBool(); },
      std::chrono::seconds(20)));
  EXPECT_EQ(received, QVariantList{21});
}

TEST_F(WebPageTest, ConsoleLinesAndNavigationsGoToTheHooks) {
  server.route("GET", "/links.html",
               {.headers = {{"Content-Type", "text/html; charset=utf-8"}},
                .body = "<html><body><a id='out' href='/elsewhere.html'>out</a>"
                        "<script>console.error('SomeMapError happened');</script></body></html>"});
  server.route("GET", "/elsewhere.html", {.headers = {{"Content-Type", "text/html"}}, .body = "<html></html>"});
  auto created = createWebPageHost(&window);
  auto& page = static_cast<QtWebPageHost&>(*created);
  std::vector<WebConsoleMessage> console;
  std::vector<QUrl> asked;
  bool loaded = false;
  page.setHooks({
      .onLoadFinished = [&](bool ok) { loaded = ok; },
      .onConsoleMessage = [&](const WebConsoleMessage& message) { console.push_back(message); },
      .navigationPolicy = [&](const WebNavigationRequest& request) {
        asked.push_back(request.url);
        return WebNavigationDecision::cancel;
      },
  });
  runTask(page.load(QUrl(QString::fromStdString(server.url("/links.html")))));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return loaded; }, std::chrono::seconds(60)))
      << "the host's own load is not judged by the policy";
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !console.empty(); }, std::chrono::seconds(10)));
  EXPECT_EQ(console.front().level, WebConsoleLevel::error);
  EXPECT_EQ(console.front().message, "SomeMapError happened");
  runTask(page.runScript("document.getElementById('out').click()"));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !asked.empty(); }, std::chrono::seconds(10)));
  EXPECT_TRUE(asked.front().path().endsWith("/elsewhere.html"));
  orvane::testing::runLoopFor(std::chrono::milliseconds(200));
  EXPECT_EQ(runTask(page.runScript("location.pathname")).toString(), "/links.html") << "the link was cancelled";
}

}  // namespace
}  // namespace orvane::platform::web
