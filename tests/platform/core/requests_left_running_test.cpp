#include "support/requests_left_running.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "support/async_test_helpers.h"
#include "support/child_test_process.h"
#include "support/local_http_server.h"

namespace orvane::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kChildVariable = "ORVANE_REQUESTS_LEFT_RUNNING_CHILD";

QCoro::Task<> sendAndForget(std::string url) {
  try {
    co_await platform::HttpClient().get(std::move(url), {}, 10min);
  } catch (const platform::HttpCancelledError&) {
    // How the check at the test's end ends a request left running.
  }
}

// The tests below run in a process of their own, in this order, and show
// what the shared test main makes of the requests each leaves behind. The
// server outlives each test, as a server of the whole program would: a
// test's own server would end its connections when it goes.
class RequestsLeftRunningChild : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new LocalHttpServer; }
  static void TearDownTestSuite() { delete std::exchange(server, nullptr); }
  void SetUp() override {
    if (std::getenv(kChildVariable) == nullptr) GTEST_SKIP() << "run as a child process only";
  }
  static LocalHttpServer* server;
};

LocalHttpServer* RequestsLeftRunningChild::server = nullptr;

// The server takes the request and never answers: left running, the test fails.
TEST_F(RequestsLeftRunningChild, AStalledRequest) {
  server->route("GET", "/stalled", {.delay = 1h});
  platform::runDetached(sendAndForget(server->url("/stalled")));
  ASSERT_TRUE(runLoopUntil([&] { return server->requestCount("/stalled") == 1; }));
}

// The test before left nothing for this one: its request was cancelled.
TEST_F(RequestsLeftRunningChild, TheNextTestStartsWithNone) {
  EXPECT_EQ(platform::httpRequestsInFlight(), 0u);
}

// Sent as the test ends, answered at once: its answer arrives after the
// test and the request ends then, which is no failure.
TEST_F(RequestsLeftRunningChild, AnAnswerOnItsWay) {
  server->route("GET", "/quick", {.body = "ok"});
  platform::runDetached(sendAndForget(server->url("/quick")));
}

TEST(RequestsLeftRunningTest, ARequestStillRunningFailsItsTestByUrlAndIsCancelled) {
  ChildTestProcess child;
  ASSERT_TRUE(child.start("RequestsLeftRunningChild.*", {{kChildVariable, "1"}}));
  EXPECT_EQ(child.waitForExit(60s), 1) << child.errorOutput();
  const std::string output = child.standardOutput();
  EXPECT_NE(output.find("request still running at the end of the test: http://127.0.0.1:"), std::string::npos)
      << output;
  EXPECT_NE(output.find("/stalled\n"), std::string::npos) << output;
  EXPECT_NE(output.find("[  FAILED  ] RequestsLeftRunningChild.AStalledRequest ("), std::string::npos) << output;
  EXPECT_NE(output.find("[       OK ] RequestsLeftRunningChild.TheNextTestStartsWithNone ("), std::string::npos)
      << output;
  EXPECT_NE(output.find("[       OK ] RequestsLeftRunningChild.AnAnswerOnItsWay ("), std::string::npos) << output;
  EXPECT_NE(output.find("1 FAILED TEST"), std::string::npos) << output;
}

}  // namespace
}  // namespace orvane::testing
