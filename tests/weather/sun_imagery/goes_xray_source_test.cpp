/*
 * Runs the X-ray flux and recent flare fetches against a local HTTP server. The two treat failure
 * differently: flux falls back on the last stored body, while flares come straight from the
 * network and have no fallback. Neither passes an error to the caller; an empty list and a log
 * line take its place. Sample times are set relative to the current time, because both fetches cut
 * their results to a window that ends now.
 */
#include "weather/sun_imagery/goes_xray_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/net/card_cache_test_support.h"
#include "sun_data_test_server.h"
#include "sun_data_times.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using orvane::testing::runTask;
using testing::swpcTimeText;
using testing::wholeSecondsBeforeNow;
using Response = orvane::testing::LocalHttpServer::Response;

// Builds the answer's list from times and raw JSON fragments that hold the flux and energy fields.
// The opening bracket makes the body one character long, so a comma is added only once a sample is
// in.
std::string fluxBody(const std::vector<std::pair<DateTime, const char*>>& samples) {
  std::string body = "[";
  for (const auto& [time, energyAndFlux] : samples) {
    if (body.size() > 1) body += ",";
    body += R"({"time_tag": ")" + swpcTimeText(time) + R"(", "satellite": 16, )" + energyAndFlux + "}";
  }
  return body + "]";
}

class GoesXraySourceTest : public ::testing::Test {
 protected:
  // Optional so that a test can shut the server down midway with reset().
  std::optional<testing::SunDataTestServer> server_{std::in_place};
};

TEST_F(GoesXraySourceTest, TheWindowPicksTheProductAndTheLongChannel) {
  // The samples are compared for equality after a trip through the time text, so their times must
  // not carry fractions of a second.
  const DateTime hourAgo = wholeSecondsBeforeNow(Duration::hours(1));
  const DateTime twoHoursAgo = wholeSecondsBeforeNow(Duration::hours(2));
  // Listed newest first, with one sample of the short channel and one 30 hours old. The short
  // channel is dropped for each window; the old sample is outside 8 hours but inside 2 and 7 days,
  // hence 2, 3 and 3 samples.
  const std::string body = fluxBody({
      {hourAgo, R"("flux": 2.5e-6, "energy": "0.1-0.8nm")"},
      {hourAgo, R"("flux": 1e-7, "energy": "0.05-0.4nm")"},
      {twoHoursAgo, R"("flux": 1.5e-6, "energy": "0.1-0.8nm")"},
      {wholeSecondsBeforeNow(Duration::hours(30)), R"("flux": 9e-6, "energy": "0.1-0.8nm")"},
  });
  const struct {
    Duration window;
    const char* path;
    std::size_t samples;
  } cases[] = {
      {Duration::hours(8), "/swpc/json/goes/primary/xrays-1-day.json", 2},
      {Duration::days(2), "/swpc/json/goes/primary/xrays-3-day.json", 3},
      {Duration::days(7), "/swpc/json/goes/primary/xrays-7-day.json", 3},
  };
  for (const auto& c : cases) {
    server_->route(c.path, Response{.body = body});
    const auto samples = runTask(fetchXrayFlux(c.window));
    // Each window must ask for its own product; the same body is served for all three, so the
    // contents alone would not show a wrong path.
    EXPECT_EQ(server_->requestCount(c.path), 1u) << c.path;
    ASSERT_EQ(samples.size(), c.samples) << c.path;
    // Counted from the end, because the longer windows have the 30-hour sample in front.
    EXPECT_EQ(samples[samples.size() - 2], (XrayFluxSample{twoHoursAgo, 1.5e-6})) << "oldest first";
    EXPECT_EQ(samples.back(), (XrayFluxSample{hourAgo, 2.5e-6}));
  }
}

// The order matters: the first three failures come while nothing usable is stored and so give an
// empty list. Only after a good answer has been stored can the 503 be bridged.
TEST_F(GoesXraySourceTest, FluxFailuresGiveAnEmptyListAndTheStoredBodyStandsIn) {
  const DateTime hourAgo = wholeSecondsBeforeNow(Duration::hours(1));
  const char* path = "/swpc/json/goes/primary/xrays-1-day.json";
  server_->route(path, Response{.status = 404});
  EXPECT_TRUE(runTask(fetchXrayFlux(Duration::hours(8))).empty());
  server_->route(path, Response{.body = R"({"not": "a list"})"});
  EXPECT_TRUE(runTask(fetchXrayFlux(Duration::hours(8))).empty());
  {
    orvane::testing::LogCapture log;
    // JSON that breaks off must end in a log line and an empty list, not in an exception that
    // reaches the caller.
    server_->route(path, Response{.body = "[{"});
    EXPECT_TRUE(runTask(fetchXrayFlux(Duration::hours(8))).empty());
    EXPECT_TRUE(log.contains("xray flux fetch failed: "));
  }
  server_->route(path, Response{.body = fluxBody({{hourAgo, R"("flux": 3e-6, "energy": "0.1-0.8nm")"}})});
  ASSERT_EQ(runTask(fetchXrayFlux(Duration::hours(8))).size(), 1u);
  server_->route(path, Response{.status = 503});
  const auto stored = runTask(fetchXrayFlux(Duration::hours(8)));
  ASSERT_EQ(stored.size(), 1u) << "a server error gives the last stored body";
  EXPECT_EQ(stored[0].flux, 3e-6);
}

// An answer without samples of the window never replaces the stored one: its
// samples stand in, and the entry stays as it was.
TEST_F(GoesXraySourceTest, AnUnreadableAnswerLeavesTheStoredSamplesInTheirPlace) {
  const char* path = "/swpc/json/goes/primary/xrays-1-day.json";
  const std::string url = server_->url(path);
  const std::string good =
      fluxBody({{wholeSecondsBeforeNow(Duration::hours(1)), R"("flux": 3e-6, "energy": "0.1-0.8nm")"}});
  // One body is cut ten characters short, one is HTML, one is empty, and the last is valid JSON of
  // the wrong shape. They arrive with a success status, so only reading the body can reveal them.
  for (const std::string& broken : {good.substr(0, good.size() - 10), std::string("<html>Bad gateway</html>"),
                                    std::string(), std::string(R"({"not": "a list"})")}) {
    SCOPED_TRACE(broken);
    // The good body is served and stored anew in each round, which gives the entry's text and time
    // to compare with afterwards.
    server_->route(path, Response{.body = good});
    const std::vector<XrayFluxSample> fresh = runTask(fetchXrayFlux(Duration::hours(8)));
    ASSERT_EQ(fresh.size(), 1u);
    const auto kept = orvane::testing::storedCardEntry("sun", url);
    ASSERT_TRUE(kept);

    server_->route(path, Response{.body = broken});
    EXPECT_EQ(runTask(fetchXrayFlux(Duration::hours(8))), fresh);
    const auto after = orvane::testing::storedCardEntry("sun", url);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->body, good);
    // An unchanged time shows that the entry was not written again, not even with the same body.
    EXPECT_EQ(after->fetchedAt, kept->fetchedAt);
  }
}

TEST_F(GoesXraySourceTest, RecentFlaresOfTheWindowStraightFromTheNetwork) {
  const char* path = "/swpc/json/goes/primary/xray-flares-7-day.json";
  const DateTime recent = wholeSecondsBeforeNow(Duration::hours(2));
  const DateTime older = wholeSecondsBeforeNow(Duration::hours(20));
  // Three flares: one 2 hours old with a null end time, one 20 hours old, and one without a peak
  // time. The last cannot be placed in a window and is missing from both results below.
  const std::string body = "[" +
                           std::string(R"({"max_class": "X1.2", "max_time": ")") + swpcTimeText(recent) +
                           R"(", "begin_time": ")" + swpcTimeText(recent - Duration::minutes(10)) +
                           R"(", "end_time": null},)" + R"({"max_class": "C3.0", "max_time": ")" +
                           swpcTimeText(older) + R"("},)" + R"({"max_class": "M1.0", "max_time": null}])";
  server_->route(path, Response{.body = body});

  const auto eightHours = runTask(fetchRecentFlares(Duration::hours(8)));
  ASSERT_EQ(eightHours.size(), 1u) << "only the flares of the last 8 hours";
  EXPECT_EQ(eightHours[0].flareClass, "X1.2");
  EXPECT_DOUBLE_EQ(eightHours[0].peakFlux, 1.2e-4);
  // The begin time is read while the null end time and the absent region stay empty; neither costs
  // the flare.
  EXPECT_EQ(eightHours[0].beginTime, recent - Duration::minutes(10));
  EXPECT_FALSE(eightHours[0].endTime);
  EXPECT_FALSE(eightHours[0].region);
  const auto day = runTask(fetchRecentFlares(Duration::days(1)));
  ASSERT_EQ(day.size(), 2u);
  // The flares stay newest first as the answer lists them, whereas the flux samples are put oldest
  // first.
  EXPECT_EQ(day[1].flareClass, "C3.0") << "the list's order";

  // The same request has just succeeded, so an empty result here shows that the earlier flares
  // were not kept for reuse.
  server_->route(path, Response{.status = 503});
  EXPECT_TRUE(runTask(fetchRecentFlares(Duration::days(1))).empty()) << "no cache stands in";
  // The body is the good one again, so the status alone makes this answer count as a failure.
  server_->route(path, Response{.status = 201, .body = body});
  EXPECT_TRUE(runTask(fetchRecentFlares(Duration::days(1))).empty()) << "only status 200 counts";
  // The capture has to exist before the fetch that fails, or its log line would be missed.
  orvane::testing::LogCapture log;
  server_.reset();
  EXPECT_TRUE(runTask(fetchRecentFlares(Duration::days(1))).empty());
  EXPECT_TRUE(log.contains("flares fetch failed: "));
}

}  // namespace
}  // namespace orvane::weather
