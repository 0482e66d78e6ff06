/*
 * Runs the corridor analysis client against a backend peer and checks the answers a user can meet:
 * pending, ready, sign-in needed and monthly limit reached. Each test sets the backend's
 * parameters, signs up a user if it needs one, and fetches through a client that carries that
 * session token. refusal() turns an expected failure into a value, while a plain fetch returns the
 * analysis. Assertions then compare the client's view with the rows stored on the backend, the
 * requests the archive server received and the local cache entry.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "aerospace/corridors/corridor_analysis_client.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/fixtures/corridors/corridor_fixtures.h"
#include "support/local_http_server.h"
#include "support/loopback_tls.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;
using orvane::testing::failureOf;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using Kind = CorridorRequestErrorKind;

// The centre of the fixture week's site and the archive of its region.
constexpr double kLatitude = 47.0;
constexpr double kLongitude = 8.0;
// Has to match both the configured base "/archives" and the region key "v1_188_32_7" that the
// backend derives for the coordinates above; otherwise the archive server has no route for the
// request.
constexpr const char* kArchivePath = "/archives/v1_188_32_7.json.gz";

// Corridor analyses asked of the real backend peer, whose cloud code runs a
// job per region and stores the finished analysis; the archives come from a
// local HTTPS server: the synthetic fixture week of tools/corridor_site_fixtures.
class CorridorAnalysisPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  // The base class comes first because configure() needs the running peer. The route is in place
  // before the backend learns the archive address.
  void SetUp() override {
    BackendPeerTest::SetUp();
    archives.route("GET", kArchivePath, LocalHttpServer::Response{.body = archive});
    configure({{"orvaneAircraftCorridorArchiveBase", archives.url("/archives")}});
  }

  // The master key passes the backend's access rules, which writing the configuration and reading
  // or deleting stored analyses depend on here.
  platform::HttpHeaders master() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }
  void configure(const json& params) const {
    const platform::HttpResponse put =
        runTask(platform::HttpClient().put(peer().baseUrl() + "/config", json{{"params", params}}.dump(), master()));
    // A failed ASSERT returns from this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(put.ok()) << put.status << " " << put.body;
  }
  std::string signUp(const std::string& name) const {
    const platform::HttpResponse reply = runTask(platform::HttpClient().post(
        peer().baseUrl() + "/users", json{{"username", name}, {"password", "pass " + name}}.dump(),
        {{"X-Parse-Application-Id", peer().applicationId()},
         {"X-Parse-REST-API-Key", peer().restKey()},
         {"Content-Type", "application/json"}}));
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. A
    // reply without a token makes at() throw, so no test continues with an empty one.
    EXPECT_EQ(reply.status, 201) << reply.body;
    return json::parse(reply.body).at("sessionToken");
  }
  json storedRows() const {
    const platform::HttpResponse read =
        runTask(platform::HttpClient().get(peer().baseUrl() + "/classes/AircraftCorridorAnalysis", master()));
    EXPECT_TRUE(read.ok()) << read.status << " " << read.body;
    return json::parse(read.body).value("results", json::array());
  }
  // The client asks the lambda for its token; nullopt stands for nobody being signed in.
  static CorridorAnalysisClient clientFor(std::optional<std::string> token) {
    return CorridorAnalysisClient(platform::HttpClient{}, [token] { return token; });
  }
  // Runs a fetch that is meant to fail and hands back its error, so callers can check kind,
  // revision and next request time.
  std::optional<CorridorRequestError> refusal(const CorridorAnalysisClient& client, bool mayRequest = true,
                                              CorridorFetchOptions options = {}) {
    return failureOf<CorridorRequestError>(
        fetchCorridorAnalysis(client, mayRequest, kLatitude, kLongitude, std::move(options)));
  }

  LocalHttpServer archives{LocalHttpServer::Scheme::https};
  // As a member it is built before SetUp() runs and lasts until the fixture is destroyed, so it
  // covers each request of a test.
  orvane::testing::ScopedLoopbackTlsTrust trust;
  std::string archive = test::readCorridorFixture("site_week.json.gz");
};

TEST_F(CorridorAnalysisPeerTest, AnAnalysisGoesPendingThenReadyIsDownloadedAndCachedUntilTheBackendDropsIt) {
  const CorridorAnalysisClient client = clientFor(signUp("observer"));
  const std::optional<CorridorRequestError> pending = refusal(client);
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->kind(), Kind::pending);
  // No analysis of this region exists yet, so there is no older revision to report.
  EXPECT_EQ(pending->revision(), std::nullopt);
  EXPECT_TRUE(pending->nextRequestAt());

  const CorridorSiteResult site = runTask(fetchCorridorAnalysis(client, true, kLatitude, kLongitude));
  EXPECT_DOUBLE_EQ(site.latitude, kLatitude);
  EXPECT_EQ(site.flights, 63);
  EXPECT_FALSE(site.corridors.empty());
  // Compares the whole cache text with a fixture, so a change to the stored format shows up here.
  EXPECT_EQ(platform::Preferences::instance().getString(kCorridorCacheKey),
            test::readCorridorFixture("site_week.txt"));
  const json rows = storedRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("regionKey"), "v1_188_32_7");
  EXPECT_TRUE(rows[0].at("endDay").is_string());
  EXPECT_EQ(rows[0].at("archive").at("url"), archives.url(kArchivePath));
  EXPECT_EQ(archives.requests().size(), 1u);

  // The cache serves the region while the backend still lists its analysis.
  EXPECT_EQ(runTask(fetchCorridorAnalysis(client, false, kLatitude, kLongitude)), site);
  EXPECT_EQ(archives.requests().size(), 1u);

  const platform::HttpResponse removed = runTask(platform::HttpClient().del(
      peer().baseUrl() + "/classes/AircraftCorridorAnalysis/" + rows[0].at("objectId").get<std::string>(), master()));
  ASSERT_TRUE(removed.ok()) << removed.body;
  // The client still holds the result, but the backend no longer lists it. The check therefore
  // answers false and also drops the cache entry, so the next fetch cannot be served from it.
  EXPECT_FALSE(runTask(confirmCorridorAnalysisExists(client, site, platform::Preferences::instance())));
  EXPECT_FALSE(platform::Preferences::instance().containsKey(kCorridorCacheKey));
}

TEST_F(CorridorAnalysisPeerTest, AForcedRequestStaysPendingOnTheOldRevisionUntilItsJobIsDone) {
  const CorridorAnalysisClient client = clientFor(signUp("forcer"));
  ASSERT_EQ(refusal(client)->kind(), Kind::pending);
  runTask(fetchCorridorAnalysis(client, true, kLatitude, kLongitude));
  const json before = storedRows().at(0);
  // Rebuilds the revision the client reports: the row's objectId, an underscore and its updatedAt.
  // A row stored anew gets another updatedAt and so another revision.
  const std::string revision =
      before.at("objectId").get<std::string>() + "_" + before.at("updatedAt").get<std::string>();

  // Set only after the first analysis is done. Ten minutes is far longer than the test, so the
  // forced job is still running at every check below.
  configure({{"orvaneAircraftCorridorArchiveBase", archives.url("/archives")}, {"orvaneAircraftCorridorJobMs", 600000}});
  const std::optional<CorridorRequestError> forced = refusal(client, true, {.force = true});
  ASSERT_TRUE(forced);
  EXPECT_EQ(forced->kind(), Kind::pending);
  EXPECT_EQ(forced->revision(), revision);
  // Asked again, the job is running.
  EXPECT_EQ(refusal(client, true, {.force = true})->revision(), revision);
  // Polls without permission to request. The stored analysis still has the revision passed in, so
  // the answer remains pending instead of returning the old result.
  const std::optional<CorridorRequestError> polled = refusal(client, false, {.pendingRevision = revision});
  ASSERT_TRUE(polled);
  EXPECT_EQ(polled->kind(), Kind::pending);
  EXPECT_EQ(polled->revision(), revision);
}

TEST_F(CorridorAnalysisPeerTest, ARequestWithoutAValidSessionAsksToSignIn) {
  // A missing token and one the backend does not know must both lead to signing in.
  EXPECT_EQ(refusal(clientFor(std::nullopt))->kind(), Kind::signIn);
  EXPECT_EQ(refusal(clientFor("r:no-such-session"))->kind(), Kind::signIn);
}

TEST_F(CorridorAnalysisPeerTest, ARequestBeyondTheMonthlyLimitSaysWhenTheNextMayBeMade) {
  // A limit of zero makes even a new user's first request exceed it.
  configure({{"orvaneAircraftCorridorArchiveBase", archives.url("/archives")}, {"orvaneAircraftCorridorMonthlyLimit", 0}});
  const std::optional<CorridorRequestError> limited = refusal(clientFor(signUp("frequent")));
  ASSERT_TRUE(limited);
  EXPECT_EQ(limited->kind(), Kind::monthlyLimit);
  ASSERT_TRUE(limited->nextRequestAt());
  // Converted to UTC before reading day and hour, because midnight on the 1st in UTC is still the
  // previous day in zones to the west.
  const base::DateTime next = limited->nextRequestAt()->toUtc();
  EXPECT_EQ(next.day(), 1);
  EXPECT_EQ(next.hour(), 0);
  EXPECT_TRUE(next.isAfter(base::DateTime::now()));
}

}  // namespace
}  // namespace orvane::aerospace
