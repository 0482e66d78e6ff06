/*
 * Reads tides from the marine model through a local server, first with a good answer and then with
 * an unreadable one. The steps depend on each other: the first call leaves the forecast that the
 * second falls back on, and the request count runs on through all three calls.
 */
#include "weather/tides/marine_model_tides.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "source_answers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using Response = LocalHttpServer::Response;
using tidetest::outcomeOf;

TEST(MarineModelTides, AsksTheNearestSeaCellAndReadsIt) {
  LocalHttpServer server;
  // The address is stored with a slash at its end, yet the route is "/v1/marine": joining the two
  // must not double the slash.
  platform::Preferences::instance().setString(kOpenMeteoMarineBaseUrlKey, server.baseUrl() + "/");
  server.route("GET", "/v1/marine", Response{.body = R"({"latitude": 53.25, "longitude": -9.125,
      "utc_offset_seconds": 3600, "hourly": {"time": ["2025-03-01T00:00", "2025-03-01T01:00", "2025-03-01T02:00"],
      "sea_level_height_msl": [0.2, 1.1, 0.4]}})"});
  const auto result = runTask(fetchMarineModelTides(53.27, -9.0489));
  ASSERT_TRUE(result.ok());
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].query,
            "latitude=53.2700&longitude=-9.0489&hourly=sea_level_height_msl,wave_height,swell_wave_height,"
            "swell_wave_direction,swell_wave_period&past_days=1&forecast_days=16&timezone=auto&cell_selection=sea");
  EXPECT_DOUBLE_EQ(result->value.longitude, -9.125);
  ASSERT_EQ(result->value.extremes.size(), 1u);
  // The answer's times are local and 3600 seconds ahead of UTC, so the peak of 1.1 at 01:00 is
  // 00:00 UTC. It is the only height with a neighbour on both sides, hence one extreme.
  EXPECT_EQ(result->value.extremes[0].time, base::DateTime::utc(2025, 3, 1, 0));

  // The network is asked every time. An unreadable answer leaves the cell's
  // last forecast, marked as saved; a cell without one gets bad data.
  server.route("GET", "/v1/marine", Response{.body = R"({"reason": "no sea here"})"});
  const auto saved = runTask(fetchMarineModelTides(53.27, -9.0489));
  ASSERT_TRUE(saved.ok());
  EXPECT_TRUE(saved->fromCache);
  EXPECT_DOUBLE_EQ(saved->value.longitude, -9.125);
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(outcomeOf(runTask(fetchMarineModelTides(54.1, -9.5))), common::net::FetchOutcome::badData);
  EXPECT_EQ(server.requests().size(), 3u);
}

}  // namespace
}  // namespace orvane::weather
