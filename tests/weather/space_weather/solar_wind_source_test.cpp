/*
 * Checks how a solar wind fetch makes one record from two requests, a product for the chosen
 * window and a real-time feed that is the same for every window. Servers that answer, fail or are
 * gone show which request decides the values, the outcome, the cache flag and the saved time.
 * Successful answers are stored under the server's address, so the order of fetches matters: a
 * test that wants stored copies must first fetch with good routes or write the entries itself. The
 * last two tests cover the state kept outside the fetches, the window and the probe's name.
 */
#include "weather/space_weather/solar_wind_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/net/card_cache_keys.h"
#include "common/net/card_response_cache.h"
#include "space_weather_test_server.h"
#include "support/task_runner.h"
#include "weather/space_weather/active_probe.h"
#include "weather/space_weather/core/solar_wind_fixtures.h"
#include "weather/space_weather/core/solar_wind_window.h"
#include "weather/space_weather/solar_wind_window_state.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::FetchOutcome;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

const Duration kDay = Duration::days(1);

std::vector<double> valuesOf(const std::vector<TimedValue>& series) {
  std::vector<double> values;
  for (const TimedValue& sample : series) values.push_back(sample.value);
  return values;
}

// Starts a server for each test; it is optional so that a test can replace it for a new address or
// stop it.
class SolarWindSourceTest : public ::testing::Test {
 protected:
  SolarWindSourceTest() { server_.emplace(); }
  // Calling it again replaces both answers at the same addresses, so entries stored by earlier
  // fetches stay valid for the next one.
  void servePlasma(Response product, Response realtime) {
    server_->route(plasmaProductPath(kDay), std::move(product));
    server_->route(kRealtimePlasmaPath, std::move(realtime));
  }
  std::optional<testing::SpaceWeatherTestServer> server_;
};

TEST_F(SolarWindSourceTest, ObservedPlasmaMergesTheProductAndTheRealtimeFeed) {
  servePlasma({.body = fixtures::kPlasmaProduct}, {.body = fixtures::kRealtimePlasma});
  const auto result = runTask(fetchSolarWindPlasma(kDay));
  // The text after << is evaluated only when the check fails, so error() is not called on a good
  // result.
  ASSERT_TRUE(result.ok()) << result.error().text();
  EXPECT_FALSE(result->fromCache);
  EXPECT_TRUE(result->fetchedAt);
  EXPECT_EQ(result->value.source, "DSCOVR");
  // 12:00 and 12:03 from the product; at 12:01 the real-time 410 replaces 402.
  EXPECT_EQ(valuesOf(result->value.speed), (std::vector<double>{401.0, 410.0, 412.5, 405.0}));
  EXPECT_EQ(valuesOf(result->value.density), (std::vector<double>{4.8, 4.9, 5.5, 5.0}));
}

TEST_F(SolarWindSourceTest, OneFailedRequestIsDroppedAndBothFailedGiveTheRealtimeOutcome) {
  // When both fail, the real-time outcome wins: a product with 500 and a feed with 404 give
  // notFound. A product without its density column is dropped whole, so its speed of 1 does not
  // show up beside 410 and 412.5.
  const struct {
    const char* name;
    Response product;
    Response realtime;
    std::optional<FetchOutcome> outcome;
    std::vector<double> speed;
  } cases[] = {
      {"product lacks density", {.body = R"([["time_tag","speed","temperature"],["2024-03-01 12:00:00","1","2"]])"},
       {.body = fixtures::kRealtimePlasma}, std::nullopt, {410.0, 412.5}},
      {"real-time feed is no list", {.body = fixtures::kPlasmaProduct}, {.body = R"({"rows": []})"}, std::nullopt,
       {401.0, 402.0, 405.0}},
      {"both fail", {.status = 500}, {.status = 404}, FetchOutcome::notFound, {}},
      {"both unreadable", {.body = "not json"}, {.status = 503}, FetchOutcome::server, {}},
  };
  for (const auto& c : cases) {
    server_.emplace();  // addresses of its own: no entry of an earlier case stands in
    // Both answers are copied from the const case and then moved into the routes.
    servePlasma(c.product, c.realtime);
    const auto result = runTask(fetchSolarWindPlasma(kDay));
    if (c.outcome) {
      ASSERT_FALSE(result.ok()) << c.name;
      EXPECT_EQ(result.error().outcome(), *c.outcome) << c.name;
      continue;
    }
    ASSERT_TRUE(result.ok()) << c.name << ": " << result.error().text();
    EXPECT_FALSE(result->fromCache) << c.name;
    EXPECT_EQ(valuesOf(result->value.speed), c.speed) << c.name;
  }
}

TEST_F(SolarWindSourceTest, TheCacheFlagFollowsTheRealtimeRequestThenTheProduct) {
  servePlasma({.body = fixtures::kPlasmaProduct}, {.body = fixtures::kRealtimePlasma});
  // Fills the cache with both answers. The server and its address stay the same below, so a
  // failing request can find its entry.
  const auto fresh = runTask(fetchSolarWindPlasma(kDay));
  ASSERT_TRUE(fresh.ok() && fresh->fetchedAt);
  // A 503 lets the stored entry answer, while a 404 counts as missing although an entry exists. If
  // the real-time request has an answer, its flag is the result's flag; only without one does the
  // product's flag count. So a cached product beside a fresh feed still gives false.
  const struct {
    const char* name;
    int productStatus;
    int realtimeStatus;
    bool fromCache;
  } cases[] = {
      {"real time from the cache", 200, 503, true},
      {"real time fresh, product from the cache", 503, 200, false},
      {"real time missing, product from the cache", 503, 404, true},
      {"real time missing, product fresh", 200, 404, false},
  };
  for (const auto& c : cases) {
    servePlasma({.status = c.productStatus, .body = c.productStatus == 200 ? fixtures::kPlasmaProduct : ""},
                {.status = c.realtimeStatus, .body = c.realtimeStatus == 200 ? fixtures::kRealtimePlasma : ""});
    const auto result = runTask(fetchSolarWindPlasma(kDay));
    ASSERT_TRUE(result.ok()) << c.name;
    EXPECT_EQ(result->fromCache, c.fromCache) << c.name;
  }
}

TEST_F(SolarWindSourceTest, BothFromTheCacheTakeTheRealtimeEntrysTime) {
  // Two different times, so the result shows which entry its time was taken from.
  const DateTime productTime = DateTime::local(2024, 3, 1, 10, 0);
  const DateTime realtimeTime = DateTime::local(2024, 3, 1, 11, 30);
  const auto folder = common::cardCacheDirectory("space_weather");
  ASSERT_TRUE(folder);
  // The file name is made from the full address, port included, so the entries match only requests
  // to this server. A failed ASSERT leaves the lambda only.
  const auto store = [&](const std::string& path, const std::string& body, const DateTime& time) {
    ASSERT_TRUE(common::writeCardCacheEntry(*folder / common::cardCacheFileName(server_->url(path)), {time, body}));
  };
  store(plasmaProductPath(kDay), fixtures::kPlasmaProduct, productTime);
  store(kRealtimePlasmaPath, fixtures::kRealtimePlasma, realtimeTime);
  // Both statuses let a stored entry stand in, so the whole result comes from the files written
  // above.
  servePlasma({.status = 503}, {.status = 500});
  const auto result = runTask(fetchSolarWindPlasma(kDay));
  ASSERT_TRUE(result.ok() && result->fetchedAt);
  EXPECT_TRUE(result->fromCache);
  // Compared as instants, which does not depend on the time zone a value is held in.
  EXPECT_EQ(result->fetchedAt->millisecondsSinceEpoch(), realtimeTime.millisecondsSinceEpoch());
  EXPECT_EQ(valuesOf(result->value.speed), (std::vector<double>{401.0, 410.0, 412.5, 405.0}));
}

TEST_F(SolarWindSourceTest, AStoppedServerLeavesTheLastGoodAnswerWithItsAge) {
  server_->route(magProductPath(kDay), Response{.body = fixtures::kMagProduct});
  server_->route(kRealtimeMagPath, Response{.body = fixtures::kRealtimeMag});
  server_->route(kPropagatedSolarWindPath, Response{.body = fixtures::kPropagated});
  // These live fetches store the entries that have to answer once the server is gone.
  const auto live = runTask(fetchSolarWindMag(kDay));
  const auto livePropagated = runTask(fetchPropagatedSolarWind(kDay));
  ASSERT_TRUE(live.ok() && live->fetchedAt && livePropagated.ok());
  server_.reset();  // the address stays set; nothing answers there now

  const auto saved = runTask(fetchSolarWindMag(kDay));
  ASSERT_TRUE(saved.ok());
  EXPECT_TRUE(saved->fromCache);
  // The saved record must equal the live one completely, the probe's name included, so the stored
  // bodies are read and merged just as fresh ones are.
  EXPECT_EQ(saved->value, live->value);
  ASSERT_TRUE(saved->fetchedAt);
  // The stored entry's time, kept to the millisecond, is the age shown.
  EXPECT_EQ(saved->fetchedAt->millisecondsSinceEpoch(), live->fetchedAt->millisecondsSinceEpoch());
  EXPECT_EQ(saved->value.source, "DSCOVR");

  const auto savedPropagated = runTask(fetchPropagatedSolarWind(kDay));
  ASSERT_TRUE(savedPropagated.ok());
  EXPECT_TRUE(savedPropagated->fromCache);
  EXPECT_EQ(savedPropagated->value, livePropagated->value);

  // No entry holds the 7-day product, but the real-time feed is the same for
  // every window: its stored copy carries the result alone.
  const auto otherWindow = runTask(fetchSolarWindMag(Duration::days(7)));
  ASSERT_TRUE(otherWindow.ok());
  EXPECT_TRUE(otherWindow->fromCache);
  EXPECT_EQ(valuesOf(otherWindow->value.bz), (std::vector<double>{-3.2, -4.0}));
}

TEST_F(SolarWindSourceTest, TheWindowChoosesTheProductAndTheBudget) {
  std::string week = "[[\"time_tag\",\"bz_gsm\",\"bt\",\"lon_gsm\",\"lat_gsm\"]";
  // One row a minute for seven days: 7 * 24 * 60 = 10080. The first 19 characters of the time are
  // date and time to the second, without fraction or zone.
  for (int m = 0; m < 10080; ++m) {
    const DateTime time = DateTime::fromMillisecondsSinceEpoch(1709251200000LL + m * 60000LL, true);
    week += ",[\"" + time.toString().substr(0, 19) + "\",\"-1\",\"5\",\"90\",\"10\"]";
  }
  week += "]";
  server_->route(magProductPath(Duration::days(7)), Response{.body = week});
  // With the feed missing, the record comes from the product alone: the count below is the thinned
  // product's, and there is no probe name.
  server_->route(kRealtimeMagPath, Response{.status = 404});
  const auto result = runTask(fetchSolarWindMag(Duration::days(7)));
  ASSERT_TRUE(result.ok());
  // The path is written out instead of taken from magProductPath, so the mapping from window to
  // product is checked too.
  EXPECT_EQ(server_->requestCount("/products/solar-wind/mag-7-day.json"), 1u);
  // 10080 / 4000 rounds up to a step of 3. Rows 0, 3 and so on to 10077 make 3360 samples; the
  // newest row, 10079, is not among them and is added, which gives 3361.
  EXPECT_EQ(result->value.bz.size(), 3361u) << "10080 minutes thinned to 4000 by 3, plus the newest";
  EXPECT_FALSE(result->value.source);

  server_->route(kPropagatedSolarWindPath, Response{.body = fixtures::kPropagated});
  EXPECT_TRUE(runTask(fetchPropagatedSolarWind(Duration::hours(2))).ok());
  EXPECT_EQ(server_->requestCount(kPropagatedSolarWindPath), 1u) << "one path for every window";
}

TEST(SolarWindState, TheWindowStartsAtOneDayAndTellsItsListeners) {
  EXPECT_EQ(solarWindWindow().value(), Duration::days(1));
  int notified = 0;
  const auto listening = solarWindWindow().addListener([&] { ++notified; });
  setSolarWindWindow(Duration::days(7));
  setSolarWindWindow(Duration::days(7));
  EXPECT_EQ(solarWindWindow().value(), Duration::days(7));
  EXPECT_EQ(notified, 1) << "an unchanged window tells no one";
  // The window outlives the test, so it is set back to the start value that the first check relies
  // on.
  setSolarWindWindow(Duration::days(1));
}

TEST(SolarWindState, TheActiveProbeIsRememberedAndStored) {
  forgetActiveProbeForTesting();
  EXPECT_FALSE(loadActiveProbe()) << "nothing stored yet";
  common::storeCardCache(kActiveProbeCacheKey, "   ", "space_weather");
  EXPECT_FALSE(loadActiveProbe()) << "a stored name of spaces is none";

  // A name of spaces is ignored; it does not erase a remembered one.
  storeActiveProbe("  ");
  EXPECT_FALSE(loadActiveProbe()) << "an empty name changes nothing";
  storeActiveProbe(" ACE ");
  EXPECT_EQ(loadActiveProbe(), "ACE");
  forgetActiveProbeForTesting();  // as a new process: the stored copy answers
  EXPECT_EQ(loadActiveProbe(), "ACE");
  // The stored text is the trimmed name, so the next process reads ACE without the blanks.
  EXPECT_EQ(common::peekCardCache(kActiveProbeCacheKey, "space_weather")->body, "ACE");
  storeActiveProbe("DSCOVR");
  EXPECT_EQ(loadActiveProbe(), "DSCOVR");
}

}  // namespace
}  // namespace orvane::weather
