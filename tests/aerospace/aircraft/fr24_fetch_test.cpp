// The FlightRadar24 fetch against a local zone feed: the request address,
// the retries after summary-only answers and their labels.
#include "aerospace/aircraft/fr24_fetch.h"

#include <gtest/gtest.h>

#include "aerospace/aircraft/core/fr24_reply.h"
#include "platform/core/http_error.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using namespace std::chrono_literals;
using testing::LocalHttpServer;
using testing::runTask;

// Serves prepared feed bodies from a local HTTP server and checks what fetchFr24 asks for, returns
// and throws. The fixture stores the server's address as the feed host preference before each
// test, and the fetch reads it from there. Summary-only bodies lead to further requests, up to
// three in all, while an HTTP error or an unreadable body ends the fetch after one.
constexpr const char* kFeedPath = "/zones/fcgi/feed.js";
constexpr const char* kSummary = R"({"full_count": 11650, "version": 4})";
const std::string kOneAircraft =
    R"({"full_count": 11650, "version": 4, "3a1f0c2d": ["4CA9B2", 53.5, -6.27, 270, 12000, 310, "", "", "A320",
    "EI-DVM", 0, "DUB", "LHR", "FR202", 0, -640, "RYR202", 0, "RYR"]})";

class Fr24FetchTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Preferences::instance().setString(kFr24FeedHostKey, server.baseUrl()); }
  void TearDown() override { platform::Preferences::instance().remove(kFr24FeedHostKey); }

  // Answers the given bodies in turn, the last one again after them.
  void answer(std::vector<std::string> bodies) {
    // The position lives in the handler itself, so every call of answer() starts again at the
    // first body. With two bodies the requests get index 0, 1, 1 and so on; the list must hold at
    // least one, or size() - 1 would wrap around.
    server.route("GET", kFeedPath, [bodies, next = std::size_t{0}](const testing::RecordedRequest&) mutable {
      const std::string& body = bodies[std::min(next++, bodies.size() - 1)];
      return LocalHttpServer::Response{.headers = {{"Content-Type", "application/json"}}, .body = body};
    });
  }

  LocalHttpServer server;
  Fr24FetchOptions quick{.retryWait = 10ms};
};

TEST_F(Fr24FetchTest, TheFirstAnswerIsDirect) {
  answer({kOneAircraft});
  const Fr24FetchResult result = runTask(fetchFr24(0, 0, 60, quick));
  EXPECT_EQ(result.via, "direct");
  ASSERT_EQ(result.aircraft.size(), 1u);
  EXPECT_EQ(result.aircraft[0].icao, "4CA9B2");
  ASSERT_EQ(server.requests().size(), 1u);
  // The offset equals 60 * 1.852 / 111.32 = 111.12 / 111.32 degrees. It is the same both ways
  // because the centre lies on the equator, and the signs fit the order north, south, west, east.
  EXPECT_EQ(server.requests()[0].query,
            "bounds=0.998203377650,-0.998203377650,-0.998203377650,0.998203377650&air=1");
}

TEST_F(Fr24FetchTest, SummaryOnlyAnswersAreAskedAgain) {
  answer({kSummary, kOneAircraft});
  Fr24FetchResult result = runTask(fetchFr24(53.42, -6.27, 25, quick));
  // The number counts requests, not repeats: the second request is "retry 2".
  EXPECT_EQ(result.via, "direct retry 2");
  EXPECT_EQ(result.aircraft.size(), 1u);

  answer({kSummary, kSummary, kOneAircraft});
  result = runTask(fetchFr24(53.42, -6.27, 25, quick));
  EXPECT_EQ(result.via, "direct retry 3");
  EXPECT_EQ(result.aircraft.size(), 1u);
}

TEST_F(Fr24FetchTest, ThreeSummaryOnlyAnswersGiveNoAircraft) {
  answer({kSummary});
  int told = 0;
  quick.onSummaryOnly = [&] { ++told; };
  const Fr24FetchResult result = runTask(fetchFr24(53.42, -6.27, 25, quick));
  EXPECT_EQ(result.via, "summary-only");
  EXPECT_TRUE(result.aircraft.empty());
  // Told once for the whole fetch, not once for each of the three answers.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(server.requestCount(kFeedPath), 3u);
}

TEST_F(Fr24FetchTest, FailuresAreNotRetried) {
  server.route("GET", kFeedPath, LocalHttpServer::Response{.status = 503, .body = "busy"});
  const auto error = testing::failureOf<platform::HttpError>(fetchFr24(53.42, -6.27, 25, quick));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->status(), 503);
  // Valid JSON, but a list where the feed has an object.
  answer({"[1, 2]"});
  EXPECT_THROW(runTask(fetchFr24(53.42, -6.27, 25, quick)), AircraftFeedFormatError);
  // One request for the 503 and one for the list; the count goes on when the route is replaced.
  EXPECT_EQ(server.requestCount(kFeedPath), 2u);
}

}  // namespace
}  // namespace orvane::aerospace
