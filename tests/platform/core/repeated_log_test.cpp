#include "platform/core/repeated_log.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::platform {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// A log on a clock the test moves.
class RepeatedLogTest : public ::testing::Test {
 protected:
  std::chrono::steady_clock::time_point now{};
  RepeatedLog log{[this] { return now; }};
  testing::LogCapture written;
};

// Offline, every tile of a source fails alike: the first line shows, the
// rest become counts, written when the kind comes back after the interval
// and at flush; each kind keeps its own count.
TEST_F(RepeatedLogTest, EachKindShowsOnceThenAsACount) {
  log.log("[raster] osm: no tile", "[raster] osm 3/1/2: no tile");
  log.log("[raster] osm: no tile", "[raster] osm 3/1/3: no tile");
  log.log("[http] GET https://a failed (offline)", "[http] GET https://a/x failed (offline): host not found");
  now += RepeatedLog::kSummaryInterval - 1s;
  log.log("[raster] osm: no tile", "[raster] osm 3/2/3: no tile");
  EXPECT_EQ(written.lines(), (Lines{"[raster] osm 3/1/2: no tile",
                                    "[http] GET https://a/x failed (offline): host not found"}))
      << "repetitions within the interval are counted only";

  now += 1s;
  log.log("[raster] osm: no tile", "[raster] osm 4/2/3: no tile");
  EXPECT_EQ(written.lines().back(), "[raster] osm 4/2/3: no tile (3 more times)") << "at the interval, the count";
  log.log("[raster] osm: no tile", "[raster] osm 4/2/4: no tile");
  log.log("[http] GET https://a failed (offline)", "[http] GET https://a/y failed (offline): host not found");
  log.flush();
  EXPECT_EQ(written.lines(), (Lines{"[raster] osm 3/1/2: no tile",
                                    "[http] GET https://a/x failed (offline): host not found",
                                    "[raster] osm 4/2/3: no tile (3 more times)",
                                    "[http] GET https://a/y failed (offline): host not found (1 more time)",
                                    "[raster] osm 4/2/4: no tile (1 more time)"}));
  log.flush();
  EXPECT_EQ(written.lines().size(), 5u) << "nothing counted, nothing written";
}

// Requests failing alike at one host log one line, with the URL of the
// first; another host, or another kind of failure, logs its own. A reply
// that timed out is closed, and its body is not read.
TEST(RepeatedHttpFailureTest, FailuresAtOneHostShowOnceThenAsACount) {
  RepeatedLog::instance().flush();
  testing::LocalHttpServer server;
  server.route("GET", "/slow", {.body = "late", .delay = 400ms});
  testing::LogCapture written;
  static Lines qtWarnings;
  qtWarnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { qtWarnings.push_back(text.toStdString()); });
  const HttpClient client;
  const auto fail = [&](const std::string& url) {
    try {
      testing::runTask(client.get(url, {}, 50ms));
      ADD_FAILURE() << url << " answered";
    } catch (const HttpError&) {
    }
  };
  const std::string refused = "http://localhost:" + std::to_string(testing::LocalHttpServer::unusedPort()) + "/a";
  for (const std::string& url : {server.url("/slow?tile=1"), server.url("/slow?tile=2"), server.url("/slow?tile=3"),
                                 refused}) {
    fail(url);
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(qtWarnings, Lines{}) << "a failed reply's body is not read";
  Lines http;
  for (const std::string& line : written.lines()) {
    if (line.starts_with("[http]")) http.push_back(line);
  }
  ASSERT_EQ(http.size(), 2u) << ::testing::PrintToString(http);
  EXPECT_EQ(http[0].rfind("[http] GET " + server.url("/slow") + " failed (timeout)", 0), 0u) << http[0];
  EXPECT_EQ(http[1].rfind("[http] GET " + refused + " failed (", 0), 0u) << http[1];

  RepeatedLog::instance().flush();
  const std::string last = written.lines().back();
  EXPECT_EQ(last.rfind("[http] GET " + server.url("/slow") + " failed (timeout)", 0), 0u) << last;
  EXPECT_TRUE(last.ends_with("(2 more times)")) << last;
}

}  // namespace
}  // namespace orvane::platform
