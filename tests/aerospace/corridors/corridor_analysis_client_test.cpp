/*
 * Runs the corridor analysis client against two local servers, so that real HTTP traffic, the
 * stored preferences and the thrown errors can be checked together. A fetch may pass through a
 * cached entry with an existence check, a main query for the stored row, a POST that asks for a
 * new analysis, and an HTTPS archive download. The fixture holds the replies as members, which a
 * test alters before it runs the fetch. Request counts then show which steps ran, and the error
 * kind and revision show why a fetch ended without a result.
 */
#include "aerospace/corridors/corridor_analysis_client.h"

#include <gtest/gtest.h>

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/corridors/corridor_site_archives.h"
#include "base/base64_text.h"
#include "common/backend/backend_settings.h"
#include "platform/core/http_error.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/loopback_tls.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;
using orvane::testing::failureOf;
using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;
using orvane::testing::runTask;
using Kind = CorridorRequestErrorKind;

// The observer of most cases and the cell it falls in.
constexpr double kLatitude = 47.37;
constexpr double kLongitude = 8.54;
// The region key expected in the where filter for the coordinates above. Its middle numbers agree
// with quarter-degree steps: 47.37 / 0.25 = 189.48 and 8.54 / 0.25 = 34.16, without their
// fractions.
constexpr const char* kRegion = "v1_189_34_7";
constexpr const char* kQueryPath = "/classes/AircraftCorridorAnalysis";
constexpr const char* kRequestPath = "/functions/orvaneRequestAircraftCorridors";
constexpr const char* kArchivePath = "/archives/v1_189_34_7.json.gz";

// Full decoding turns the percent-encoded where filter back into JSON text that json::parse
// accepts. A name that is absent gives an empty string.
std::string queryValue(const RecordedRequest& request, const char* name) {
  return QUrlQuery(QString::fromStdString(request.query)).queryItemValue(name, QUrl::FullyDecoded).toStdString();
}

// Existence checks and main queries use the same path, so the keys parameter is what tells them
// apart here.
bool isExistenceCheck(const RecordedRequest& request) { return queryValue(request, "keys") == "objectId"; }

platform::Preferences& preferences() { return platform::Preferences::instance(); }

// The backend's query and request function on a local server, the analysis
// archives on a local HTTPS server that the test's client trusts.
class CorridorAnalysisClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    preferences().setString(common::kBackendEndpointKey, backend.baseUrl());
    preferences().setString(common::kBackendApplicationIdKey, "app-id");
    preferences().setString(common::kBackendRestKeyKey, "rest-key");
    // The handler captures the fixture and reads its members when a request arrives, so a test can
    // still change rows, queryReply or existenceReply after SetUp. The existence check is sorted
    // out first, and queryReply takes precedence over rows.
    backend.route("GET", kQueryPath, [this](const RecordedRequest& request) {
      if (isExistenceCheck(request)) return existenceReply;
      return queryReply ? *queryReply : LocalHttpServer::Response{.body = json{{"results", rows}}.dump()};
    });
    backend.route("POST", kRequestPath, [this](const RecordedRequest&) { return requestReply; });
    // Unlike the handlers above, this reply is built once from the archive's present bytes. A test
    // that needs other bytes has to register the route again through serveArchive.
    archives.route("GET", kArchivePath, LocalHttpServer::Response{.body = archive});
  }

  // A stored analysis as the query lists it. The client's revision joins objectId and updatedAt
  // with an underscore, here row1_2026-12-29T01:00:00.000Z, so changing either value breaks the
  // tests that compare revisions.
  json row(const std::string& url) const {
    return {{"objectId", "row1"},
            {"updatedAt", "2026-12-29T01:00:00.000Z"},
            {"regionKey", kRegion},
            {"endDay", "2026-12-29"},
            {"archive", {{"url", url}}}};
  }
  void listArchive() { rows = json::array({row(archives.url(kArchivePath))}); }
  void serveArchive(std::string bytes) {
    archives.route("GET", kArchivePath, LocalHttpServer::Response{.body = std::move(bytes)});
  }
  // Writes the entry in the client's own storage form, base64 over the archive bytes, but without
  // any check. That lets tests plant entries that are too short or not an archive.
  void cache(const std::string& bytes) { preferences().setString(kCorridorCacheKey, base::encodeBase64(bytes)); }

  // Counts queries for the stored row and leaves out existence checks, which arrive on the same
  // path.
  std::size_t mainQueries() const {
    std::size_t count = 0;
    for (const RecordedRequest& request : backend.requests()) {
      if (request.path == kQueryPath && !isExistenceCheck(request)) ++count;
    }
    return count;
  }
  // The main queries are a subset of the requests on this path, so the unsigned subtraction cannot
  // wrap around.
  std::size_t existenceChecks() const { return backend.requestCount(kQueryPath) - mainQueries(); }

  QCoro::Task<CorridorSiteResult> fetch(bool mayRequest = true, CorridorFetchOptions options = {},
                                        double latitude = kLatitude, double longitude = kLongitude) {
    return fetchCorridorAnalysis(client, mayRequest, latitude, longitude, std::move(options));
  }
  // Runs a fetch that is expected to fail and hands back its error as a value, so that a test can
  // look at kind, revision and status. Tests assert that it is present before reading several
  // fields.
  std::optional<CorridorRequestError> refusal(bool mayRequest = true, CorridorFetchOptions options = {},
                                              double latitude = kLatitude, double longitude = kLongitude) {
    return failureOf<CorridorRequestError>(fetch(mayRequest, std::move(options), latitude, longitude));
  }

  // Members are destroyed in reverse order, so the client declared below goes before the trust
  // setting and the two servers it talks to.
  LocalHttpServer backend;
  LocalHttpServer archives{LocalHttpServer::Scheme::https};
  orvane::testing::ScopedLoopbackTlsTrust trust;
  // The callback supplies the session token. Tests expect it on the POST that asks for an analysis
  // and expect it to be absent from the query.
  CorridorAnalysisClient client{platform::HttpClient{}, [] { return std::optional<std::string>("r:token"); }};

  std::string archive = corridorSiteArchive(kLatitude, kLongitude);
  // An empty list stands for a backend that has no analysis for the region; listArchive fills it.
  json rows = json::array();
  // While this is empty the main query is answered from rows. Setting it replaces the whole reply,
  // including the status.
  std::optional<LocalHttpServer::Response> queryReply{};
  // One result by default, so a cached entry is confirmed unless a test says otherwise.
  LocalHttpServer::Response existenceReply{.body = R"({"results":[{"objectId":"row1"}]})"};
  // The default answer makes a permitted request end in a pending error, which is why many tests
  // need no reply of their own.
  LocalHttpServer::Response requestReply{.body = R"({"result":{"state":"pending"}})"};
};

TEST_F(CorridorAnalysisClientTest, DownloadsChecksAndCachesTheAnalysisOfTheRegion) {
  listArchive();
  const CorridorSiteResult site = runTask(fetch());
  EXPECT_DOUBLE_EQ(site.latitude, kLatitude);
  EXPECT_DOUBLE_EQ(site.longitude, kLongitude);
  ASSERT_EQ(site.corridors.size(), 1u);
  // The archive's own bytes are cached, not a re-encoded result.
  EXPECT_EQ(preferences().getString(kCorridorCacheKey), base::encodeBase64(archive));

  ASSERT_EQ(mainQueries(), 1u);
  const RecordedRequest& query = backend.requests().back();
  EXPECT_EQ(json::parse(queryValue(query, "where")), (json{{"regionKey", kRegion}}));
  EXPECT_EQ(queryValue(query, "order"), "-endDay");
  EXPECT_EQ(queryValue(query, "limit"), "1");
  EXPECT_EQ(query.header("X-Parse-Application-Id"), "app-id");
  EXPECT_EQ(query.header("X-Parse-REST-API-Key"), "rest-key");
  // The query carries the application keys but not the session, although the client has a token to
  // offer.
  EXPECT_FALSE(query.header("X-Parse-Session-Token"));
  EXPECT_EQ(backend.requestCount(kRequestPath), 0u);

  ASSERT_EQ(archives.requests().size(), 1u);
  // The archive address comes from the row and may point to another host, so the backend's keys
  // must not travel with the download.
  EXPECT_FALSE(archives.requests().front().header("X-Parse-Application-Id"));
  EXPECT_FALSE(archives.requests().front().header("X-Parse-REST-API-Key"));
}

TEST_F(CorridorAnalysisClientTest, ServesTheCachedAnalysisWhileTheBackendStillHasIt) {
  cache(archive);
  const CorridorSiteResult site = runTask(fetch());
  EXPECT_DOUBLE_EQ(site.latitude, kLatitude);
  // A confirmed cache entry replaces both the main query and the download; the single existence
  // check is the whole traffic.
  EXPECT_EQ(mainQueries(), 0u);
  ASSERT_EQ(existenceChecks(), 1u);
  const RecordedRequest& check = backend.requests().front();
  EXPECT_EQ(json::parse(queryValue(check, "where")), (json{{"regionKey", kRegion}}));
  EXPECT_EQ(queryValue(check, "limit"), "1");
  EXPECT_EQ(check.header("X-Parse-Application-Id"), "app-id");
  EXPECT_TRUE(archives.requests().empty());
}

TEST_F(CorridorAnalysisClientTest, KeepsServingTheCacheWhenTheExistenceCheckCannotReachTheBackend) {
  cache(archive);
  // Replaces the endpoint from SetUp with a port where nothing listens. A failed connection does
  // not prove that the analysis is gone, so the cached entry is still served and kept.
  preferences().setString(common::kBackendEndpointKey,
                          "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  EXPECT_DOUBLE_EQ(runTask(fetch()).latitude, kLatitude);
  EXPECT_TRUE(preferences().containsKey(kCorridorCacheKey));
}

TEST_F(CorridorAnalysisClientTest, KeepsTheCacheForEveryExistenceAnswerButAnEmptyList) {
  cache(archive);
  // Replies that leave the question open: an error status even with an empty list, a body that is
  // not JSON, results that are an object, and a top-level array without results.
  const LocalHttpServer::Response keeping[] = {
      {.status = 500, .body = R"({"results":[]})"},
      {.body = "not json"},
      {.body = R"({"results":{}})"},
      {.body = R"([])"},
  };
  for (const LocalHttpServer::Response& answer : keeping) {
    existenceReply = answer;
    // The entry is loaded anew for each answer, and dereferencing the result needs it to be still
    // there. The one answer that deletes it therefore has to come after the loop.
    EXPECT_TRUE(runTask(confirmCorridorAnalysisExists(client, *runTask(loadCachedCorridorSite()), preferences())))
        << answer.body;
    EXPECT_TRUE(preferences().containsKey(kCorridorCacheKey)) << answer.body;
  }
  existenceReply = {.body = R"({"results":[]})"};
  EXPECT_FALSE(runTask(confirmCorridorAnalysisExists(client, *runTask(loadCachedCorridorSite()), preferences())));
  EXPECT_FALSE(preferences().containsKey(kCorridorCacheKey));
}

TEST_F(CorridorAnalysisClientTest, AnEmptyExistenceAnswerRemovesTheCacheAndTheFetchGoesOnWithTheQuery) {
  cache(archive);
  existenceReply = {.body = R"({"results":[]})"};
  // Without request permission the fetch cannot go on to the POST, so after the removal it ends at
  // the main query with an empty list, which reads as pending.
  const std::optional<CorridorRequestError> error = refusal(false);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), Kind::pending);
  EXPECT_FALSE(preferences().containsKey(kCorridorCacheKey));
  EXPECT_EQ(mainQueries(), 1u);
}

TEST_F(CorridorAnalysisClientTest, NeverServesOrAcceptsAnAnalysisOfOtherThanSevenDays) {
  // The end lies 14 minutes 24 seconds before midnight. That is 864 of a day's 86400 seconds, or
  // 0.01 day, so the span is 7 - 0.01 days.
  const std::string short7 = corridorSiteArchive(kLatitude, kLongitude, "2026-12-22T00:00:00Z", "2026-12-28T23:45:36Z");
  cache(short7);  // 6.99 days
  serveArchive(short7);
  listArchive();
  const std::optional<CorridorRequestError> error = refusal();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), Kind::schema);
  // The short cached entry is passed over before the backend is asked about it. The same bytes
  // offered as a download are then refused as a schema error, and the entry stays in place.
  EXPECT_EQ(existenceChecks(), 0u);
  EXPECT_EQ(preferences().getString(kCorridorCacheKey), base::encodeBase64(short7));
}

TEST_F(CorridorAnalysisClientTest, RefusesAnAnalysisCentredInAnotherCellAndDoesNotCacheIt) {
  // A shift of 0.25 degrees gives 47.62 / 0.25 = 190.48, so the centre falls under 190 instead of
  // 189, although the row still names the requested region.
  serveArchive(corridorSiteArchive(kLatitude + 0.25, kLongitude));
  listArchive();
  const std::optional<CorridorRequestError> error = refusal();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), Kind::schema);
  EXPECT_FALSE(preferences().containsKey(kCorridorCacheKey));
}

TEST_F(CorridorAnalysisClientTest, RefusesAnArchiveAddressThatIsNotHttpsBeforeAnyDownload) {
  // The plain HTTP address uses the port of the archive server, so an attempted download would
  // have a listener to reach. The last check relies on that server having recorded nothing.
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(archives.port()) + kArchivePath,
                                 std::string("ftp://127.0.0.1/a.json.gz"), std::string("not a url")}) {
    rows = json::array({row(url)});
    const std::optional<CorridorRequestError> error = refusal();
    ASSERT_TRUE(error) << url;
    EXPECT_EQ(error->kind(), Kind::schema) << url;
  }
  // A row whose archive has no url ends in the same schema error as one with an unusable address.
  rows = json::array({json{{"objectId", "row1"}, {"updatedAt", "u"}, {"archive", {{"path", "x"}}}}});
  EXPECT_EQ(refusal()->kind(), Kind::schema);
  EXPECT_TRUE(archives.requests().empty());
}

TEST_F(CorridorAnalysisClientTest, ForceSkipsTheCacheAndRequestsANewAnalysisOverAStoredOne) {
  cache(archive);
  listArchive();
  requestReply = {.body = R"({"result":{"state":"pending","nextRequestAt":"2027-01-01T00:05:00Z"}})"};
  // Force passes over the cached entry and the listed row alike. The row is still queried, because
  // its revision goes into the pending error and lets a caller recognise later when the analysis
  // has changed.
  const std::optional<CorridorRequestError> error = refusal(true, {.force = true});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), Kind::pending);
  EXPECT_EQ(error->revision(), "row1_2026-12-29T01:00:00.000Z");
  ASSERT_TRUE(error->nextRequestAt());
  EXPECT_EQ(error->nextRequestAt()->toUtc().toIso8601String(), "2027-01-01T00:05:00.000Z");
  EXPECT_EQ(existenceChecks(), 0u);
  EXPECT_TRUE(archives.requests().empty());

  ASSERT_EQ(backend.requestCount(kRequestPath), 1u);
  // The POST follows the main query, so it is the last request recorded.
  const RecordedRequest& request = backend.requests().back();
  EXPECT_EQ(json::parse(request.body), (json{{"lat", kLatitude}, {"lon", kLongitude}, {"days", 7}, {"force", true}}));
  EXPECT_EQ(request.header("X-Parse-Session-Token"), "r:token");
  EXPECT_EQ(request.header("X-Parse-Application-Id"), "app-id");
  EXPECT_EQ(request.header("X-Parse-REST-API-Key"), "rest-key");
  EXPECT_EQ(request.header("Content-Type"), "application/json");
}

TEST_F(CorridorAnalysisClientTest, WithoutRequestPermissionAnEmptyListIsPendingWithTheGivenRevision) {
  EXPECT_EQ(refusal(false)->revision(), std::nullopt);
  // With no row to take a revision from, the caller's own pendingRevision is handed back, so the
  // next attempt can go on comparing against it. Without one the revision stays empty.
  const std::optional<CorridorRequestError> error = refusal(false, {.pendingRevision = "old_rev"});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), Kind::pending);
  EXPECT_EQ(error->revision(), "old_rev");
  EXPECT_EQ(backend.requestCount(kRequestPath), 0u);
}

TEST_F(CorridorAnalysisClientTest, StaysPendingWhileTheStoredRevisionIsTheOnePendingAndDownloadsOnceItChanged) {
  listArchive();
  const std::optional<CorridorRequestError> error =
      refusal(true, {.pendingRevision = "row1_2026-12-29T01:00:00.000Z"});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), Kind::pending);
  EXPECT_EQ(error->revision(), "row1_2026-12-29T01:00:00.000Z");
  EXPECT_EQ(backend.requestCount(kRequestPath), 0u);
  EXPECT_TRUE(archives.requests().empty());

  // A pending revision skips the cache; a newer row is downloaded.
  cache(archive);
  // Here the pending revision begins with row0 while the stored row is row1, so the analysis has
  // changed and is downloaded even without request permission.
  EXPECT_DOUBLE_EQ(runTask(fetch(false, {.pendingRevision = "row0_2026-12-20T00:00:00.000Z"})).latitude, kLatitude);
  EXPECT_EQ(existenceChecks(), 0u);
  EXPECT_EQ(archives.requests().size(), 1u);
}

// The sequence is query, POST answered ready, query. The second pass may not send another POST, so
// a backend that keeps answering ready without storing a row cannot cause an endless loop.
TEST_F(CorridorAnalysisClientTest, AReadyAnswerLeadsToExactlyOneMorePassWithoutRequestPermission) {
  requestReply = {.body = R"({"result":{"state":"ready"}})"};
  const std::optional<CorridorRequestError> error = refusal();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), Kind::pending);
  EXPECT_EQ(error->revision(), std::nullopt);
  EXPECT_EQ(backend.requestCount(kRequestPath), 1u);
  EXPECT_EQ(mainQueries(), 2u);
}

TEST_F(CorridorAnalysisClientTest, AReadyAnswerDownloadsTheAnalysisNowStored) {
  // The row appears only while the POST is being answered. The first query therefore sees an empty
  // list and the second one finds the archive.
  backend.route("POST", kRequestPath, [this](const RecordedRequest&) {
    listArchive();
    return LocalHttpServer::Response{.body = R"({"result":{"state":"ready"}})"};
  });
  EXPECT_DOUBLE_EQ(runTask(fetch()).latitude, kLatitude);
  EXPECT_EQ(mainQueries(), 2u);
  EXPECT_TRUE(preferences().containsKey(kCorridorCacheKey));
}

TEST_F(CorridorAnalysisClientTest, AForcedRequestAnsweredReadyDownloadsTheNewAnalysisNotTheCachedOne) {
  cache(archive);
  listArchive();
  // From 24 to 31 December is exactly seven days, so the renewed archive passes the length check,
  // and its end date tells it apart from the cached one.
  const std::string renewed = corridorSiteArchive(kLatitude, kLongitude, "2026-12-24T00:00:00Z", "2026-12-31T00:00:00Z");
  serveArchive(renewed);
  requestReply = {.body = R"({"result":{"state":"ready"}})"};
  const CorridorSiteResult site = runTask(fetch(true, {.force = true}));
  EXPECT_EQ(site.end.toUtc().toIso8601String(), "2026-12-31T00:00:00.000Z");
  EXPECT_EQ(preferences().getString(kCorridorCacheKey), base::encodeBase64(renewed));
  // The pass after the ready answer must go on ignoring the cache; otherwise the old entry would
  // be confirmed and returned in place of the renewed analysis.
  EXPECT_EQ(existenceChecks(), 0u);
  EXPECT_EQ(backend.requestCount(kRequestPath), 1u);
}

TEST_F(CorridorAnalysisClientTest, TellsTheRequestStepsRefusalsApart) {
  struct Case {
    int status;
    const char* body;
    Kind kind;
  };
  // Code 141 appears twice with different kinds, so the error text decides between a function the
  // backend lacks and an analysis that is switched off. The unknown state queued counts as
  // unavailable, while running is treated like pending.
  const Case cases[] = {
      {400, R"({"code":209,"error":"Invalid session token"})", Kind::signIn},
      {400, R"({"code":141,"error":"Invalid function: \"orvaneRequestAircraftCorridors\""})", Kind::serverNotReady},
      {400, R"({"code":141,"error":"Corridor analysis is switched off"})", Kind::unavailable},
      {200, R"({"result":{"state":"monthly_limit","nextRequestAt":"2027-02-01T00:00:00.000Z"}})", Kind::monthlyLimit},
      {200, R"({"result":{"state":"running"}})", Kind::pending},
      {200, R"({"result":{"state":"queued"}})", Kind::unavailable},
  };
  for (const Case& c : cases) {
    requestReply = {.status = c.status, .headers = {{"Content-Type", "application/json"}}, .body = c.body};
    const std::optional<CorridorRequestError> error = refusal();
    ASSERT_TRUE(error) << c.body;
    EXPECT_EQ(error->kind(), c.kind) << c.body;
  }
  // A body that is not JSON surfaces as the parser's own exception rather than a
  // CorridorRequestError, with a success status as well as an error status.
  for (const int status : {200, 400}) {
    requestReply = {.status = status, .body = "<html>Bad Request</html>"};
    EXPECT_THROW(runTask(fetch()), nlohmann::json::parse_error) << status;
  }
}

TEST_F(CorridorAnalysisClientTest, TellsTheQueryFailuresApart) {
  queryReply = {.status = 400, .body = R"({"code":103,"error":"This is a non-existent class: AircraftCorridorAnalysis"})"};
  EXPECT_EQ(refusal()->kind(), Kind::serverNotReady);
  // An error status whose body is not JSON is reported by its number, whereas a 200 with such a
  // body, tested below, throws the parse error.
  queryReply = {.status = 503, .body = "<html>busy</html>"};
  const std::optional<CorridorRequestError> busy = refusal();
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->kindText(), "http_503");
  queryReply = {.body = R"({"results":{"objectId":"a"}})"};
  EXPECT_EQ(refusal()->kind(), Kind::schema);
  queryReply = {.body = "<html>ok</html>"};
  EXPECT_THROW(runTask(fetch()), nlohmann::json::parse_error);
  // None of the failed queries may lead on to the POST, even though these fetches had permission
  // to request.
  EXPECT_EQ(backend.requestCount(kRequestPath), 0u);
}

TEST_F(CorridorAnalysisClientTest, ADownloadAnsweredWithAnotherStatusFailsWithThatStatus) {
  listArchive();
  archives.route("GET", kArchivePath, LocalHttpServer::Response{.status = 404, .body = "gone"});
  const std::optional<CorridorRequestError> error = refusal();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kindText(), "http_404");
  EXPECT_EQ(error->status(), 404);
  EXPECT_FALSE(preferences().containsKey(kCorridorCacheKey));
}

TEST_F(CorridorAnalysisClientTest, RefusesAnArchiveOverSixtyMillionBytes) {
  listArchive();
  // Exactly the limit passes the size check and reaches the decoder.
  serveArchive(std::string(kCorridorArchiveMaxBytes, 'x'));
  // The filler bytes are no valid archive, so a format error proves that the size check let them
  // through. One byte more fails earlier, with the kind large.
  EXPECT_THROW(runTask(fetch(), std::chrono::seconds(120)), CorridorFormatError);
  serveArchive(std::string(kCorridorArchiveMaxBytes + 1, 'x'));
  const std::optional<CorridorRequestError> error =
      failureOf<CorridorRequestError>(fetch(), std::chrono::seconds(120));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), Kind::large);
  EXPECT_FALSE(preferences().containsKey(kCorridorCacheKey));
}

TEST_F(CorridorAnalysisClientTest, AClosedClientSendsNothingAndStoresNothing) {
  CorridorAnalysisClient closed = client;
  // Copies of a client share their closed state: closing the copy also closes the fixture's
  // client, and its fetch is cancelled before any request goes out.
  closeCorridorAnalysisClient(closed);
  EXPECT_TRUE(client.isClosed());
  EXPECT_THROW(runTask(fetch()), platform::HttpCancelledError);
  EXPECT_TRUE(backend.requests().empty());
}

TEST_F(CorridorAnalysisClientTest, AClientClosedDuringTheDownloadDropsTheArchive) {
  listArchive();
  // The delay keeps the reply open for 200 milliseconds. Waiting until the server has recorded the
  // request makes the close fall after the download began and before its bytes arrive.
  archives.route("GET", kArchivePath, LocalHttpServer::Response{.body = archive, .delay = std::chrono::milliseconds(200)});
  QCoro::Task<CorridorSiteResult> task = fetch();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !archives.requests().empty(); }));
  closeCorridorAnalysisClient(client);
  // The task is a move-only coroutine handle, so it has to be moved into runTask.
  EXPECT_THROW(runTask(std::move(task)), platform::HttpCancelledError);
  EXPECT_FALSE(preferences().containsKey(kCorridorCacheKey));
}

TEST_F(CorridorAnalysisClientTest, ABrokenCacheEntryReadsAsNoneAndStays) {
  EXPECT_FALSE(runTask(loadCachedCorridorSite()));
  // Goes through the stages at which loading can stop: no entry at all, text that is not base64,
  // and valid base64 whose bytes are not gzip. Each reads as no cached analysis and raises no
  // error, and the entry is not deleted.
  preferences().setString(kCorridorCacheKey, "not base64!");
  EXPECT_FALSE(runTask(loadCachedCorridorSite()));
  cache("no gzip");
  EXPECT_FALSE(runTask(loadCachedCorridorSite()));
  EXPECT_EQ(preferences().getString(kCorridorCacheKey), base::encodeBase64("no gzip"));
  cache(archive);
  EXPECT_TRUE(runTask(loadCachedCorridorSite()));
}

TEST_F(CorridorAnalysisClientTest, AskingForAnAnalysisNamesTheSignedInSessionOnlyWhenThereIsOne) {
  CorridorAnalysisClient anonymous{platform::HttpClient{}, [] { return std::optional<std::string>(); }};
  EXPECT_EQ(failureOf<CorridorRequestError>(fetchCorridorAnalysis(anonymous, true, kLatitude, kLongitude))->kind(),
            Kind::pending);
  ASSERT_EQ(backend.requestCount(kRequestPath), 1u);
  // The header is left out altogether when the callback returns no token, and the request is still
  // sent.
  EXPECT_FALSE(backend.requests().back().header("X-Parse-Session-Token"));
}

TEST(BackendErrorMentions, ReadsTheReplyByItsContentType) {
  // Byte E7 is ç in ISO-8859-1, while the searched text holds the same letter as the UTF-8 bytes
  // C3 A7. They match only if the charset named in the header is applied before comparing.
  platform::HttpResponse reply{.status = 400,
                               .headers = {{"content-type", "application/json; charset=iso-8859-1"}},
                               .body = "{\"error\":\"Invalid function \xE7\"}"};
  EXPECT_TRUE(backendErrorMentions(reply, "Invalid function \xC3\xA7"));
  // The phrase is present word for word, but the body is no longer JSON with an error field, so it
  // does not count as a mention.
  reply.body = "Invalid function";
  EXPECT_FALSE(backendErrorMentions(reply, "Invalid function"));
}

}  // namespace
}  // namespace orvane::aerospace
