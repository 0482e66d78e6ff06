#include "user_data/feature_services/rocket_trajectory_service.h"

#include <gtest/gtest.h>

#include <string>

#include "common/net/card_cache_test_support.h"
#include "common/net/card_response_cache.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/recording_url_launcher.h"
#include "support/task_runner.h"
#include "user_data/feature_services/core/trajectory_reply.h"

namespace orvane::user_data {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

class RocketTrajectoryServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setString(kTrajectoryApiUrlKey, server.baseUrl() + "/api");
    platform::Preferences::instance().setString(kTrajectoryPageUrlKey, "https://trajectory.example");
  }
  void TearDown() override {
    platform::Preferences::instance().remove(kTrajectoryApiUrlKey);
    platform::Preferences::instance().remove(kTrajectoryPageUrlKey);
  }
  void answer(int status, std::string body) {
    server.route("GET", "/api/v3/mission", {.status = status, .headers = {{"Content-Type", "application/json"}},
                                            .body = std::move(body)});
  }

  LocalHttpServer server;
};

TEST_F(RocketTrajectoryServiceTest, TheFirstMissionGivesItsPathTrackerPage) {
  answer(200, R"([{"id":"9f2"}])");
  const TrajectoryPageLookup found = runTask(findTrajectoryPageUrl("ll-7"));
  EXPECT_EQ(found.url, "https://trajectory.example/path-tracker?missions=9f2");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].query, "launchLibraryId=ll-7");
  // A cached answer is used for days: no second request.
  EXPECT_EQ(runTask(findTrajectoryPageUrl("ll-7")).url, found.url);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(RocketTrajectoryServiceTest, FailuresKeepTheirReasonAndOpenTheFallback) {
  const struct {
    int status;
    const char* body;
    const char* reason;
  } cases[] = {
      {200, "[]", "no mission for this launch"},
      {200, R"({"id":"9f2"})", "is not a list"},
      {503, "busy", "HTTP status 503"},
      {404, "", "HTTP status 404"},
  };
  int launch = 0;
  for (const auto& c : cases) {
    answer(c.status, c.body);
    const std::string id = "launch-" + std::to_string(++launch);
    const TrajectoryPageLookup lookup = runTask(findTrajectoryPageUrl(id));
    EXPECT_FALSE(lookup.url) << c.body;
    EXPECT_NE(lookup.failure.find(c.reason), std::string::npos) << lookup.failure;
    orvane::testing::RecordingUrlLauncher launcher;
    runTask(openTrajectoryPage(id, "https://launches.example/" + id));
    ASSERT_EQ(launcher.opened().size(), 1u);
    EXPECT_EQ(launcher.opened()[0].url, "https://launches.example/" + id);
  }
}

// A reply that names no mission never replaces the stored one: once the
// stored reply is too old to serve unasked, it stands in for the broken one
// and stays stored as it was.
TEST_F(RocketTrajectoryServiceTest, AReplyWithoutAMissionLeavesTheStoredOneInItsPlace) {
  const std::string url = trajectoryMissionRequestUrl(server.baseUrl() + "/api", "ll-7");
  for (const char* broken : {"[{\"id\":\"9f", "<html>Bad gateway</html>", "", "[]"}) {
    SCOPED_TRACE(broken);
    answer(200, R"([{"id":"9f2"}])");
    ASSERT_TRUE(runTask(findTrajectoryPageUrl("ll-7")).url);
    auto stored = orvane::testing::storedCardEntry("rocket", url);
    ASSERT_TRUE(stored);
    // Older than the week a reply serves without a request.
    stored->fetchedAt = base::DateTime::now() - base::Duration::days(8);
    ASSERT_TRUE(common::writeCardCacheEntry(*common::cardCacheDirectory("rocket") / common::cardCacheFileName(url),
                                            *stored));
    const auto kept = orvane::testing::storedCardEntry("rocket", url);
    ASSERT_TRUE(kept);

    answer(200, broken);
    const std::size_t asked = server.requests().size();
    const TrajectoryPageLookup found = runTask(findTrajectoryPageUrl("ll-7"));
    EXPECT_EQ(server.requests().size(), asked + 1);
    EXPECT_EQ(found.url, "https://trajectory.example/path-tracker?missions=9f2");
    const auto after = orvane::testing::storedCardEntry("rocket", url);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->body, kept->body);
    EXPECT_EQ(after->fetchedAt, kept->fetchedAt);
  }
}

TEST_F(RocketTrajectoryServiceTest, WithoutAnAddressNothingIsAsked) {
  platform::Preferences::instance().remove(kTrajectoryApiUrlKey);
  const TrajectoryPageLookup lookup = runTask(findTrajectoryPageUrl("ll-7"));
  EXPECT_FALSE(lookup.url);
  EXPECT_NE(lookup.failure.find("no address"), std::string::npos);
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace orvane::user_data
