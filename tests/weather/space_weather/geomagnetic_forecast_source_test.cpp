/*
 * Runs the fetch functions of three NOAA forecast products against a local server and checks what
 * each result carries: the value, whether it came from the card cache, and when it was fetched.
 * Tests first serve a good answer, which is stored, then stop the server or route a broken text,
 * and expect the stored product with its old time. Where nothing good was stored before, the fetch
 * has to end in an error with a matching FetchOutcome.
 */
#include "weather/space_weather/geomagnetic_forecast_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/net/card_cache_test_support.h"
#include "space_weather_test_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "weather/space_weather/core/geomagnetic_forecast_fixtures.h"
#include "weather/space_weather/kp_forecast_source.h"

namespace orvane::weather {
namespace {

using common::FetchOutcome;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

// The entries are out of time order and one has a null kp. The reader gives two points, 00:00 with
// 2.67 first and then 06:00 with 4.33; the null entry yields none.
constexpr const char* kKpListBody = R"([
  {"time_tag": "2024-01-15 06:00:00", "kp": 4.33, "observed": "predicted"},
  {"time_tag": "2024-01-15 00:00:00", "kp": 2.67, "observed": "observed"},
  {"time_tag": "2024-01-15 03:00:00", "kp": null, "observed": "estimated"}
])";

class GeomagneticForecastSourceTest : public ::testing::Test {
 protected:
  // The last good answers stay in the card cache when the server stops.
  void stopServer() { server_.reset(); }

  // The optional lets a test destroy the server halfway through; in_place creates it along with
  // the fixture.
  std::optional<testing::SpaceWeatherTestServer> server_{std::in_place};
};

TEST_F(GeomagneticForecastSourceTest, TheThreeProductsAreReadAndShownFromTheCacheWhenTheServiceStops) {
  server_->route(kGeomagneticForecastPath, Response{.body = fixtures::kGeomagneticForecast});
  server_->route(kKpOutlook27DayPath, Response{.body = fixtures::kKpOutlook27Day});
  server_->route(kKpForecastPath, Response{.body = kKpListBody});

  const auto forecast = runTask(fetchGeomagneticForecast());
  ASSERT_TRUE(forecast.ok()) << forecast.error().text();
  EXPECT_EQ(forecast->value.active, (std::array<int, 3>{15, 10, 5}));
  EXPECT_EQ(forecast->value.issuedAt, base::DateTime::utc(2024, 1, 15, 22, 5));
  // This answer came from the server. The same flag turns true below once the server is gone.
  EXPECT_FALSE(forecast->fromCache);
  const auto outlook = runTask(fetchKpOutlook27Day());
  ASSERT_TRUE(outlook.ok());
  EXPECT_EQ(outlook->value.size(), 3u);
  const auto kp = runTask(fetchKpForecast());
  ASSERT_TRUE(kp.ok());
  ASSERT_EQ(kp->value.size(), 2u);
  // The point's last field is true here because the entry is marked "observed".
  EXPECT_EQ(kp->value.front(), (KpPoint{base::DateTime::utc(2024, 1, 15), 2.67, true}));

  stopServer();
  const auto cachedForecast = runTask(fetchGeomagneticForecast());
  ASSERT_TRUE(cachedForecast.ok());
  EXPECT_TRUE(cachedForecast->fromCache);
  // The cache keeps the product's text, so an equal value means that the stored text was read
  // again with the same result.
  EXPECT_EQ(cachedForecast->value, forecast->value);
  ASSERT_TRUE(cachedForecast->fetchedAt);
  // The times are compared in milliseconds since the epoch, so a finer difference would not count.
  EXPECT_EQ(cachedForecast->fetchedAt->millisecondsSinceEpoch(), forecast->fetchedAt->millisecondsSinceEpoch())
      << "the age of the last good answer";
  const auto cachedOutlook = runTask(fetchKpOutlook27Day());
  ASSERT_TRUE(cachedOutlook.ok());
  EXPECT_TRUE(cachedOutlook->fromCache);
  EXPECT_EQ(cachedOutlook->value, outlook->value);
  const auto cachedKp = runTask(fetchKpForecast());
  ASSERT_TRUE(cachedKp.ok());
  EXPECT_TRUE(cachedKp->fromCache);
  EXPECT_EQ(cachedKp->value, kp->value);
}

// Serves `good` at `path`, then each text its reader cannot read: `fetch`
// must give the stored product with its age, and the entry stay as it was.
template <typename Fetch>
void expectTheStoredProductStandsIn(testing::SpaceWeatherTestServer& server, const char* path,
                                    const std::string& good, Fetch fetch) {
  // The product's address is also the key under which the cache stores its answer.
  const std::string url = swpcProductUrl(path);
  // The first broken text is the beginning of the good one, cut at 200 characters: a partly
  // readable product has to be refused whole, not returned with what was found.
  for (const std::string& broken :
       {good.substr(0, 200), std::string("<html><body>Bad gateway</body></html>"), std::string()}) {
    SCOPED_TRACE(std::string(path) + ": " + broken);
    // Every round begins with a good answer from the server. This also shows that these fetches
    // ask the server even when a recent answer is stored.
    server.route(path, Response{.body = good});
    const auto fresh = fetch();
    ASSERT_TRUE(fresh.ok());
    ASSERT_FALSE(fresh->fromCache);
    // The entry is taken before the broken text is served, so it is the state that must survive.
    const auto kept = orvane::testing::storedCardEntry("space_weather", url);
    ASSERT_TRUE(kept);

    server.route(path, Response{.body = broken});
    const auto stored = fetch();
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored->value, fresh->value);
    EXPECT_TRUE(stored->fromCache);
    ASSERT_TRUE(stored->fetchedAt);
    // The result carries the age of the stored answer, not the time of the failed attempt, so a
    // caller can tell how old the product is.
    EXPECT_EQ(stored->fetchedAt->millisecondsSinceEpoch(), kept->fetchedAt.millisecondsSinceEpoch());
    const auto after = orvane::testing::storedCardEntry("space_weather", url);
    ASSERT_TRUE(after);
    // What is stored is the served text itself, character for character, and the broken answer has
    // not replaced it.
    EXPECT_EQ(after->body, good);
    EXPECT_EQ(after->fetchedAt, kept->fetchedAt);
  }
}

TEST_F(GeomagneticForecastSourceTest, AnUnreadableTextGivesTheStoredProductWithItsAge) {
  expectTheStoredProductStandsIn(*server_, kGeomagneticForecastPath, fixtures::kGeomagneticForecast,
                                 [] { return runTask(fetchGeomagneticForecast()); });
  expectTheStoredProductStandsIn(*server_, kKpOutlook27DayPath, fixtures::kKpOutlook27Day,
                                 [] { return runTask(fetchKpOutlook27Day()); });
}

TEST_F(GeomagneticForecastSourceTest, FailuresEndInTheirOutcomeWithoutAValue) {
  // A 404 has an outcome of its own, while 503 and 403 share one. The last two cases answer
  // without an error status but with text the readers refuse: nothing at all, and activity lines
  // without the rest of the product.
  const struct {
    Response response;
    FetchOutcome outcome;
  } cases[] = {
      {Response{.status = 404, .body = "gone"}, FetchOutcome::notFound},
      {Response{.status = 503, .body = "busy"}, FetchOutcome::server},
      {Response{.status = 403, .body = "no"}, FetchOutcome::server},
      {Response{.body = ""}, FetchOutcome::badData},
      {Response{.body = "Active 1/2/3\nModerate storm 1/2/3\nStrong-Extreme storm 1/2/3\n"}, FetchOutcome::badData},
  };
  for (const auto& c : cases) {
    // Nothing good is served in this test, so no stored product can stand in and the error itself
    // comes out.
    testing::SpaceWeatherTestServer server;
    server.route(kGeomagneticForecastPath, c.response);
    server.route(kKpOutlook27DayPath, c.response);
    const auto forecast = runTask(fetchGeomagneticForecast());
    ASSERT_FALSE(forecast.ok()) << c.response.status << " " << c.response.body;
    EXPECT_EQ(forecast.error().outcome(), c.outcome) << c.response.status << " " << c.response.body;
    const auto outlook = runTask(fetchKpOutlook27Day());
    ASSERT_FALSE(outlook.ok()) << c.response.body;
    EXPECT_EQ(outlook.error().outcome(), c.outcome) << c.response.body;
  }
  const orvane::testing::LogCapture log;
  // Nothing listens on this port, so the connection fails before there is any HTTP status.
  const std::string nobody =
      "http://127.0.0.1:" + std::to_string(orvane::testing::LocalHttpServer::unusedPort()) + "/text/x.txt";
  // The reader accepts any text, so the failure can come only from the connection.
  const auto text = runTask(fetchSpaceWeatherText("test text", nobody, [](const std::string&) { return true; }));
  ASSERT_FALSE(text.ok());
  EXPECT_EQ(text.error().outcome(), FetchOutcome::unreachable);
  EXPECT_FALSE(log.contains("sunFetchJson")) << "a text fetch logs nothing";
}

TEST_F(GeomagneticForecastSourceTest, AKpListThatIsNoListOfObjectsIsBadDataAndLogged) {
  // Here kp is a string, not a number. That spoils the whole list, unlike the null kp in the list
  // above, which costs just its own entry.
  server_->route(kKpForecastPath, Response{.body = R"([{"time_tag": "2024-01-15 00:00:00", "kp": "3"}])"});
  const orvane::testing::LogCapture log;
  const auto kp = runTask(fetchKpForecast());
  ASSERT_FALSE(kp.ok());
  EXPECT_EQ(kp.error().outcome(), FetchOutcome::badData);
  EXPECT_TRUE(log.contains("sunFetchJson parse failed (")) << ::testing::PrintToString(log.lines());
}

}  // namespace
}  // namespace orvane::weather
