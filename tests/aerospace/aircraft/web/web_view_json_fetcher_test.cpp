// The web-view fetcher in the browser engine: pages come from the local
// server, among them a browser check that lets the page through to its JSON
// after a moment, as such checks do. These tests load the engine, so they
// carry the "web" label.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <chrono>
#include <stdexcept>
#include <string>

#include "aerospace/aircraft/embedded_web_view_json_fetcher.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

// The engine's own code frees some objects through a base type of another
// size, and keeps its font cache (and fontconfig's) to the end of the process.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;
using orvane::testing::runTask;
using namespace std::chrono_literals;

constexpr const char* kFeed = R"({"ac":[{"hex":"abc123","lat":47.5,"lon":8.5}],"now":1767000000})";

// A browser check in the manner of the big providers: it sets its pass
// cookie after a moment and loads the page again.
constexpr const char* kCheckPage =
    "<html><head><title>Just a moment...</title></head><body><h1>Just a moment...</h1>"
    "<p>Checking your browser before accessing the feed.</p>"
    "<script>setTimeout(function(){document.cookie='passed=1; path=/';location.reload();}, 1500);</script>"
    "</body></html>";

LocalHttpServer::Response html(std::string body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "text/html; charset=utf-8"}}, .body = std::move(body)};
}
LocalHttpServer::Response json(std::string body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

class WebViewJsonFetcherTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); }
  void SetUp() override {
    platform::web::installQtWebPages();
    server.route("GET", "/", html("<html><body>Start page</body></html>"));
  }
  void TearDown() override { platform::web::setWebPageHostFactory({}); }

  std::unique_ptr<EmbeddedWebViewJsonFetcher> makeFetcher(EmbeddedWebViewJsonFetcher::Timing timing = {}) {
    return std::make_unique<EmbeddedWebViewJsonFetcher>([this] { ++shown; }, [this] { ++hidden; }, timing);
  }

  // The message of the request's failure.
  std::string failureText(QCoro::Task<std::string> task) {
    try {
      runTask(std::move(task), 60s);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    ADD_FAILURE() << "expected the fetch to fail";
    return {};
  }

  LocalHttpServer server;
  int shown = 0;
  int hidden = 0;
};

TEST_F(WebViewJsonFetcherTest, ReadsJsonAfterWarmingUpTheRefererOnce) {
  server.route("GET", "/feed", json(kFeed));
  auto fetcher = makeFetcher();
  ASSERT_TRUE(fetcher->hasPage());
  const std::string referer = server.url("/map?x=1");

  EXPECT_EQ(runTask(fetcher->fetchViaWebView("feed", server.url("/feed"), referer), 60s), kFeed);
  EXPECT_EQ(runTask(fetcher->fetchViaWebView("feed", server.url("/feed"), referer), 60s), kFeed);

  // The origin is scheme and host without the port, so the start page is
  // asked of port 80, not of this server; whatever it answers, the request
  // goes on.
  EXPECT_EQ(fetcher->warmedUpOrigins(), (std::set<std::string>{"http://127.0.0.1"}));
  EXPECT_EQ(server.requestCount("/feed"), 2u);
  EXPECT_EQ(server.requestCount("/"), 0u);
  EXPECT_FALSE(fetcher->busy());
  EXPECT_EQ(shown, 0);
}

TEST_F(WebViewJsonFetcherTest, ABrowserCheckShowsTheViewUntilTheJsonComes) {
  server.route("GET", "/feed", [](const RecordedRequest& request) {
    const bool passed = request.header("Cookie").value_or("").find("passed=1") != std::string::npos;
    return passed ? json(kFeed) : html(kCheckPage, 403);
  });
  auto fetcher = makeFetcher();
  std::vector<bool> visibleSeen;
  const auto handle = fetcher->visible().addListener([&] { visibleSeen.push_back(fetcher->visible().value()); });

  EXPECT_EQ(runTask(fetcher->fetchViaWebView("check", server.url("/feed"), std::nullopt), 60s), kFeed);

  EXPECT_EQ(visibleSeen, (std::vector<bool>{true, false}));
  EXPECT_EQ(shown, 1);  // shown once however many reads saw the check
  EXPECT_EQ(hidden, 1);
  EXPECT_GE(server.requestCount("/feed"), 2u);
  EXPECT_FALSE(fetcher->visible().value());
  EXPECT_FALSE(fetcher->challengeCheckRunning());
}

TEST_F(WebViewJsonFetcherTest, AnHttpErrorWithJsonReportsTheStatus) {
  server.route("GET", "/limited", json(R"({"error":"too many requests"})", 429));
  auto fetcher = makeFetcher();
  EXPECT_EQ(failureText(fetcher->fetchViaWebView("feed", server.url("/limited"), std::nullopt)),
            R"(HTTP 429: {"error":"too many requests"})");
  EXPECT_EQ(fetcher->httpStatus(), 429);
  EXPECT_EQ(fetcher->errorText().rfind("HTTP 429: ", 0), 0u);
}

TEST_F(WebViewJsonFetcherTest, ABlockPageIsAHardBlockAndAnEmptyOneTimesOut) {
  server.route("GET", "/blocked",
               html("<html><body><h1>Sorry, you have been blocked</h1>\n\n<p>Ray ID: 1234</p></body></html>", 403));
  server.route("GET", "/empty", html("<html><body></body></html>"));
  server.route("GET", "/text", html("<html><body>hello</body></html>"));
  auto fetcher = makeFetcher({.originLimit = 3s, .pageLimit = 3s, .readInterval = 200ms, .challengeInterval = 800ms});

  EXPECT_EQ(failureText(fetcher->fetchViaWebView("feed", server.url("/blocked"), std::nullopt)),
            "hard block: Sorry, you have been blocked Ray ID: 1234");
  EXPECT_EQ(failureText(fetcher->fetchViaWebView("feed", server.url("/empty"), std::nullopt)),
            "no response within timeout");
  EXPECT_EQ(failureText(fetcher->fetchViaWebView("feed", server.url("/text"), std::nullopt)),
            "non-JSON within timeout (5 chars)");
  // Newest first.
  EXPECT_EQ(fetcher->errorText(),
            "non-JSON within timeout (5 chars)\nno response within timeout\n"
            "hard block: Sorry, you have been blocked Ray ID: 1234");
}

TEST_F(WebViewJsonFetcherTest, A429PageWithoutChallengeMarksIsBlocked) {
  server.route("GET", "/busy", html("<html><body>Slow down</body></html>", 429));
  auto fetcher = makeFetcher({.originLimit = 2s, .pageLimit = 2s, .readInterval = 200ms, .challengeInterval = 800ms});
  EXPECT_EQ(failureText(fetcher->fetchViaWebView("feed", server.url("/busy"), std::nullopt)),
            "non-JSON within timeout (9 chars)");
  EXPECT_EQ(fetcher->httpStatus(), 429);
  EXPECT_EQ(classifyWebViewPage(*fetcher), CloudflarePageKind::blocked);
  EXPECT_EQ(shown, 0);
}

TEST_F(WebViewJsonFetcherTest, TheShownCheckPageIsWhatTheUserSees) {
  // A check that waits for the user: it never lets the page through by itself.
  server.route("GET", "/wait", html("<html><head><title>Just a moment...</title></head><body style='font:20px sans-serif'>"
                                    "<h1>Just a moment...</h1><p>Verify you are human.</p></body></html>",
                                    403));
  auto fetcher = makeFetcher({.originLimit = 5s, .pageLimit = 5s, .readInterval = 200ms, .challengeInterval = 800ms});
  QCoro::Task<std::string> fetching = fetcher->fetchViaWebView("Feed check", server.url("/wait"), std::nullopt);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return fetcher->visible().value(); }, 30s));
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(fetcher->challengeCheckRunning());
  EXPECT_EQ(fetcher->view()->windowTitle(), "Feed check");
  // Grabbed once the engine has painted the page's text.
  QImage picture;
  const auto painted = [&] {
    picture = fetcher->view()->grab().toImage();
    for (int y = 0; y < picture.height(); y += 2) {
      for (int x = 0; x < picture.width(); x += 2) {
        if (qGray(picture.pixel(x, y)) < 128) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(orvane::testing::runLoopUntil(painted, 4s));
  EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/web_view_fetcher_challenge.png"));
  EXPECT_EQ(failureText(std::move(fetching)).rfind("non-JSON within timeout (", 0), 0u);
  EXPECT_FALSE(fetcher->visible().value());
  EXPECT_EQ(hidden, 1);
}

TEST_F(WebViewJsonFetcherTest, CutJsonIsIncomplete) {
  server.route("GET", "/cut", html("<html><body>{\"ac\":[{\"hex\":\"abc</body></html>"));
  auto fetcher = makeFetcher();
  EXPECT_EQ(failureText(fetcher->fetchViaWebView("feed", server.url("/cut"), std::nullopt)),
            "Incomplete JSON response (18 chars)");
}

TEST_F(WebViewJsonFetcherTest, ASecondRequestWhileOneRunsIsRefused) {
  server.route("GET", "/slow", {.headers = {{"Content-Type", "application/json"}}, .body = kFeed, .delay = 1500ms});
  auto fetcher = makeFetcher();
  QCoro::Task<std::string> first = fetcher->fetchViaWebView("feed", server.url("/slow"), std::nullopt);
  EXPECT_TRUE(fetcher->busy());
  EXPECT_EQ(failureText(fetcher->fetchViaWebView("feed", server.url("/slow"), std::nullopt)), "fetcher busy");
  EXPECT_EQ(runTask(std::move(first), 60s), kFeed);
  EXPECT_FALSE(fetcher->busy());
}

TEST_F(WebViewJsonFetcherTest, WithoutAWebEngineEveryRequestFailsAtOnce) {
  platform::web::setWebPageHostFactory({});
  auto fetcher = makeFetcher();
  EXPECT_FALSE(fetcher->hasPage());
  EXPECT_EQ(failureText(fetcher->fetchViaWebView("feed", server.url("/feed"), std::nullopt)),
            "WebView unsupported on this platform");
  EXPECT_EQ(fetcher->errorText(), "WebView unsupported on this platform");
  // The same failure again does not repeat the line.
  failureText(fetcher->fetchViaWebView("feed", server.url("/feed"), std::nullopt));
  EXPECT_EQ(fetcher->errorText(), "WebView unsupported on this platform");
}

TEST_F(WebViewJsonFetcherTest, ShowingTheViewTwicePausesOnce) {
  auto fetcher = makeFetcher();
  fetcher->showFetcherView();
  fetcher->showFetcherView();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(fetcher->visible().value());
  // The page is no challenge, so no check runs.
  EXPECT_FALSE(fetcher->challengeCheckRunning());
}

}  // namespace
}  // namespace orvane::aerospace
