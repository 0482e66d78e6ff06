/*
 * Tests the cloud sea forecast fetch end to end against a local HTTP server: the query it sends,
 * the hours it reads, when the stored answer serves and what each failure gives. The fixture
 * points the base URL preference at that server, whose handler answers from the status and body
 * members and records each query, so a test steers the next fetch by changing those members first.
 * With nothing stored, a failure comes out as an exception; with a stored answer it comes out as
 * that answer marked fromCache. Tests that expect exceptions therefore depend on starting with no
 * stored entry.
 */
#include "planning/summits/cloud_sea_forecast_fetch.h"

#include <QUuid>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/net/card_cache_test_support.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// Two consecutive hours, with the two values of every hourly list matched to the times by
// position. The times carry no offset, so the zone has to come from the summit.
std::string hoursAnswer() {
  return nlohmann::json{{"elevation", 200},
                        {"hourly",
                         {{"time", {"2025-06-21T05:00", "2025-06-21T06:00"}},
                          {"temperature_2m", {6, 7}},
                          {"dew_point_2m", {5, 5}},
                          {"relative_humidity_2m", {95, 90}},
                          {"cloud_cover_low", {20, 20}},
                          {"cloud_cover_mid", {0, 0}},
                          {"cloud_cover_high", {0, 10}},
                          {"wind_speed_10m", {4, 6}},
                          {"precipitation", {0, 0}}}}}
      .dump();
}

class CloudSeaForecastFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh address each test: no cache entry of another test answers.
    prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // Preferences is one shared instance, so TearDown has to remove this key again or later tests
    // would keep asking this server.
    platform::Preferences::instance().setString(kCloudSeaForecastBaseUrlKey, server.url(prefix));
    // The handler reads status and body at each request and not at set-up, which lets one test
    // play several answers in a row. Any status but 200 goes out with an empty body.
    server.route("GET", prefix + "/v1/forecast", [this](const orvane::testing::RecordedRequest& request) {
      queries.push_back(request.query);
      return LocalHttpServer::Response{.status = status, .body = status == 200 ? body : std::string()};
    });
  }
  void TearDown() override { platform::Preferences::instance().remove(kCloudSeaForecastBaseUrlKey); }

  CloudSeaSummit summit() const {
    CloudSeaSummit record;
    record.nameEn = "Huangshan";
    record.latitude = 35.36;
    record.longitude = 118.1667;
    record.viewElevationM = 1800;
    return record;
  }

  LocalHttpServer server;
  std::string prefix;
  std::string body = hoursAnswer();
  int status = 200;
  std::vector<std::string> queries;
};

TEST_F(CloudSeaForecastFetchTest, AsksForSevenDaysOfHoursAtTheSummitAndScoresThem) {
  // The false argument allows a stored answer, but a new address has none, so exactly one request
  // goes out.
  const CloudSeaForecastFetch fetched = runTask(fetchCloudSeaForecast(summit(), false));
  ASSERT_EQ(queries.size(), 1u);
  // Coordinates are written with four decimals, so 35.36 becomes 35.3600. The whole query is
  // compared, which also fixes the order of the parameters.
  EXPECT_EQ(queries[0],
            "latitude=35.3600&longitude=118.1667&hourly=temperature_2m,dew_point_2m,relative_humidity_2m,"
            "cloud_cover_low,cloud_cover_mid,cloud_cover_high,wind_speed_10m,precipitation&timezone=Asia/Shanghai"
            "&forecast_days=7");
  EXPECT_FALSE(fetched.fromCache);
  EXPECT_TRUE(fetched.fetchedAt);
  ASSERT_EQ(fetched.forecast.hours.size(), 2u);
  const CloudSeaHour& first = fetched.forecast.hours[0];
  EXPECT_EQ(first.zoneName, "Asia/Shanghai");
  // The day changes in the conversion: 05:00 on 21 June minus eight hours is 21:00 UTC on 20 June.
  EXPECT_EQ(first.zonedTime, base::ZonedDateTime::utc(2025, 6, 20, 21, 0)) << "05:00 at UTC+8";
  EXPECT_GT(first.marginM, 0);

  // Within half an hour the stored answer serves; forced, the service is asked.
  runTask(fetchCloudSeaForecast(summit(), false));
  // Still one query, so the second call was served from the store.
  EXPECT_EQ(queries.size(), 1u);
  runTask(fetchCloudSeaForecast(summit(), true));
  EXPECT_EQ(queries.size(), 2u);
  // A failing service: the stored answer stands in.
  status = 503;
  // Even a forced fetch falls back to the stored answer when the request fails, and only fromCache
  // tells the caller.
  EXPECT_TRUE(runTask(fetchCloudSeaForecast(summit(), true)).fromCache);
}

TEST_F(CloudSeaForecastFetchTest, FailuresSayWhy) {
  // Runs a forced fetch and gives back the exception's text. The "no failure" text makes a fetch
  // that wrongly succeeds fail the comparison with a readable message.
  const auto failure = [&]() -> std::string {
    try {
      runTask(fetchCloudSeaForecast(summit(), true));
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no failure";
  };
  // None of the four answers may leave a stored entry behind, or the next step would get that
  // entry in place of its exception.
  status = 404;
  EXPECT_EQ(failure(), "not found");
  status = 400;
  EXPECT_EQ(failure(), "cloud sea forecast failed");
  status = 200;
  body = "<html>";
  EXPECT_EQ(failure(), "cloud sea forecast: the answer is no JSON");
  // Valid JSON with an empty time list counts as a failure too, with its own message, and not as a
  // forecast of zero hours.
  body = R"({"hourly": {"time": []}})";
  EXPECT_EQ(failure(), "no cloud sea samples");
}

// An answer that does not read never replaces the stored one: the card gets
// the stored forecast with its age, and the entry stays as it was.
TEST_F(CloudSeaForecastFetchTest, AnUnreadableAnswerGivesTheStoredForecastWithItsAge) {
  const std::string good = body;
  // The entry is looked up by this URL, so it must be built for the same summit and zone as the
  // fetch uses.
  const std::string url = cloudSeaForecastUrl(summit(), summitTimeZoneName(summit()));
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 20)},
      {"an error page served with 200", "<html><body>Service unavailable</body></html>"},
      {"an empty body", ""},
      {"no hours", R"({"hourly": {"time": []}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round first stores a good answer again, so that no case leans on what the one before it
    // left behind.
    body = good;
    const CloudSeaForecastFetch fresh = runTask(fetchCloudSeaForecast(summit(), true));
    ASSERT_FALSE(fresh.fromCache);
    ASSERT_TRUE(fresh.fetchedAt);
    const auto kept = orvane::testing::storedCardEntry(kCloudSeaCacheKind, url);
    ASSERT_TRUE(kept);

    body = c.body;
    const CloudSeaForecastFetch stored = runTask(fetchCloudSeaForecast(summit(), true));
    EXPECT_TRUE(stored.fromCache);
    ASSERT_TRUE(stored.fetchedAt);
    // The age shown must be that of the kept answer. A new time here would pass old hours off as
    // just fetched.
    EXPECT_EQ(stored.fetchedAt->millisecondsSinceEpoch(), kept->fetchedAt.millisecondsSinceEpoch());
    EXPECT_EQ(stored.forecast.hours.size(), 2u);
    const auto after = orvane::testing::storedCardEntry(kCloudSeaCacheKind, url);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->body, good);
    EXPECT_EQ(after->fetchedAt, kept->fetchedAt);
  }
}

TEST_F(CloudSeaForecastFetchTest, ZonesByName) {
  EXPECT_EQ(summitTimeZoneName(summit()), "Asia/Shanghai");
  // An unknown name gives an empty result, so the zone is checked before it is dereferenced.
  ASSERT_TRUE(cloudSeaZone("Europe/Zurich"));
  EXPECT_EQ(cloudSeaZone("Europe/Zurich")->name(), "Europe/Zurich");
  EXPECT_FALSE(cloudSeaZone("Mars/Olympus")) << "an unknown name reads in UTC";
}

}  // namespace
}  // namespace orvane::planning
