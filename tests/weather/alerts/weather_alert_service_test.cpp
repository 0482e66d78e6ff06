/*
 * Runs a weather alert service over HTTP against a local server and checks the request it sends,
 * the order and text of the alerts it returns, how long a list stays fresh, and what is left after
 * a failure. SetUp stores the server's address in the preferences, and the service reads the time
 * from the fixture's now_. Tests change the answer by routing the same path again and change a
 * list's age by assigning now_, so no test sleeps through the two-minute limit. fetch() is for
 * calls expected to succeed and failureText() for calls expected to fail; both run the task to its
 * end first.
 */
#include "weather/alerts/weather_alert_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/alerts/core/weather_alert_error.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using orvane::testing::failureOf;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

constexpr const char* kPath = "/alerts/active";

// Binary mode keeps the stored bytes as they are, which matters where a test compares non-ASCII
// text. A file that can't be opened gives an empty string and no error here, so a wrong
// ORVANE_ALERT_FIXTURES shows up later, in the assertions on the alerts.
std::string fixture(const std::string& name) {
  std::ifstream file(std::string(ORVANE_ALERT_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The default type names no charset, so tests that pass just a body also exercise the service's
// default decoding.
LocalHttpServer::Response geoJson(std::string body, std::string contentType = "application/geo+json") {
  return {.headers = {{"Content-Type", std::move(contentType)}}, .body = std::move(body)};
}

// A service whose clock the test moves, against a local NWS stand-in.
class WeatherAlertServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<LocalHttpServer>();
    // The stored base ends in a slash and kPath starts with one, so the tests also cover how the
    // service joins the two.
    platform::Preferences::instance().setString(kNwsApiBaseUrlKey, server_->baseUrl() + "/");
    server_->route("GET", kPath, geoJson(fixture("active_alerts.json")));
  }

  // The defaults give repeated calls the same point. Within two minutes of a success a second
  // fetch() is answered from the cache, so a test that needs a new request must move now_ or the
  // point.
  std::vector<WeatherAlert> fetch(double latitude = 40.7128, double longitude = -74.006) {
    return runTask(service_.fetchActiveAlerts(latitude, longitude));
  }
  // An empty string stands for no WeatherAlertError, so a fetch that succeeds by surprise fails
  // the comparison with the expected text.
  std::string failureText(double latitude = 40.7128, double longitude = -74.006) {
    const auto error = failureOf<WeatherAlertError>(service_.fetchActiveAlerts(latitude, longitude));
    return error ? error->what() : "";
  }

  std::unique_ptr<LocalHttpServer> server_;
  // Declared before service_, so it is already set when the service is constructed with the clock
  // that reads it.
  DateTime now_ = DateTime::utc(2026, 7, 4, 12);
  // Built together with the fixture, before SetUp stores the server's address. The tests therefore
  // need the service to look up the base URL when it fetches, not when it is constructed.
  WeatherAlertService service_{[this] { return now_; }};
};

TEST_F(WeatherAlertServiceTest, AsksForThePointAndReturnsItsAlertsMostSevereFirst) {
  const auto alerts = fetch();
  ASSERT_EQ(server_->requests().size(), 1u);
  const auto& request = server_->requests().front();
  // Coordinates are sent with four decimals: -74.006 goes out as -74.0060.
  EXPECT_EQ(request.query, "point=40.7128,-74.0060&status=actual");
  EXPECT_EQ(request.header("Accept"), "application/geo+json");
  const std::string agent = request.header("User-Agent").value_or("");
  EXPECT_TRUE(agent.starts_with("OrvanePro/1.5 (") && agent.ends_with(")")) << agent;

  ASSERT_EQ(alerts.size(), 6u);
  EXPECT_EQ(alerts.front().event, "Tornado Warning");
  EXPECT_EQ(alerts.back().event, "Heat Advisory");
  // A GeoJSON answer without a charset is UTF-8.
  EXPECT_EQ(alerts[3].description, "Dangerous rip currents; surf 4–6 ft, water 68°F.");
  EXPECT_EQ(service_.cachedAlerts(), alerts);
  EXPECT_EQ(service_.lastSuccessAt(), now_);
}

// The limit is inclusive: at 120 s the list is fresh, one microsecond later it is not. Points are
// compared by their exact values, not by the query text: 40.71281 would also print as 40.7128 with
// four decimals, yet it counts as another point.
TEST_F(WeatherAlertServiceTest, AListStaysFreshForTwoMinutesForExactlyItsPoint) {
  EXPECT_FALSE(service_.isAlertCacheFresh(40.7128, -74.006));
  const auto first = fetch();
  const DateTime fetchedAt = now_;
  struct Case {
    Duration age;
    double latitude;
    double longitude;
    bool fresh;
  };
  const Case cases[] = {
      {Duration(), 40.7128, -74.006, true},
      {Duration::seconds(120), 40.7128, -74.006, true},
      {Duration::seconds(120) + Duration::microseconds(1), 40.7128, -74.006, false},
      {Duration::seconds(10), 40.71281, -74.006, false},
      {Duration::seconds(10), 40.7128, -74.0061, false},
      {Duration::seconds(10), 40.7128, 74.006, false},
      // A clock set back before the success does not keep the list fresh.
      {Duration::seconds(-1), 40.7128, -74.006, false},
  };
  // The loop asks about freshness without fetching, so the list's age is counted from fetchedAt
  // throughout and the order of the cases doesn't matter.
  for (const auto& c : cases) {
    now_ = fetchedAt + c.age;
    EXPECT_EQ(service_.isAlertCacheFresh(c.latitude, c.longitude), c.fresh) << c.age.inMicroseconds();
  }

  // At the very limit the call is served from the cache and the request count stays at 1. The
  // neighbouring point then costs a second request.
  now_ = fetchedAt + Duration::seconds(120);
  EXPECT_EQ(fetch(), first);
  EXPECT_EQ(server_->requests().size(), 1u);
  fetch(40.71281, -74.006);
  EXPECT_EQ(server_->requests().size(), 2u);
}

// The cache has to tell an empty list from no list. The second call sends no request, and
// cachedAlerts() holds an empty vector instead of being unset.
TEST_F(WeatherAlertServiceTest, AnEmptyAnswerIsCachedLikeAnyOther) {
  server_->route("GET", kPath, geoJson(fixture("no_features.json")));
  EXPECT_TRUE(fetch().empty());
  EXPECT_TRUE(fetch().empty());
  EXPECT_EQ(server_->requests().size(), 1u);
  EXPECT_EQ(service_.cachedAlerts(), std::vector<WeatherAlert>{});
}

TEST_F(WeatherAlertServiceTest, StatusesOtherThan200Fail) {
  server_->route("GET", kPath, LocalHttpServer::Response{.status = 404, .body = R"({"title":"Not Found"})"});
  EXPECT_TRUE(failureOf<WeatherAlertsNotCovered>(service_.fetchActiveAlerts(64.2, -21.9)));
  // Failures are not cached, so each pass reaches the server although now_ stands still. 404 has
  // an error type of its own; the statuses here share one text that ends in the number.
  for (const int status : {201, 204, 304, 400, 403, 429, 500, 503}) {
    server_->route("GET", kPath, LocalHttpServer::Response{.status = status});
    EXPECT_EQ(failureText(), "NWS returned " + std::to_string(status)) << status;
  }
  EXPECT_FALSE(service_.cachedAlerts());
}

TEST_F(WeatherAlertServiceTest, TheBodyIsReadInTheCharsetItsContentTypeGives) {
  struct Case {
    std::string contentType;
    std::string body;  // bytes
    std::string event;
  };
  const std::string utf8 = "Wind Advisory 5°";
  // The degree sign is the single byte B0 in Latin-1 and the two bytes C2 B0 in UTF-8; the
  // expected events are UTF-8 throughout.
  const std::string latin1 = "Wind Advisory 5\xB0";
  // An unknown charset name and a bare text/plain are both read as Latin-1. In the case that reads
  // UTF-8 as Latin-1, C2 becomes C3 82 and B0 becomes C2 B0, which gives the four bytes expected
  // there.
  const Case cases[] = {
      {"application/geo+json", utf8, utf8},
      {"application/json", utf8, utf8},
      {"application/json; charset=iso-8859-1", latin1, utf8},
      {"text/plain", latin1, utf8},
      // UTF-8 bytes read as Latin-1, as that media type asks.
      {"text/plain", utf8, "Wind Advisory 5\xC3\x82\xC2\xB0"},
      {"application/json; charset=no-such-set", latin1, utf8},
  };
  for (const auto& c : cases) {
    // Five minutes is past the freshness limit. Without this step the later cases would get the
    // first case's list from the cache, as the point stays the same.
    now_ = now_ + Duration::minutes(5);
    server_->route("GET", kPath,
                   geoJson(R"({"features":[{"properties":{"event":")" + c.body + R"("}}]})", c.contentType));
    const auto alerts = fetch();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front().event, c.event) << c.contentType;
  }
}

TEST_F(WeatherAlertServiceTest, UnreadableAnswersFailAndKeepTheLastGoodList) {
  const auto good = fetch();
  const DateTime fetchedAt = now_;
  // An empty array is well-formed JSON but gets the same text as HTML. A field of the wrong type
  // is reported with the index of its feature, the field's name and the type found.
  const struct {
    const char* body;
    const char* message;
  } cases[] = {
      {"<html>busy</html>", "Invalid JSON from NWS"},
      {R"([])", "Invalid JSON from NWS"},
      {R"({"features":[{"properties":{"headline":3}}]})", R"(NWS alerts, feature 0: "headline" is number, not a text)"},
  };
  for (const auto& c : cases) {
    now_ = now_ + Duration::minutes(5);
    server_->route("GET", kPath, geoJson(c.body));
    EXPECT_EQ(failureText(), c.message);
  }
  EXPECT_EQ(service_.cachedAlerts(), good);
  EXPECT_EQ(service_.lastSuccessAt(), fetchedAt);
}

TEST_F(WeatherAlertServiceTest, WhenTheServiceIsGoneTheLastGoodListKeepsItsAge) {
  const auto good = fetch();
  const DateTime fetchedAt = now_;
  server_.reset();
  // Makes the list stale, so that the next fetch has to try the network and can't be answered from
  // the cache.
  now_ = now_ + Duration::minutes(30);
  EXPECT_TRUE(failureText().starts_with("Network error: ")) << failureText();
  EXPECT_EQ(service_.cachedAlerts(), good);
  EXPECT_EQ(service_.lastSuccessAt(), fetchedAt);
  EXPECT_EQ(now_.difference(*service_.lastSuccessAt()), Duration::minutes(30));

  platform::Preferences::instance().setString(kNwsApiBaseUrlKey,
                                              "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  EXPECT_TRUE(failureText().starts_with("Network error: "));
}

TEST_F(WeatherAlertServiceTest, OfOverlappingFetchesTheLaterToCompleteWins) {
  // The first point's answer comes late; the second point's at once.
  server_->route("GET", kPath, [](const orvane::testing::RecordedRequest& request) {
    // Latitude 10 appears in the query as 10.0000, which is how the handler tells the two points
    // apart.
    const bool slow = request.query.starts_with("point=10.0000");
    const std::string event = slow ? "Slow Advisory" : "Quick Advisory";
    return LocalHttpServer::Response{.headers = {{"Content-Type", "application/geo+json"}},
                                     .body = R"({"features":[{"properties":{"event":")" + event + R"("}}]})",
                                     .delay = std::chrono::milliseconds(slow ? 100 : 0)};
  });
  // Kept without waiting for it. The 100 ms delay lets the second point's fetch finish first,
  // although this one was started earlier.
  auto slow = service_.fetchActiveAlerts(10, 20);
  EXPECT_EQ(runTask(service_.fetchActiveAlerts(30, 40)).front().event, "Quick Advisory");
  EXPECT_EQ(runTask(std::move(slow)).front().event, "Slow Advisory");
  // The cache holds one list for one point. The slow answer replaces the quick one on completion,
  // and with that the second point stops being fresh.
  EXPECT_EQ(service_.cachedAlerts()->front().event, "Slow Advisory");
  EXPECT_TRUE(service_.isAlertCacheFresh(10, 20));
  EXPECT_FALSE(service_.isAlertCacheFresh(30, 40));
}

TEST_F(WeatherAlertServiceTest, AFetchMayOutliveItsService) {
  server_->route("GET", kPath,
                 LocalHttpServer::Response{.headers = {{"Content-Type", "application/geo+json"}},
                                           .body = fixture("active_alerts.json"),
                                           .delay = std::chrono::milliseconds(50)});
  // A service of its own, since service_ lives as long as the fixture. The clock captures the
  // fixture and not the service, so it stays valid after the reset.
  auto service = std::make_unique<WeatherAlertService>([this] { return now_; });
  auto task = service->fetchActiveAlerts(40.7128, -74.006);
  // The 50 ms delay keeps the answer from arriving before this line, so the task must finish
  // without touching the destroyed service.
  service.reset();
  EXPECT_EQ(runTask(std::move(task)).size(), 6u);
}

}  // namespace
}  // namespace orvane::weather
