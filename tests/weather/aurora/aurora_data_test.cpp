#include "weather/aurora/aurora_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/net/network_log.h"
#include "common/settings/theme_state.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/aurora/core/aurora_verdict.h"
#include "weather/aurora/core/ovation_grid_writer.h"
#include "weather/space_weather/space_weather_test_server.h"

namespace orvane::weather {
namespace {

using common::FetchOutcome;
using nlohmann::json;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

// The OVATION products and the K-index list served from the local server
// under a root of their own.
class AuroraDataTest : public ::testing::Test {
 protected:
  testing::SpaceWeatherTestServer noaa;
};

TEST_F(AuroraDataTest, TheFrameListOfEachHemisphere) {
  const json north = json::array({{{"url", "/images/n2.jpg"}, {"time_tag", "2026-12-16T03:10:00Z"}},
                                  {{"url", "/images/n1.jpg"}, {"time_tag", "2026-12-16T03:00:00Z"}}});
  const json south = json::array({{{"url", "https://cdn.test/s.jpg"}, {"time_tag", "2026-12-16T03:00:00Z"}}});
  noaa.route(kAuroraNorthFramesPath, Response{.body = north.dump()});
  noaa.route(kAuroraSouthFramesPath, Response{.body = south.dump()});

  const common::FetchResult<std::vector<AuroraFrame>> frames = runTask(fetchAuroraFrames(true));
  ASSERT_TRUE(frames.value) << frames.outcome.value_or(FetchOutcome::unknown);
  ASSERT_EQ(frames.value->size(), 2u);
  EXPECT_EQ(frames.value->at(0).imageUrl, noaa.url("/images/n1.jpg")) << "the service root goes in front";
  EXPECT_FALSE(frames.fromCache);
  EXPECT_TRUE(frames.fetchedAt);
  const auto southern = runTask(fetchAuroraFrames(false));
  ASSERT_TRUE(southern.value);
  EXPECT_EQ(southern.value->at(0).imageUrl, "https://cdn.test/s.jpg");
  EXPECT_FALSE(common::networkLog().networkLogEntriesFor(std::set<std::string>{"aurora"}).empty())
      << "the requests are logged under the kind \"aurora\"";
}

TEST_F(AuroraDataTest, TheLatestFullGridAtThePlace) {
  const json grid = testing::fullOvationGrid([](int lon, int lat) { return lon == 285 && lat == 45 ? 33 : lat >= 50 ? 8 : 0; });
  noaa.route(kAuroraLatestGridPath, Response{.body = grid.dump()});
  const auto reading = runTask(fetchAuroraPointForecast(45.2, -75.3));
  ASSERT_TRUE(reading.value) << reading.outcome.value_or(FetchOutcome::unknown);
  EXPECT_EQ(reading.value->chance, 33);
  EXPECT_EQ(reading.value->ovalEdgeLatitude, 45.0);
  EXPECT_EQ(reading.value->observedAt, base::DateTime::utc(2026, 12, 16, 3, 5));
  EXPECT_EQ(noaa.requestCount(kAuroraLatestGridPath), 1u);
}

TEST_F(AuroraDataTest, FailuresOfTheNoaaProducts) {
  struct Case {
    const char* name;
    orvane::testing::LocalHttpServer::Response response;
    FetchOutcome outcome;
  };
  const Case cases[] = {
      {"404", {.status = 404, .body = "gone"}, FetchOutcome::notFound},
      {"403", {.status = 403, .body = "no"}, FetchOutcome::server},
      {"not JSON", {.body = "<html>"}, FetchOutcome::badData},
      {"a grid without coordinates", {.body = R"({"Observation Time": "2026-12-16T03:05:00Z"})"}, FetchOutcome::badData},
  };
  for (const Case& c : cases) {
    testing::SpaceWeatherTestServer fresh;  // a root of its own: no cached body stands in
    fresh.route(kAuroraLatestGridPath, c.response);
    fresh.route(kAuroraNorthFramesPath, c.response);
    EXPECT_EQ(runTask(fetchAuroraPointForecast(60, 10)).outcome, c.outcome) << c.name;
    if (std::string(c.name) != "a grid without coordinates") {
      EXPECT_EQ(runTask(fetchAuroraFrames(true)).outcome, c.outcome) << c.name;
    }
  }
  testing::SpaceWeatherTestServer frames;
  frames.route(kAuroraNorthFramesPath, Response{.body = R"({"frames": []})"});
  EXPECT_EQ(runTask(fetchAuroraFrames(true)).outcome, FetchOutcome::badData) << "not a list";
}

TEST_F(AuroraDataTest, AFailedRequestFallsBackOnTheCachedBodyMarkedStale) {
  int calls = 0;
  const json grid = testing::fullOvationGrid([](int, int) { return 20; });
  const orvane::testing::LocalHttpServer::Handler firstThenBusy = [&](const orvane::testing::RecordedRequest&) {
    return ++calls == 1 ? Response{.body = grid.dump()} : Response{.status = 503, .body = "busy"};
  };
  noaa.route(kAuroraLatestGridPath, firstThenBusy);
  ASSERT_TRUE(runTask(fetchAuroraPointForecast(60, 10)).value);
  const auto stale = runTask(fetchAuroraPointForecast(60, 10));
  ASSERT_TRUE(stale.value);
  EXPECT_TRUE(stale.fromCache);
  EXPECT_EQ(stale.value->chance, 20);
}

TEST_F(AuroraDataTest, TheCurrentKp) {
  const json list = json::array({{{"time_tag", "2020-01-01 00:00:00"}, {"kp", 2.33}, {"observed", "observed"}},
                                 {{"time_tag", "2020-01-01 03:00:00"}, {"kp", 3.67}, {"observed", "observed"}},
                                 {{"time_tag", "2099-01-01 00:00:00"}, {"kp", 6.0}, {"observed", "observed"}}});
  noaa.route("/products/noaa-planetary-k-index-forecast.json", Response{.body = list.dump()});
  const auto kp = runTask(fetchCurrentKp());
  ASSERT_TRUE(kp.value);
  EXPECT_DOUBLE_EQ(*kp.value, 3.67) << "a row after now does not count";

  testing::SpaceWeatherTestServer empty;
  empty.route("/products/noaa-planetary-k-index-forecast.json", Response{.body = "[]"});
  EXPECT_EQ(runTask(fetchCurrentKp()).outcome, FetchOutcome::badData);
  testing::SpaceWeatherTestServer missing;
  missing.route("/products/noaa-planetary-k-index-forecast.json", Response{.status = 404, .body = ""});
  EXPECT_EQ(runTask(fetchCurrentKp()).outcome, FetchOutcome::notFound) << "the list's own outcome";
}

TEST(AuroraChance, VerdictTextAndColour) {
  const base::MessageLookup messages = [](std::string_view key) { return "<" + std::string(key) + ">"; };
  struct Row {
    int chance;
    const char* text;
    std::optional<std::uint32_t> argb;  // none: the palette's dimText
  };
  const Row rows[] = {{9, "<aurora_verdict_unlikely>", std::nullopt},
                      {10, "<aurora_verdict_possible>", 0xFF4DB6AC},
                      {59, "<aurora_verdict_likely>", 0xFF66BB6A},
                      {60, "<aurora_verdict_high>", 0xFF00E676}};
  for (const Row& row : rows) {
    EXPECT_EQ(auroraVerdictText(messages, row.chance), row.text);
    EXPECT_EQ(auroraChanceColour(row.chance).value, row.argb.value_or(common::currentPalette().dimText.value));
  }
}

}  // namespace
}  // namespace orvane::weather
