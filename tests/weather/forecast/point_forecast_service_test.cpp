/*
 * Drives the point and archive forecast fetches against a local HTTP server and checks what is
 * sent, parsed, stored, logged and thrown. The fixture points every host setting at that server,
 * replaces the clock with its own field and clears the process-wide stores, log and model choice
 * around each test. A test then sets the canned answers or the time, runs a fetch to its end and
 * counts the requests that arrived. Because the server reads its answers when a request comes in,
 * a test can change them between two fetches. Concurrency tests hold answers back with a delay so
 * that a second caller meets an open request.
 */
#include "weather/forecast/point_forecast_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "common/net/card_response_cache.h"
#include "platform/core/http_error.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/forecast_json_fetch.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using testing::LocalHttpServer;
using testing::RecordedRequest;
using Response = LocalHttpServer::Response;

// Two hours, 00:00 and 01:00. The side answers below carry a single time each, so the index of the
// hour that receives a value shows that joining goes by time and not by position.
const std::string kMainBody =
    R"({"utc_offset_seconds":0,"hourly":{"time":["2024-06-01T00:00","2024-06-01T01:00"],)"
    R"("temperature_2m":[12.5,11.0],"cloud_cover":[20,30]},"daily":{"time":["2024-06-01"],"weather_code":[3]}})";
// Cloud cover of 10 and 70 for the first hour, which has to come out as a spread of 70 - 10 = 60.
const std::string kSpreadBody =
    R"({"hourly":{"time":["2024-06-01T00:00"],"cloud_cover_gfs_seamless":[10],"cloud_cover_icon_seamless":[70]}})";
const std::string kAirBody = R"({"hourly":{"time":["2024-06-01T01:00"],"us_aqi":[42]}})";
// The run starts at 2024-06-01 00 and the timepoint is 1 hour later, so the values belong to
// 01:00, the second hour of the main body.
const std::string kSeeingBody = R"({"init":"2024060100","dataseries":[{"timepoint":1,"seeing":3,"transparency":4}]})";
// Sent with status 429 in one test and with 200 in another. Both must block, so the text has to be
// enough to recognise a quota answer.
const std::string kQuotaBody = R"({"error":true,"reason":"Daily API request LIMIT exceeded. Please try again tomorrow."})";

Response json(std::string body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

// The main and the spread request share the path /v1/forecast, so only the query tells them apart.
// The match needs this exact model list, in this order and with unescaped commas.
bool isSpread(const RecordedRequest& r) {
  return r.query.find("models=gfs_seamless,icon_seamless,ecmwf_ifs025") != std::string::npos;
}

// Serves every forecast endpoint; each answer can be replaced per test.
class ForecastServer {
 public:
  ForecastServer() {
    // The handler captures this and picks the answer per request, so a test may replace a field
    // after the route is set. The object must therefore stay where it was built.
    server.route("GET", "/v1/forecast", [this](const RecordedRequest& r) {
      Response answer = isSpread(r) ? spread : main;
      answer.delay = delay;
      return answer;
    });
    server.route("GET", "/v1/ensemble", [this](const RecordedRequest&) { return withDelay(main); });
    server.route("GET", "/v1/air-quality", [this](const RecordedRequest&) { return withDelay(air); });
    server.route("GET", "/bin/api.pl", [this](const RecordedRequest&) { return withDelay(seeing); });
    server.route("GET", "/v1/archive", [this](const RecordedRequest&) { return withDelay(archive); });
  }
  // Main requests go to one of two paths, depending on the model. Adding both lets a test count
  // them without knowing which one was used.
  std::size_t mainCount() const { return count("/v1/forecast", false) + server.requestCount("/v1/ensemble"); }
  std::size_t spreadCount() const { return count("/v1/forecast", true); }
  // With spreadOnly false this counts the requests that are not for the spread, not all requests
  // on the path. The comparison yields 0 or 1 and is added as such.
  std::size_t count(const std::string& path, bool spreadOnly) const {
    std::size_t n = 0;
    for (const RecordedRequest& r : server.requests()) n += r.path == path && isSpread(r) == spreadOnly;
    return n;
  }
  Response withDelay(Response r) const {
    r.delay = delay;
    return r;
  }

  LocalHttpServer server;
  Response main = json(kMainBody);
  Response spread = json(kSpreadBody);
  Response air = json(kAirBody);
  Response seeing = json(kSeeingBody);
  Response archive = json(kMainBody);
  std::chrono::milliseconds delay{0};
};

ForecastHosts hostsAt(const std::string& base) { return forecastHostsAt(base); }

class PointForecastServiceTest : public ::testing::Test {
 protected:
  // The stores, log, settings, model choice and clock outlive a test, so leftovers would turn an
  // expected request into a reuse. The server is a member and already listens here, which is why
  // its address can go into the settings.
  void SetUp() override {
    resetPointForecastServiceForTesting();
    resetForecastRequestsForTesting();
    weatherModelChoice().setValue(std::nullopt);
    forecastServiceSettings() = ForecastServiceSettings{.hosts = hostsAt(server.server.baseUrl())};
    // The clock reads the field on each call. Assigning to now moves the time for all later
    // fetches without waiting.
    setForecastClockForTesting([this] { return now; });
  }
  void TearDown() override {
    // The installed clock captures the fixture, so it has to go before the fixture is destroyed.
    setForecastClockForTesting(nullptr);
    forecastServiceSettings() = ForecastServiceSettings{};
    weatherModelChoice().setValue(std::nullopt);
    resetPointForecastServiceForTesting();
    resetForecastRequestsForTesting();
  }

  // Runs one fetch to its end and returns the result or lets its exception out. Tests that need
  // two fetches open at once call fetchPointForecast themselves.
  PointForecast fetch(double lat = 47, double lng = 8, bool useDefault = false, bool force = false) {
    return testing::runTask(fetchPointForecast(lat, lng, useDefault, force));
  }

  ForecastServer server;
  DateTime now = DateTime::utc(2024, 6, 1, 12);
};

TEST_F(PointForecastServiceTest, KeyIsTheModelAndTheTwentiethDegreeCell) {
  // Each coordinate is divided by 0.05 and rounded: 47.024 gives 940.48 and so 940, 8.026 gives
  // 160.52 and so 161.
  EXPECT_EQ(pointForecastKey(std::nullopt, 47.024, 8.026), "null|940|161");
  // -0.025 gives -0.5 and -179.975 gives -3599.5. Rounding halves towards zero or upwards would
  // give 0 and -3599 instead.
  EXPECT_EQ(pointForecastKey(std::string("icon_d2"), -0.025, -179.975), "icon_d2|-1|-3600")
      << "halves go away from zero";
  // The two ends of one cell: 940.498 rounds down and 939.5 rounds up, both to 940.
  EXPECT_EQ(pointForecastKey(std::nullopt, 47.0249, 0), pointForecastKey(std::nullopt, 46.975, 0));
}

TEST_F(PointForecastServiceTest, BestMatchSendsFourRequestsAtOnceAndParsesThem) {
  // Holds the answers back for 1.5 s, so the requests can be counted on the server while the
  // forecast is still open.
  server.delay = std::chrono::milliseconds(1500);
  auto done = std::make_shared<std::optional<PointForecast>>();
  // The result holder is a parameter and not a capture: parameters are copied into the coroutine
  // frame, while captures would vanish with this temporary lambda at the first suspension. The
  // shared pointer keeps the holder alive for both sides.
  [](std::shared_ptr<std::optional<PointForecast>> out) -> QCoro::Task<> {
    out->emplace(co_await fetchPointForecast(47, 8));
  }(done);
  ASSERT_TRUE(testing::runLoopUntil([&] { return server.server.requests().size() == 4; }));
  EXPECT_FALSE(done->has_value()) << "all four were sent before any answer came";
  ASSERT_TRUE(testing::runLoopUntil([&] { return done->has_value(); }));

  EXPECT_EQ(server.mainCount(), 1u);
  EXPECT_EQ(server.spreadCount(), 1u);
  EXPECT_EQ(server.server.requestCount("/v1/air-quality"), 1u);
  EXPECT_EQ(server.server.requestCount("/bin/api.pl"), 1u);
  const PointForecast& f = **done;
  ASSERT_EQ(f.hours.size(), 2u);
  EXPECT_EQ(f.hours[0].cloudSpread, 60);
  EXPECT_EQ(f.hours[1].usAqi, 42);
  EXPECT_EQ(f.hours[1].seeing, 3);
  EXPECT_FALSE(f.fromCache);
  // The stamp comes from the injected clock, converted to local time.
  EXPECT_EQ(f.fetchedAt, now.toLocal());

  // A multiset ignores the order in which the answers were logged but still fails on a doubled or
  // absent request.
  std::multiset<std::string> endpoints;
  for (const ForecastRequestEntry& e : forecastRequestLog().entries()) {
    endpoints.insert(e.endpoint);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.detail, "HTTP 200");
  }
  EXPECT_EQ(endpoints, (std::multiset<std::string>{"forecast", "spread", "air", "7timer"}));
}

TEST_F(PointForecastServiceTest, LogKeepsTheLastHundredOfTheRequestsSent) {
  // Forcing skips the stores, so each round sends main, spread, air and seeing: 26 × 4 = 104
  // requests. The log drops the oldest 4 entries, while its counters go on to 104.
  for (int i = 0; i < 26; ++i) fetch(47, 8, false, true);
  ASSERT_EQ(server.server.requests().size(), 104u);
  EXPECT_EQ(forecastRequestLog().entries().size(), 100u);
  EXPECT_EQ(forecastRequestLog().okCount(), 104);
  EXPECT_EQ(forecastRequestLog().failedCount(), 0);
}

TEST_F(PointForecastServiceTest, ChosenModelSendsNoSpreadRequest) {
  weatherModelChoice().setValue(std::string("icon_seamless"));
  const PointForecast f = fetch();
  // Main, air and seeing remain. A spread between models is asked for only with the best match.
  EXPECT_EQ(server.server.requests().size(), 3u);
  EXPECT_EQ(server.spreadCount(), 0u);
  // Relies on the main request being the first one the server records.
  EXPECT_NE(server.server.requests()[0].query.find("&models=icon_seamless"), std::string::npos);
  EXPECT_TRUE(f.hours[0].modelClouds.empty());
}

TEST_F(PointForecastServiceTest, EnsembleMeanAsksTheEnsembleEndpoint) {
  weatherModelChoice().setValue(std::string("google_weathernext2_ensemble_mean"));
  fetch();
  EXPECT_EQ(server.server.requestCount("/v1/ensemble"), 1u);
  // One entry each for the ensemble, air and seeing requests. The next check makes sure the
  // ordinary forecast path was not asked as well.
  EXPECT_EQ(forecastRequestLog().entries().size(), 3u);
  EXPECT_EQ(server.count("/v1/forecast", false), 0u);
}

TEST_F(PointForecastServiceTest, ReusesAResultUnderThirtyMinutesWithinATwentiethDegree) {
  fetch(47.000, 8.000);
  EXPECT_EQ(server.mainCount(), 1u);
  // 47.049 lies in key cell 941 and 47.000 in cell 940, yet the result is reused. Reuse goes by
  // distance from the stored place, not by equal keys.
  fetch(47.049, 8.049);
  EXPECT_EQ(server.mainCount(), 1u) << "less than 0.05 degrees away";
  // The clock now stands at 12:29:59, one second inside the limit. The next step sets it to
  // exactly 12:30, which is already too old.
  now = now + base::Duration::minutes(29) + base::Duration::seconds(59);
  fetch(47.0, 8.0);
  EXPECT_EQ(server.mainCount(), 1u);
  now = DateTime::utc(2024, 6, 1, 12, 30);
  fetch(47.0, 8.0);
  EXPECT_EQ(server.mainCount(), 2u) << "30 minutes old is too old";
  fetch(47.051, 8.0);
  EXPECT_EQ(server.mainCount(), 3u) << "0.051 degrees away";
  fetch(47.051, 8.0, false, true);
  EXPECT_EQ(server.mainCount(), 4u) << "a forced refresh never reuses";
}

TEST_F(PointForecastServiceTest, JoinsTheRequestInFlightForTheSameKey) {
  // Keeps the first request open long enough for the second caller to find it.
  server.delay = std::chrono::milliseconds(300);
  auto first = std::make_shared<std::optional<PointForecast>>();
  auto second = std::make_shared<std::optional<PointForecast>>();
  const auto start = [](double lat, std::shared_ptr<std::optional<PointForecast>> out) -> QCoro::Task<> {
    out->emplace(co_await fetchPointForecast(lat, 8));
  };
  start(47.0, first);
  // 47.01 / 0.05 = 940.2, so this caller has the same key as 47.0 and waits for the open request
  // instead of sending four more.
  start(47.01, second);
  ASSERT_TRUE(testing::runLoopUntil([&] { return first->has_value() && second->has_value(); }));
  EXPECT_EQ(server.mainCount(), 1u);
  EXPECT_EQ(server.server.requests().size(), 4u);
  EXPECT_EQ((*first)->hours.size(), (*second)->hours.size());
  EXPECT_EQ((*second)->fetchedAt, (*first)->fetchedAt);
}

TEST_F(PointForecastServiceTest, JoinedCallersShareTheFailure) {
  server.delay = std::chrono::milliseconds(200);
  // Valid JSON with status 200 but no time list, so the failure arises in parsing and is reported
  // as badData.
  server.main = json(R"({"hourly":{}})");
  auto failures = std::make_shared<int>(0);
  const auto start = [](std::shared_ptr<int> count) -> QCoro::Task<> {
    try {
      co_await fetchPointForecast(47, 8);
    } catch (const FetchOutcomeError& error) {
      // Only badData is counted. If a joined caller got another outcome, the count would stay
      // below 2 and the wait would fail.
      if (error.outcome() == common::FetchOutcome::badData) ++*count;
    }
  };
  start(failures);
  start(failures);
  ASSERT_TRUE(testing::runLoopUntil([&] { return *failures == 2; }));
  EXPECT_EQ(server.mainCount(), 1u);
  server.main = json(kMainBody);
  fetch(47, 8);
  EXPECT_EQ(server.mainCount(), 2u) << "failures are not kept: the next call asks again";
}

TEST_F(PointForecastServiceTest, AReusedResultStaysWholeHoweverOftenItIsTaken) {
  const std::size_t hours = fetch().hours.size();
  ASSERT_GT(hours, 0u);
  // With another model selected, asking for the default fills the second slot. It holds the best
  // match for the same place as the first slot, and the two main requests counted below are one
  // for each.
  weatherModelChoice().setValue(std::string("ecmwf_ifs025"));
  const std::size_t otherHours = fetch(47, 8, true).hours.size();
  weatherModelChoice().setValue(std::nullopt);
  // Several takes in a row, because a store that gave its hours away instead of a copy would show
  // it only on the next take.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fetch().hours.size(), hours) << "reuse " << i;
  }
  EXPECT_EQ(server.mainCount(), 2u) << "every later answer came from the stores";
  weatherModelChoice().setValue(std::string("ecmwf_ifs025"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fetch(47, 8, true).hours.size(), otherHours) << "other-model reuse " << i;
  }
}

TEST_F(PointForecastServiceTest, DefaultModelWhileAnotherIsSelectedUsesItsOwnSlot) {
  weatherModelChoice().setValue(std::string("ecmwf_ifs025"));
  fetch(47, 8, true);
  EXPECT_EQ(server.spreadCount(), 1u) << "the best match asks for the spread";
  // The best match is asked for by leaving the models parameter out.
  EXPECT_EQ(server.server.requests()[0].query.find("models="), std::string::npos);
  fetch(47, 8, true);
  EXPECT_EQ(server.mainCount(), 1u) << "the other-model slot holds it";
  // Same place and time, but now the selected model is wanted. The slot filled above must not
  // answer for it.
  fetch(47, 8);
  EXPECT_EQ(server.mainCount(), 2u) << "the selected model's slot was not filled";
}

TEST_F(PointForecastServiceTest, QuotaAnswerBlocksUntilMidnightUtc) {
  // Thirty seconds before midnight UTC, so the end of the block can be tied to the date change and
  // not to a fixed waiting time.
  now = DateTime::utc(2024, 6, 1, 23, 59, 30);
  server.main = json(kQuotaBody, 429);
  const auto error = testing::failureOf<ForecastServiceError>(fetchPointForecast(47, 8));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), ForecastServiceError::Kind::quota);
  const ForecastRequestEntry* mainEntry = nullptr;
  for (const auto& e : forecastRequestLog().entries()) {
    if (e.endpoint == "forecast") mainEntry = &e;
  }
  ASSERT_NE(mainEntry, nullptr);
  EXPECT_EQ(mainEntry->detail, "quota limit");
  EXPECT_FALSE(mainEntry->ok);
  EXPECT_TRUE(isForecastQuotaBlocked());

  const std::size_t sent = server.server.requests().size();
  // Forced, so no stored result can answer and the block itself is met. The refused call adds 1 to
  // the blocked count, although it would have sent several requests.
  const auto blocked = testing::failureOf<ForecastServiceError>(fetchPointForecast(47, 8, false, true));
  ASSERT_TRUE(blocked);
  EXPECT_EQ(blocked->kind(), ForecastServiceError::Kind::quota);
  EXPECT_EQ(server.server.requests().size(), sent) << "nothing is sent while blocked";
  EXPECT_EQ(forecastRequestLog().blockedCount(), 1);
  // Archive fetches fall under the same block and add to the same count.
  EXPECT_TRUE(testing::failureOf<ForecastServiceError>(
      fetchArchiveForecast(DateTime::local(2024, 5, 1), DateTime::local(2024, 5, 8), 47, 8)));
  EXPECT_EQ(forecastRequestLog().blockedCount(), 2);

  // Exactly 00:00 UTC counts as open.
  now = DateTime::utc(2024, 6, 2);
  server.main = json(kMainBody);
  fetch(47, 8, false, true);
  EXPECT_GT(server.server.requests().size(), sent) << "open again at 00:00 UTC";
}

TEST_F(PointForecastServiceTest, FailedMainRequestFallsBackToTheCachedBodyMarkedCached) {
  fetch();
  const DateTime storedAt = now;
  // Moves the clock so that the time of storing and the time of this fetch differ. The result has
  // to carry the former.
  now = now + base::Duration::hours(3);
  server.main = json(R"({"reason":"overloaded"})", 503);
  const PointForecast cached = fetch(47, 8, false, true);
  EXPECT_TRUE(cached.fromCache);
  ASSERT_TRUE(cached.fetchedAt);
  // Compared as milliseconds since the epoch, which leaves the time zone of the stamp out of it.
  EXPECT_EQ(cached.fetchedAt->millisecondsSinceEpoch(), storedAt.millisecondsSinceEpoch());
  EXPECT_EQ(cached.hours.size(), 2u);
  bool sawFailure = false;
  // The caller gets a forecast, but the log must still show the failed request behind it.
  for (const auto& e : forecastRequestLog().entries()) sawFailure |= e.endpoint == "forecast" && e.detail == "HTTP 503";
  EXPECT_TRUE(sawFailure);

  // A quota answer blocks even when the cache answers for it.
  server.main = json(kQuotaBody, 200);
  EXPECT_TRUE(fetch(47, 8, false, true).fromCache);
  EXPECT_TRUE(isForecastQuotaBlocked());
}

TEST_F(PointForecastServiceTest, FailuresWithoutCacheKeepTheirReason) {
  struct Case {
    const char* name;
    Response main;
    common::FetchOutcome outcome;
    const char* detail;
  };
  // An error object yields badData and puts its reason in the log. A bare status, or HTML under
  // status 200, counts as a server failure. In the last case the log says HTTP 200 although the
  // caller gets badData, since the request itself went through and only the parser refused the
  // body.
  const std::vector<Case> cases{
      {"error object", json(R"({"error":true,"reason":"Parameter 'hourly' is Invalid"})", 400),
       common::FetchOutcome::badData, "error: Parameter 'hourly' is Invalid"},
      {"status", json(R"({"ok":false})", 500), common::FetchOutcome::server, "HTTP 500"},
      {"html", {.status = 200, .body = "<html>busy</html>"}, common::FetchOutcome::server, "HTTP 200"},
      {"not found", json("{}", 404), common::FetchOutcome::server, "HTTP 404"},
      {"parser rejects", json(R"({"hourly":{"time":["x"]}})"), common::FetchOutcome::badData, "HTTP 200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the entries of the previous case, which could otherwise satisfy the search below.
    resetForecastRequestsForTesting();
    server.main = c.main;
    const auto error = testing::failureOf<FetchOutcomeError>(fetchForecastBundle(std::nullopt, 10, 10));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->outcome(), c.outcome);
    bool found = false;
    for (const auto& e : forecastRequestLog().entries()) found |= e.endpoint == "forecast" && e.detail == c.detail;
    EXPECT_TRUE(found);
  }
}

TEST_F(PointForecastServiceTest, TimeOutIsLoggedAndFallsBackToTheCache) {
  EXPECT_EQ(kForecastRequestTimeout, std::chrono::milliseconds(20000));
  EXPECT_EQ(ForecastServiceSettings{}.requestTimeout, kForecastRequestTimeout);
  // The limit is far below the 3 s delay, so every endpoint runs into it, and the loop below can
  // expect a timeout in each entry.
  forecastServiceSettings().requestTimeout = std::chrono::milliseconds(300);
  server.delay = std::chrono::milliseconds(3000);
  const auto error = testing::failureOf<platform::HttpError>(fetchForecastBundle(std::nullopt, 10, 10));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), platform::HttpErrorKind::timeout);
  for (const auto& e : forecastRequestLog().entries()) {
    EXPECT_EQ(e.detail, "timeout");
    EXPECT_FALSE(e.ok);
  }

  server.delay = std::chrono::milliseconds(0);
  fetchForecastBundle(std::nullopt, 10, 10);
  // The task above is not awaited, so the log tells when all four bodies have arrived. Raising the
  // delay earlier could time out a side request that the last step needs from the cache.
  ASSERT_TRUE(testing::runLoopUntil([&] { return forecastRequestLog().okCount() == 4; }));
  server.delay = std::chrono::milliseconds(3000);
  const PointForecast cached = testing::runTask(fetchForecastBundle(std::nullopt, 10, 10));
  EXPECT_TRUE(cached.fromCache);
  EXPECT_EQ(cached.hours[0].cloudSpread, 60) << "the side answers came from the cache too";
}

TEST_F(PointForecastServiceTest, FailedSideRequestsLeaveTheirFieldsEmpty) {
  // Three kinds of failure: a status, a body that is not JSON under status 200, and an error
  // object. Each counts as failed in the log, and none of them fails the forecast.
  server.air = json("{}", 500);
  server.seeing = {.status = 200, .body = "not json"};
  server.spread = json(R"({"error":true,"reason":"bad models"})", 400);
  const PointForecast f = fetch();
  EXPECT_EQ(f.hours[1].usAqi, std::nullopt);
  EXPECT_EQ(f.hours[1].seeing, std::nullopt);
  EXPECT_TRUE(f.hours[0].modelClouds.empty());
  EXPECT_EQ(forecastRequestLog().failedCount(), 3);
}

TEST_F(PointForecastServiceTest, ArchiveLeavesTheCustomerHostsAfterTheirFirstFailure) {
  LocalHttpServer customer;
  customer.route("GET", "/v1/archive", json("{}", 500));
  // Only the archive path fails on this server, so the switch to the free hosts is caused by one
  // failing endpoint.
  customer.route("GET", "/v1/air-quality", json(kAirBody));
  ForecastHosts hosts = hostsAt(server.server.baseUrl());
  hosts.archiveCustomer = customer.baseUrl();
  hosts.airQualityCustomer = customer.baseUrl();
  forecastServiceSettings() = ForecastServiceSettings{.hosts = hosts, .weatherApiKey = "secret"};

  const PointForecast f = testing::runTask(
      fetchArchiveForecast(DateTime::local(2024, 5, 1, 15), DateTime::local(2024, 5, 9), 47, 8));
  EXPECT_TRUE(f.isArchive);
  EXPECT_EQ(customer.requestCount("/v1/archive"), 1u);
  ASSERT_EQ(server.server.requestCount("/v1/archive"), 1u);
  // The archive request may be the first or the last one recorded, so both ends of the list are
  // looked at.
  const RecordedRequest& free = server.server.requests().back().path == "/v1/archive"
                                    ? server.server.requests().back()
                                    : server.server.requests().front();
  EXPECT_NE(free.query.find("&start_date=2024-05-01&end_date=2024-05-09"), std::string::npos);
  // The key belongs to the customer hosts and must not travel to the free ones.
  for (const RecordedRequest& r : server.server.requests()) EXPECT_EQ(r.query.find("apikey"), std::string::npos);

  // Other dates, so the earlier result cannot answer. The unchanged customer count shows that the
  // failure is remembered beyond the call that met it.
  testing::runTask(fetchArchiveForecast(DateTime::local(2024, 4, 1), DateTime::local(2024, 4, 9), 47, 8));
  EXPECT_EQ(customer.requestCount("/v1/archive"), 1u) << "straight to the free hosts";
  EXPECT_EQ(server.server.requestCount("/v1/archive"), 2u);
}

TEST_F(PointForecastServiceTest, ArchiveWithoutKeyAsksTheFreeHostsOnce) {
  server.archive = json("{}", 500);
  EXPECT_TRUE(testing::failureOf<FetchOutcomeError>(
      fetchArchiveForecast(DateTime::local(2024, 5, 1), DateTime::local(2024, 5, 9), 47, 8)));
  // Without a key there is no second set of hosts to turn to, so a failure is final after one
  // request.
  EXPECT_EQ(server.server.requestCount("/v1/archive"), 1u);
}

TEST_F(PointForecastServiceTest, CorruptCacheFileCountsAsNone) {
  const std::string url = server.server.url("/v1/forecast?x=1");
  const auto folder = common::cardCacheDirectory(kForecastCacheKind);
  ASSERT_TRUE(folder);
  // Four ways to miss the entry format: no JSON at all, a time given as text, a body given as an
  // object instead of text, and a body text that holds an array instead of an object.
  for (const std::string& text : {std::string("not json"), std::string(R"({"t":"1","b":"{}"})"),
                                  std::string(R"({"t":1,"b":{}})"), std::string(R"({"t":1,"b":"[1]"})")}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read back.
    std::ofstream(*folder / common::cardCacheFileName(url)) << text;
    EXPECT_EQ(readCachedForecast(url), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace orvane::weather
