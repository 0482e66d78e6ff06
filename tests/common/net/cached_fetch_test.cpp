/*
 * Exercises cached HTTP fetching end to end: requests go to a local server, entries land on disk
 * and outcomes are read back from the application's network log. A test sets a route, may plant an
 * entry of a chosen age, fetches, and compares the result with what was stored and logged. The
 * plain text fetch comes first, then the forms that turn the body into a JSON map, a reader's
 * value or a parsed struct, and last the mapping from exceptions to outcomes. The fixture's cache
 * kind names both the folder and the log entries of a test.
 */
#include "common/net/cached_fetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/json_parse.h"
#include "common/net/card_cache_test_support.h"
#include "common/net/card_response_cache.h"
#include "common/net/connectivity.h"
#include "common/net/network_log.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using base::DateTime;
using base::Duration;
using testing::LocalHttpServer;
using Response = LocalHttpServer::Response;

class CachedFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousOfflineTest = setDeviceOfflineTest([this] { return offline; });
  }
  // The lambda installed in SetUp holds a pointer to this fixture; left in place, it could be
  // called after the fixture is gone.
  void TearDown() override { setDeviceOfflineTest(std::move(previousOfflineTest)); }

  // Runs the asynchronous fetch to its end, so tests read from top to bottom. With default options
  // a stored entry does not prevent the request; it can stand in when the request fails.
  CachedTextResult fetch(const std::string& path, CachedFetchOptions options = {}) {
    return testing::runTask(fetchCachedText(server.url(path), cache.kind(), std::move(options)));
  }
  // Backdates the entry instead of waiting: an age of five minutes stores a time five minutes
  // before now. A failed ASSERT leaves just this helper; the test is marked as failed but runs on.
  void storeEntry(const std::string& path, const std::string& body, Duration age) {
    ASSERT_TRUE(writeCardCacheEntry(cache.fileFor(server.url(path)), {DateTime::now() - age, body}));
  }
  std::optional<CardCacheEntry> storedEntry(const std::string& path) {
    return readCardCacheEntry(cache.fileFor(server.url(path)));
  }
  // This test's entries in the application's network log.
  std::vector<NetworkLogEntry> logEntries() {
    return networkLog().networkLogEntriesFor(std::set<std::string>{cache.kind()});
  }

  LocalHttpServer server;
  testing::ScopedCardCacheKind cache;
  bool offline = false;
  std::function<bool()> previousOfflineTest;
};

TEST_F(CachedFetchTest, AnOkAnswerIsReturnedKeptAndLogged) {
  server.route("GET", "/kp", {.body = R"({"kp":4})"});
  const auto successesBefore = networkLog().successes();
  const DateTime before = DateTime::now();

  const auto result = fetch("/kp?days=3", {.headers = {{"User-Agent", "Orvane test"}}});

  ASSERT_EQ(result.body, R"({"kp":4})");
  EXPECT_FALSE(result.fromCache);
  ASSERT_TRUE(result.fetchedAt.has_value());
  EXPECT_GE(*result.fetchedAt, before);
  // The status is left empty when there is a body; it is set where an answer yields none, as with
  // the 404 in the table test.
  EXPECT_EQ(result.statusCode, std::nullopt);
  EXPECT_FALSE(result.error);
  EXPECT_EQ(server.requests().at(0).header("User-Agent"), "Orvane test");

  const auto entry = storedEntry("/kp?days=3");
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->body, R"({"kp":4})");
  EXPECT_EQ(entry->fetchedAt.millisecondsSinceEpoch(), result.fetchedAt->millisecondsSinceEpoch());

  const auto logged = logEntries();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_TRUE(isSuccessfulFetch(logged[0]));
  EXPECT_EQ(logged[0].note, "HTTP 200");
  EXPECT_GE(logged[0].duration, 0);
  EXPECT_EQ(networkLog().successes(), successesBefore + 1);
}

// At one minute old the entry is under the five-minute limit, so both rounds take it: no request,
// two cache hits. fromCache does not say where the bytes came from: online, a fresh entry reports
// false though it was read from disk.
TEST_F(CachedFetchTest, AFreshEntryIsUsedWithoutARequest) {
  server.route("GET", "/tides", {.body = "from network"});
  storeEntry("/tides", "from cache", Duration::minutes(1));
  const auto hitsBefore = networkLog().cacheHits();

  for (const bool deviceOffline : {false, true}) {
    offline = deviceOffline;
    const auto result = fetch("/tides", {.maxAge = Duration::minutes(5)});
    EXPECT_EQ(result.body, "from cache");
    EXPECT_EQ(result.fromCache, deviceOffline) << "a fresh entry counts as cached only while offline";
  }

  EXPECT_EQ(server.requestCount("/tides"), 0u);
  EXPECT_EQ(networkLog().cacheHits(), hitsBefore + 2);
  const auto logged = logEntries();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_TRUE(isCacheEntry(logged[0]));
  EXPECT_EQ(logged[0].note, "fresh cache");
}

TEST_F(CachedFetchTest, AnEntryAtLeastMaxAgeOldOrAZeroMaxAgeMeansARequest) {
  server.route("GET", "/tides", {.body = "from network"});
  storeEntry("/tides", "from cache", Duration::minutes(5));
  EXPECT_EQ(fetch("/tides", {.maxAge = Duration::minutes(5)}).body, "from network");
  // The first fetch replaced the entry with the network body, so it is planted again. One second
  // is too old for the default maxAge.
  storeEntry("/tides", "from cache", Duration::seconds(1));
  EXPECT_EQ(fetch("/tides").body, "from network");
  EXPECT_EQ(server.requestCount("/tides"), 2u);
}

TEST_F(CachedFetchTest, ServerFailuresFallBackToTheEntryOnlyFor429And5xx) {
  // expectedBody and expectedStatus exclude each other: a row that falls back has a body and no
  // status, the others have the status and no body.
  struct Case {
    int status;
    std::string body;
    bool withEntry;
    std::optional<std::string> expectedBody;
    std::optional<int> expectedStatus;
    std::string expectedNote;
  };
  // The 404 and the empty 200 give no body although an entry exists. For the empty 200 this holds
  // because no check is passed; with one, an empty body does fall back, as
  // AnAnswerTheCheckRefusesNeverReplacesTheGoodEntry shows.
  const std::vector<Case> cases = {
      {503, "busy", true, "cached body", std::nullopt, "HTTP 503; stale"},
      {503, "busy", false, std::nullopt, 503, "HTTP 503"},
      {429, "slow down", true, "cached body", std::nullopt, "HTTP 429; stale"},
      {500, "", true, "cached body", std::nullopt, "HTTP 500; stale"},
      {404, "gone", true, std::nullopt, 404, "HTTP 404"},
      {200, "", true, std::nullopt, 200, "HTTP 200"},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expectedNote + (c.withEntry ? " with an entry" : " without an entry"));
    const std::string path = "/case" + std::to_string(index++);
    server.route("GET", path, {.status = c.status, .body = c.body});
    // A fixed time in November 2023 rather than an age, so that fetchedAt can be compared exactly.
    // It also shows that an old entry is still good enough to fall back to.
    const DateTime cachedAt = DateTime::fromMillisecondsSinceEpoch(1700000000000);
    if (c.withEntry) {
      ASSERT_TRUE(writeCardCacheEntry(cache.fileFor(server.url(path)), {cachedAt, "cached body"}));
    }
    const auto failuresBefore = networkLog().failures();

    const auto result = fetch(path);

    EXPECT_EQ(result.body, c.expectedBody);
    EXPECT_EQ(result.statusCode, c.expectedStatus);
    EXPECT_EQ(result.fromCache, c.expectedBody.has_value());
    if (c.expectedBody) {
      EXPECT_EQ(result.fetchedAt, cachedAt);
    }
    EXPECT_FALSE(result.error);
    EXPECT_EQ(logEntries().back().note, c.expectedNote);
    EXPECT_TRUE(isFailedFetch(logEntries().back()));
    EXPECT_EQ(networkLog().failures(), failuresBefore + 1);
    if (c.withEntry) {
      EXPECT_EQ(storedEntry(path)->body, "cached body") << "a failed answer never replaces the entry";
    }
  }
}

TEST_F(CachedFetchTest, ATimeOutFallsBackToTheEntryOrReportsTheError) {
  // The answer comes after 3 s while the client gives up after 100 ms, and no entry exists yet, so
  // the time-out has to surface as an error.
  server.route("GET", "/slow", {.body = "late", .delay = 3s});
  const auto failed = fetch("/slow", {.timeout = 100ms});
  ASSERT_FALSE(failed.body.has_value());
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(fetchOutcomeOfError(failed.error), FetchOutcome::timeout);
  EXPECT_EQ(logEntries().back().note, "HttpError(timeout)");

  // With an entry in place the same time-out is no error for the caller; the cause is found in the
  // log note, marked with "; stale".
  storeEntry("/slow", "yesterday's tides", Duration::days(1));
  const auto stale = fetch("/slow", {.timeout = 100ms});
  EXPECT_EQ(stale.body, "yesterday's tides");
  EXPECT_TRUE(stale.fromCache);
  EXPECT_FALSE(stale.error);
  EXPECT_EQ(logEntries().back().note, "HttpError(timeout); stale");
  EXPECT_GT(logEntries().back().duration, 0) << "the time the request took";
}

TEST_F(CachedFetchTest, ABodyLongerThanAnEntryFailsAndLeavesTheEntryAsItWas) {
  // One byte more than a whole entry may hold, so the body is too long even before the entry's own
  // JSON is wrapped around it.
  server.route("GET", "/huge", {.body = std::string(kMaxCardCacheEntryBytes + 1, '7')});

  const CachedTextResult failed = fetch("/huge");
  EXPECT_FALSE(failed.body.has_value());
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(fetchOutcomeOfError(failed.error), FetchOutcome::badData);
  EXPECT_FALSE(std::filesystem::exists(cache.fileFor(server.url("/huge")))) << "nothing is kept";

  storeEntry("/huge", "older", Duration::hours(2));
  const CachedTextResult stale = fetch("/huge");
  EXPECT_EQ(stale.body, "older");
  EXPECT_TRUE(stale.fromCache);
  EXPECT_EQ(storedEntry("/huge")->body, "older");
  EXPECT_EQ(logEntries().back().note, "HttpError(badData); stale");
}

TEST_F(CachedFetchTest, AnUnusableKindFetchesWithoutACache) {
  server.route("GET", "/plain", {.body = "body"});
  // Called directly because the fixture's fetch passes a valid kind. A kind with a slash gets no
  // folder, so the hour of maxAge has nothing to apply to and the request is made. The log still
  // files the fetch under the kind as given.
  const auto result =
      testing::runTask(fetchCachedText(server.url("/plain"), "../outside", {.maxAge = Duration::hours(1)}));
  EXPECT_EQ(result.body, "body");
  EXPECT_EQ(networkLog().networkLogEntriesFor(std::set<std::string>{"../outside"}).back().note, "HTTP 200");
}

// A body the caller cannot read (cut short, an error page served with 200, a
// list where a map is needed, nothing) must not cost the last good answer.
// Each broken body goes through one service's life: no entry yet, a good
// answer, the broken one, the service down, a new good answer, the port
// closed.
TEST_F(CachedFetchTest, AnAnswerTheCheckRefusesNeverReplacesTheGoodEntry) {
  // Refuses in two ways: text that does not parse comes back as a discarded value, while "[]"
  // parses but is no object. The check returns false for both rather than throwing.
  const auto readsAsMap = [](const std::string& body) {
    const nlohmann::json json = base::parseJsonOrDiscarded(body);
    return !json.is_discarded() && json.is_object();
  };
  const std::vector<std::pair<std::string, std::string>> brokenBodies = {
      {"truncated JSON", R"({"kp":4,"time":"2026-)"},
      {"HTML served with 200", "<html><body>Service temporarily unavailable</body></html>"},
      {"an empty JSON list", "[]"},
      {"an empty body", ""},
  };
  for (const auto& [name, broken] : brokenBodies) {
    SCOPED_TRACE(name);
    // The last step shuts the server down, so each broken body gets one of its own; the URL is
    // copied out first because it is still fetched after that.
    auto service = std::make_unique<LocalHttpServer>();
    const std::string url = service->url("/product");
    int status = 200;
    std::string body = broken;
    // The handler reads both variables by reference at request time, so assigning them changes the
    // next answer without a new route.
    service->route("GET", "/product", [&](const testing::RecordedRequest&) {
      return Response{.status = status, .body = body};
    });
    const auto fetch = [&] {
      CachedFetchOptions options{.accepts = readsAsMap};
      return testing::runTask(fetchCachedText(url, cache.kind(), std::move(options)));
    };

    const CachedTextResult first = fetch();
    EXPECT_FALSE(first.body.has_value());
    EXPECT_TRUE(first.badReply);
    EXPECT_FALSE(first.fromCache);
    ASSERT_TRUE(first.error);
    EXPECT_EQ(fetchOutcomeOfError(first.error), FetchOutcome::badData);
    EXPECT_FALSE(std::filesystem::exists(cache.fileFor(url))) << "nothing is kept";
    EXPECT_EQ(logEntries().back().note, "HttpError(badData)");

    body = R"({"kp":4})";
    const CachedTextResult good = fetch();
    ASSERT_EQ(good.body, R"({"kp":4})");
    EXPECT_FALSE(good.badReply);
    // Kept to compare body and time after the refusal. If a refused answer renewed the time, an
    // old body would pass as fresh under a later maxAge.
    const auto kept = readCardCacheEntry(cache.fileFor(url));
    ASSERT_TRUE(kept.has_value());

    body = broken;
    const CachedTextResult refused = fetch();
    EXPECT_EQ(refused.body, R"({"kp":4})");
    EXPECT_TRUE(refused.fromCache);
    // badReply stays set while the entry stands in and error is empty, so it is how a caller
    // learns that the service answered with something unreadable.
    EXPECT_TRUE(refused.badReply);
    EXPECT_EQ(refused.fetchedAt, kept->fetchedAt);
    EXPECT_FALSE(refused.error);
    EXPECT_EQ(refused.statusCode, std::nullopt);
    EXPECT_TRUE(isFailedFetch(logEntries().back()));
    EXPECT_EQ(logEntries().back().note, "HttpError(badData); stale");
    const auto afterRefusal = readCardCacheEntry(cache.fileFor(url));
    ASSERT_TRUE(afterRefusal.has_value());
    EXPECT_EQ(afterRefusal->body, R"({"kp":4})");
    EXPECT_EQ(afterRefusal->fetchedAt, kept->fetchedAt);

    // The body is still the broken one, but with status 500 it does not count as a bad reply; the
    // flag is about answers the check refused.
    status = 500;
    const CachedTextResult down = fetch();
    EXPECT_EQ(down.body, R"({"kp":4})");
    EXPECT_TRUE(down.fromCache);
    EXPECT_FALSE(down.badReply);

    status = 200;
    body = R"({"kp":6})";
    const CachedTextResult newer = fetch();
    EXPECT_EQ(newer.body, R"({"kp":6})");
    EXPECT_FALSE(newer.fromCache);
    EXPECT_EQ(readCardCacheEntry(cache.fileFor(url)).value_or(CardCacheEntry{}).body, R"({"kp":6})");

    // Closes the port, so the fetch gets no HTTP answer at all, and badReply stays false because
    // there was no reply to refuse.
    service.reset();
    const CachedTextResult closed = fetch();
    EXPECT_EQ(closed.body, R"({"kp":6})");
    EXPECT_TRUE(closed.fromCache);
    EXPECT_FALSE(closed.badReply);
  }
}

// Without a check every non-empty 200 body is the caller's to judge, and kept.
TEST_F(CachedFetchTest, WithoutACheckAnyNonEmptyOkBodyIsKept) {
  server.route("GET", "/page", {.body = "<html>maintenance</html>"});
  storeEntry("/page", R"({"kp":4})", Duration::hours(1));
  const auto result = fetch("/page");
  EXPECT_EQ(result.body, "<html>maintenance</html>");
  EXPECT_FALSE(result.badReply);
  EXPECT_EQ(storedEntry("/page").value_or(CardCacheEntry{}).body, "<html>maintenance</html>");
}

TEST_F(CachedFetchTest, AJsonMapSourceKeepsItsLastMapWhenTheAnswerIsNoMap) {
  server.route("GET", "/daily", {.body = "[1, 2]"});
  const auto fetchMap = [this] {
    return testing::runTask(fetchSourceJsonMap("Daily service", server.url("/daily"), cache.kind()));
  };

  // "[1, 2]" is valid JSON but no map, and with no entry yet the refusal becomes an error carrying
  // the source's name.
  const auto noMap = fetchMap();
  ASSERT_FALSE(noMap.ok());
  EXPECT_EQ(noMap.error().kind, SourceErrorKind::badReply);
  EXPECT_EQ(noMap.error().detail, "the answer is no JSON map");
  EXPECT_EQ(noMap.error().source, "Daily service");

  // Setting a route again replaces its answer. This map becomes the entry that the four broken
  // answers below fall back to.
  server.route("GET", "/daily", {.body = R"({"daily":{"t":[1]}})"});
  ASSERT_TRUE(fetchMap().ok());
  for (const std::string broken : {"[]", "<html>", R"({"daily":)", ""}) {
    server.route("GET", "/daily", {.body = broken});
    const auto stale = fetchMap();
    ASSERT_TRUE(stale.ok()) << broken;
    EXPECT_EQ(stale->at("daily").at("t").at(0), 1) << broken;
  }
  EXPECT_EQ(storedEntry("/daily").value_or(CardCacheEntry{}).body, R"({"daily":{"t":[1]}})");
}

// The reader as the check: the value it made of the network body is used as
// it is; an entry it did not see (a fresh one, one standing in, one kept
// before checks) is read when used, and one it refuses gives no value.
TEST_F(CachedFetchTest, AReadFetchUsesTheReadersValueOfEachBody) {
  int reads = 0;
  // Can refuse a body in two ways, and both are used below: "<html>" makes parseJson throw, while
  // {"ap":3} parses but has no kp and gives nullopt.
  const auto readKp = [&reads](const std::string& body) -> std::optional<int> {
    ++reads;
    const nlohmann::json json = base::parseJson(body);  // throws for no JSON
    if (!json.is_object() || !json.contains("kp")) return std::nullopt;
    return json.at("kp").get<int>();
  };
  const auto fetchKp = [&](Duration maxAge = Duration()) {
    CachedFetchOptions options{.maxAge = maxAge};
    return testing::runTask(fetchCachedRead(server.url("/kp"), cache.kind(), std::move(options), readKp));
  };

  server.route("GET", "/kp", {.body = R"({"kp":4})"});
  const auto fresh = fetchKp();
  EXPECT_EQ(fresh.value, 4);
  EXPECT_FALSE(fresh.fetched.fromCache);
  EXPECT_EQ(reads, 1) << "the network body is read once, by the check";
  const auto unasked = fetchKp(Duration::hours(1));
  EXPECT_EQ(unasked.value, 4) << "a fresh entry is read";
  EXPECT_EQ(server.requestCount("/kp"), 1u);

  // The network body is refused, then the stored {"kp":4} is read in its place. readFailure speaks
  // of the body finally used, so it stays empty while badReply is set.
  for (const std::string broken : {"<html>", R"({"ap":3})"}) {
    server.route("GET", "/kp", {.body = broken});
    const auto stale = fetchKp();
    EXPECT_EQ(stale.value, 4) << broken;
    EXPECT_TRUE(stale.fetched.fromCache) << broken;
    EXPECT_TRUE(stale.fetched.badReply) << broken;
    EXPECT_FALSE(stale.readFailure) << "the entry read: " << broken;
  }

  // The route still answers {"ap":3}, for which the reader gives nullopt without throwing. The
  // parse_error checked below can therefore come only from the planted HTML entry, whose text is
  // still handed out in fetched.body.
  storeEntry("/kp", "<html>old</html>", Duration::hours(2));
  const auto neither = fetchKp();
  EXPECT_FALSE(neither.value) << "an entry kept before checks that does not read";
  ASSERT_TRUE(neither.fetched.body);
  ASSERT_TRUE(neither.readFailure);
  EXPECT_THROW(std::rethrow_exception(neither.readFailure), nlohmann::json::parse_error);
}

struct Summary {
  int kp;
};

// at() throws when kp is missing and get<int>() when it is no number. The tests count on this: it
// is how {"speed":400} gets refused, as JSON that parses but does not fit.
Summary parseSummary(const nlohmann::json& json) { return Summary{json.at("kp").get<int>()}; }

// Reuses the server, cache kind and log helpers of CachedFetchTest, and sends bodies through
// parseSummary instead of comparing text.
class SunFetchJsonTest : public CachedFetchTest {
 protected:
  SourceResult<Fetched<Summary>> fetchSummary(const std::string& path, JsonFetchOptions options = {}) {
    return testing::runTask(sunFetchJson("Summary", server.url(path), parseSummary, cache.kind(), options));
  }
};

TEST_F(SunFetchJsonTest, ParsesTheBodyIntoAValue) {
  server.route("GET", "/summary", {.body = R"({"kp":5})"});
  const auto result = fetchSummary("/summary");
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->value.kp, 5);
  EXPECT_TRUE(result->fetchedAt.has_value());
  EXPECT_FALSE(result->fromCache);

  server.route("GET", "/summary", {.status = 502});
  const auto stale = fetchSummary("/summary");
  ASSERT_TRUE(stale.ok());
  EXPECT_EQ(stale->value.kp, 5);
  EXPECT_TRUE(stale->fromCache);
}

TEST_F(SunFetchJsonTest, FailuresBecomeErrorsOfTheSource) {
  server.route("GET", "/gone", {.status = 404});
  server.route("GET", "/broken", {.status = 500});
  server.route("GET", "/slow", {.body = R"({"kp":1})", .delay = 3s});
  const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/summary";
  testing::LogCapture logs;

  const auto gone = fetchSummary("/gone");
  ASSERT_FALSE(gone.ok());
  EXPECT_EQ(gone.error(), sourceErrorOfStatus("Summary", 404));
  EXPECT_EQ(fetchSummary("/broken").error().outcome(), FetchOutcome::server);
  // The made-up key in the query must not surface: the error detail is checked here, every
  // captured log line at the end. The logged URL stops before the query.
  const auto slow = fetchSummary("/slow?key=SECRETKEY", {.timeout = 100ms});
  ASSERT_FALSE(slow.ok());
  EXPECT_EQ(slow.error().kind, SourceErrorKind::timeout);
  EXPECT_EQ(slow.error().detail.find("SECRETKEY"), std::string::npos) << slow.error().detail;
  const auto unreachable = testing::runTask(sunFetchJson("Summary", refused, parseSummary, cache.kind()));
  EXPECT_EQ(unreachable.error().kind, SourceErrorKind::unreachable);

  EXPECT_TRUE(logs.contains("sunFetchJson failed (" + server.url("/slow") + "): "));
  for (const auto& line : logs.lines()) EXPECT_EQ(line.find("SECRETKEY"), std::string::npos) << line;
}

TEST_F(SunFetchJsonTest, ABodyTheParserRejectsIsBadDataEvenFromTheCache) {
  server.route("GET", "/summary", {.status = 503});
  // The 503 brings in this entry, which is valid JSON without kp. parseSummary throws, so the
  // caller gets badReply and not the server's failure.
  storeEntry("/summary", R"({"speed":400})", Duration::hours(1));
  server.route("GET", "/garbled", {.body = "<html>maintenance</html>"});
  testing::LogCapture logs;

  const auto rejected = fetchSummary("/summary");
  ASSERT_FALSE(rejected.ok());
  EXPECT_EQ(rejected.error().kind, SourceErrorKind::badReply);
  EXPECT_EQ(rejected.error().source, "Summary");
  EXPECT_EQ(fetchSummary("/garbled").error().outcome(), FetchOutcome::badData);
  EXPECT_TRUE(logs.contains("sunFetchJson parse failed (" + server.url("/summary") + "): "));
}

TEST_F(SunFetchJsonTest, AnAnswerTheParserRejectsKeepsTheLastGoodValue) {
  int status = 200;
  std::string body = R"({"kp":5})";
  server.route("GET", "/summary", [&](const testing::RecordedRequest&) {
    return Response{.status = status, .body = body};
  });
  int parses = 0;
  // Counts calls to show that the check and the result share one parse: a second parse of the same
  // body would make it 2.
  const auto countingParse = [&parses](const nlohmann::json& json) {
    ++parses;
    return parseSummary(json);
  };
  const auto fetchCounted = [&] {
    return testing::runTask(sunFetchJson("Summary", server.url("/summary"), countingParse, cache.kind()));
  };
  const auto good = fetchCounted();
  ASSERT_TRUE(good.ok());
  ASSERT_EQ(good->value.kp, 5);
  EXPECT_EQ(parses, 1) << "the body is parsed once";
  const auto keptAt = storedEntry("/summary")->fetchedAt;
  testing::LogCapture logs;

  // The cut-off, HTML and empty bodies are no JSON and cannot reach the parser; {"speed":400} and
  // "[]" are, and at("kp") throws for both. All five must leave the entry's body and time as they
  // were.
  for (const std::string broken : {R"({"kp":)", R"({"speed":400})", "<html>busy</html>", "[]", ""}) {
    SCOPED_TRACE(broken);
    body = broken;
    const auto stale = fetchCounted();
    ASSERT_TRUE(stale.ok());
    EXPECT_EQ(stale->value.kp, 5);
    EXPECT_TRUE(stale->fromCache);
    EXPECT_EQ(stale->fetchedAt, keptAt);
    EXPECT_EQ(storedEntry("/summary").value_or(CardCacheEntry{}).body, R"({"kp":5})");
  }
  EXPECT_TRUE(logs.contains("sunFetchJson parse failed (" + server.url("/summary") + "): "));

  status = 503;
  const auto down = fetchCounted();
  ASSERT_TRUE(down.ok());
  EXPECT_EQ(down->value.kp, 5);
  status = 200;
  body = R"({"kp":7})";
  const auto newer = fetchCounted();
  ASSERT_TRUE(newer.ok());
  EXPECT_EQ(newer->value.kp, 7);
  EXPECT_FALSE(newer->fromCache);
  EXPECT_EQ(storedEntry("/summary").value_or(CardCacheEntry{}).body, R"({"kp":7})");
}

// Parsers copy what they keep; a copy of a body nested tens of thousands of
// levels deep overflowed the stack, so such a body never reaches them.
TEST_F(SunFetchJsonTest, ABodyNestedTooDeepIsBadDataBeforeTheParserSeesIt) {
  const std::string deep = R"({"kp":)" + std::string(66'000, '[') + std::string(66'000, ']') + "}";
  server.route("GET", "/deep", {.body = deep});
  int parsed = 0;
  // Returning the reference by value copies the whole tree, which is the recursion the depth limit
  // guards against. The counter must stay at 0, even though the server answered with 200.
  const auto keep = [&parsed](const nlohmann::json& json) {
    ++parsed;
    return json;
  };
  testing::LogCapture logs;

  const auto result = testing::runTask(sunFetchJson("Deep", server.url("/deep"), keep, cache.kind()));

  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().kind, SourceErrorKind::badReply);
  EXPECT_NE(result.error().detail.find("nests deeper than 128 levels"), std::string::npos) << result.error().detail;
  EXPECT_EQ(parsed, 0);
  EXPECT_TRUE(logs.contains("nests deeper than 128 levels"));
}

TEST(FetchOutcomeOfError, ClassifiesRequestFailures) {
  using platform::HttpError;
  using platform::HttpErrorKind;
  // offline and unreachable share one outcome. Errors that are no HttpError are classified as
  // well: TimeoutError as a time-out, a JSON parse_error as bad data, and a plain runtime_error as
  // unknown.
  const std::vector<std::pair<std::exception_ptr, FetchOutcome>> table = {
      {std::make_exception_ptr(HttpError(HttpErrorKind::offline, "https://a.example/x", std::nullopt, "")),
       FetchOutcome::unreachable},
      {std::make_exception_ptr(HttpError(HttpErrorKind::unreachable, "https://a.example/x", std::nullopt, "")),
       FetchOutcome::unreachable},
      {std::make_exception_ptr(HttpError(HttpErrorKind::timeout, "https://a.example/x", std::nullopt, "")),
       FetchOutcome::timeout},
      {std::make_exception_ptr(HttpError(HttpErrorKind::badData, "https://a.example/x", 200, "")),
       FetchOutcome::badData},
      {std::make_exception_ptr(platform::TimeoutError(500ms)), FetchOutcome::timeout},
      {std::make_exception_ptr(nlohmann::json::parse_error::create(101, 1, "bad", nullptr)), FetchOutcome::badData},
      {std::make_exception_ptr(std::runtime_error("other")), FetchOutcome::unknown},
  };
  for (const auto& [error, outcome] : table) EXPECT_EQ(fetchOutcomeOfError(error), outcome);
}

}  // namespace
}  // namespace orvane::common
