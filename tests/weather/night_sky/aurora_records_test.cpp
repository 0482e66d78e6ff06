/*
 * Loads aurora grids through the real fetch code against a local HTTP server and checks what is
 * kept afterwards. The fixture stores the server's address as the space weather host; a test then
 * sets its routes, runs a coroutine to its end with runTask and reads the results from
 * process-wide state such as loadedAuroraGrid and auroraGridRevision. Because that state outlives
 * a test, it is forgotten before and after each one, and revisions are compared with a value read
 * beforehand. The record tests also point the backend endpoint at the server, since that setting
 * decides which hosts a stored file may come from.
 */
#include "weather/night_sky/aurora_records.h"

#include <gtest/gtest.h>

#include "common/backend/backend_file_download.h"
#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::weather {
namespace {

using testing::LocalHttpServer;
using testing::runTask;

constexpr const char* kLivePath = "/json/ovation_aurora_latest.json";

class AuroraRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forgetAuroraStateForTesting();
    // The host ends in a slash and the live path begins with one, yet the request must still be
    // counted under kLivePath.
    platform::Preferences::instance().setString(kSpaceWeatherHostKey, server.baseUrl() + "/");
  }
  void TearDown() override { forgetAuroraStateForTesting(); }

  // GoogleTest builds a new fixture for each test, so the request counts belong to one test alone.
  LocalHttpServer server;
};

TEST_F(AuroraRecordsTest, TheLiveFeedIsLoadedForNowAndReusedForFifteenMinutes) {
  // The second point has two numbers instead of three and is dropped, which leaves one point in
  // the expected grid.
  server.route("GET", kLivePath, {.body = R"({"coordinates": [[10, 65, 40], [11, 66]]})"});
  const int revision = auroraGridRevision().value();
  runTask(refreshAuroraGrid(base::DateTime::now()));
  ASSERT_TRUE(loadedAuroraGrid());
  EXPECT_EQ(*loadedAuroraGrid(), (AuroraGrid{{10, 65, 40}}));
  // With a start position of 0, rfind can match at the very beginning only, so this is a prefix
  // test.
  EXPECT_EQ(loadedAuroraTimeKey().rfind("live_", 0), 0u);
  EXPECT_EQ(auroraGridRevision().value(), revision + 1);
  EXPECT_FALSE(auroraGridLoading());

  // The same quarter hour: nothing is loaded again.
  runTask(refreshAuroraGrid(base::DateTime::now() + base::Duration::minutes(10)));
  // The time asked for moved by ten minutes but is still close enough to now to mean the live
  // feed, so the grid is kept and no new revision is announced.
  EXPECT_EQ(auroraGridRevision().value(), revision + 1);
  // Asked directly, the feed answers from its cache.
  EXPECT_EQ(runTask(fetchLiveAuroraGrid()), (AuroraGrid{{10, 65, 40}}));
  // One request covers both refreshes and the direct fetch.
  EXPECT_EQ(server.requestCount(kLivePath), 1u);
}

// The cases fail at different stages: the HTTP status, the parsing, and the shape of a document
// that parses. A refresh absorbs all three, whereas the direct fetch at the end lets its error
// out.
TEST_F(AuroraRecordsTest, FailingLiveFeedsLeaveNoGridAndNeverFailTheRefresh) {
  struct Case {
    const char* name;
    LocalHttpServer::Response response;
  };
  const Case cases[] = {
      {"unavailable", {.status = 503, .body = "busy"}},
      {"not JSON", {.body = "<html>"}},
      {"no coordinates", {.body = R"({"Forecast Time": "now"})"}},
  };
  for (const Case& c : cases) {
    // Without this, something remembered from the previous case could answer for the next one.
    forgetAuroraStateForTesting();
    server.route("GET", kLivePath, c.response);
    const int revision = auroraGridRevision().value();
    runTask(refreshAuroraGrid(base::DateTime::now()));
    EXPECT_FALSE(loadedAuroraGrid()) << c.name;
    EXPECT_EQ(auroraGridRevision().value(), revision) << c.name;
    EXPECT_FALSE(auroraGridLoading()) << c.name;
  }
  forgetAuroraStateForTesting();
  server.route("GET", kLivePath, {.body = "[1,2"});
  EXPECT_THROW(runTask(fetchLiveAuroraGrid()), AuroraDocumentError);
}

// A record's json field is either a File object, whose url is downloaded, or a string, which is
// parsed in place. A file that is gone or has no url gives no document, but text that cannot be
// parsed throws.
TEST_F(AuroraRecordsTest, ARecordsDataIsAStoredFileTextOrTheDocumentItself) {
  // The files below lie on the same server as this endpoint, which is what lets them through the
  // host check.
  platform::Preferences::instance().setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
  server.route("GET", "/files/aurora.json", {.body = R"({"coordinates": [[1, 2, 3]]})"});
  server.route("GET", "/files/gone.json", {.status = 404});
  const auto row = [&](const std::string& name) {
    return common::BackendJson{{"objectId", "a1"},
                               {"json", {{"__type", "File"}, {"name", name}, {"url", server.url("/files/" + name)}}}};
  };
  EXPECT_EQ(runTask(auroraRecordDocument(row("aurora.json"))), nlohmann::json::parse(R"({"coordinates": [[1, 2, 3]]})"));
  EXPECT_FALSE(runTask(auroraRecordDocument(row("gone.json"))));
  const common::BackendJson noUrl = {{"objectId", "a2"}, {"json", {{"__type", "File"}, {"name", "x.json"}}}};
  EXPECT_FALSE(runTask(auroraRecordDocument(noUrl)));
  const common::BackendJson text = {{"objectId", "a4"}, {"json", R"({"coordinates": []})"}};
  EXPECT_EQ(runTask(auroraRecordDocument(text)), nlohmann::json::parse(R"({"coordinates": []})"));
  const common::BackendJson badText = {{"objectId", "a3"}, {"json", "{oops"}};
  try {
    runTask(auroraRecordDocument(badText));
    ADD_FAILURE() << "text that is not JSON was accepted";
  } catch (const AuroraDocumentError& error) {
    // The message has to carry the objectId, so that a broken record can be found from the error
    // alone.
    EXPECT_NE(std::string(error.what()).find("backend record a3"), std::string::npos) << error.what();
  }
}

TEST_F(AuroraRecordsTest, AStoredFileOutsideTheBackendsHostsIsRefused) {
  platform::Preferences::instance().setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
  LocalHttpServer elsewhere;
  elsewhere.route("GET", "/files/aurora.json", {.body = R"({"coordinates": [[1, 2, 3]]})"});
  const common::BackendJson row = {
      {"objectId", "a5"},
      {"json", {{"__type", "File"}, {"name", "aurora.json"}, {"url", elsewhere.url("/files/aurora.json")}}}};
  EXPECT_THROW(runTask(auroraRecordDocument(row)), common::BackendFileHostError);
  // The empty request list shows that the host is checked before the download starts.
  EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(AuroraRecordsTest, WithoutABackendThereIsNoArchive) {
  platform::Preferences::instance().setString(common::kBackendEndpointKey, "");
  EXPECT_FALSE(runTask(queryAuroraRecord(base::DateTime::now(), true)));
  const int revision = auroraGridRevision().value();
  // Three days ahead is far from the live feed's time, so the refresh would need the archive; it
  // must end quietly with no grid and an unchanged revision.
  runTask(refreshAuroraGrid(base::DateTime::now() + base::Duration::days(3)));
  EXPECT_FALSE(loadedAuroraGrid());
  EXPECT_EQ(auroraGridRevision().value(), revision);
}

}  // namespace
}  // namespace orvane::weather
