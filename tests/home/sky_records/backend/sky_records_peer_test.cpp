/*
 * Checks how station element rows and aurora grids are looked up by time, against a running
 * backend peer. Tests store rows over HTTP, read them back for the times the backend gave them,
 * and ask the app's fetch functions about moments placed around those times. The refresh test
 * follows the loaded grid, its revision and its loading flag, which are shared by the process and
 * are therefore cleared before and after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "home/sky_records/station_element_records.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/night_sky/aurora_records.h"

namespace orvane::home {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using weather::AuroraGrid;
using weather::auroraGridLoading;
using weather::auroraGridRevision;
using weather::fetchAuroraGridAt;
using weather::forgetAuroraStateForTesting;
using weather::kSpaceWeatherHostKey;
using weather::loadedAuroraGrid;
using weather::loadedAuroraTimeKey;
using weather::queryAuroraRecord;
using weather::refreshAuroraGrid;

// The station element and aurora records against the backend peer; rows are
// stored behind the app's back with the master key, as the deployment's jobs
// store them.
class SkyRecordsPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    forgetAuroraStateForTesting();
  }
  void TearDown() override { forgetAuroraStateForTesting(); }

  // Stores a row and answers it as the backend reads it back.
  json store(const std::string& className, json row) {
    const platform::HttpHeaders headers = {{"X-Parse-Application-Id", peer().applicationId()},
                                           {"X-Parse-Master-Key", peer().masterKey()},
                                           {"Content-Type", "application/json"}};
    const std::string classUrl = peer().baseUrl() + "/classes/" + className;
    const platform::HttpResponse created = runTask(platform::HttpClient{}.post(classUrl, row.dump(), headers));
    // ASSERT_EQ cannot be used in a function that returns a value. If the row was not created, the
    // missing objectId makes at() throw on the next line.
    EXPECT_EQ(created.status, 201) << created.body;
    const std::string id = json::parse(created.body).at("objectId");
    // The second request fetches the whole row, including the createdAt and updatedAt that the
    // tests measure from.
    const platform::HttpResponse read = runTask(platform::HttpClient{}.get(classUrl + "/" + id, headers));
    return json::parse(read.body);
  }
  // Refers to a file by name alone. No content is uploaded, as the tests look only at the URLs
  // that come back.
  static json file(const std::string& name) { return {{"__type", "File"}, {"name", name}}; }
  static base::DateTime timeOf(const json& row, const char* field) {
    return base::DateTime::parse(row.at(field).get<std::string>());
  }
};

TEST_F(SkyRecordsPeerTest, TheStationElementRowOfATimeIsAtMostAWeekOld) {
  const json stored = store("TLE", {{"active", file("active_tle.txt")}, {"issOem", file("iss.oem")}});
  const base::DateTime created = timeOf(stored, "createdAt");
  const base::Duration week = base::Duration::days(7);

  // The limit is inclusive: a row exactly seven days old is still found, and one second later it
  // no longer is.
  const auto row = runTask(fetchStationElementRowAt(created + week));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->objectId, stored.at("objectId").get<std::string>());
  EXPECT_NE(row->activeUrl.find("active_tle.txt"), std::string::npos) << row->activeUrl;
  ASSERT_TRUE(row->issOemUrl);
  EXPECT_NE(row->issOemUrl->find("iss.oem"), std::string::npos);
  // The stored row had no cssOem, so that URL stays unset without making the row unusable.
  EXPECT_FALSE(row->cssOemUrl);
  EXPECT_EQ(row->createdAt, created);

  EXPECT_FALSE(runTask(fetchStationElementRowAt(created + week + base::Duration::seconds(1))));
  EXPECT_FALSE(runTask(fetchStationElementRowAt(created - base::Duration::seconds(1)))) << "nothing before it";

  // A newer row without its element file stands for nothing.
  store("TLE", {{"issOem", file("iss2.oem")}, {"cssOem", file("css2.oem")}});
  // The first row is still less than a week old at this time, yet nothing is returned: the newest
  // row decides, with no step back to an older one.
  EXPECT_FALSE(runTask(fetchStationElementRowAt(base::DateTime::now() + base::Duration::hours(1))));
}

TEST_F(SkyRecordsPeerTest, TheArchiveAnswersTheNearestRecordBeforeElseAfter) {
  const json first = store("Aurora", {{"json", {{"coordinates", json::array({json::array({1, 2, 3})})}}}});
  // The second entry has two numbers instead of three. The grid expected below, {{4, 5, 6}}, shows
  // that such an entry is left out.
  const json second =
      store("Aurora", {{"json", {{"coordinates", json::array({json::array({4, 5, 6}), json::array({7, 8})})}}}});
  const base::DateTime firstTime = timeOf(first, "updatedAt");
  const base::DateTime secondTime = timeOf(second, "updatedAt");
  // The backend sets these times, so their order is confirmed first. With equal times the lookups
  // below could not tell the records apart.
  ASSERT_TRUE(firstTime < secondTime);

  EXPECT_EQ(runTask(fetchAuroraGridAt(firstTime - base::Duration::hours(3))), (AuroraGrid{{1, 2, 3}}))
      << "no record before: the first one after";
  EXPECT_EQ(runTask(fetchAuroraGridAt(firstTime)), (AuroraGrid{{1, 2, 3}}));
  EXPECT_EQ(runTask(fetchAuroraGridAt(secondTime + base::Duration::days(2))), (AuroraGrid{{4, 5, 6}}))
      << "the newest record before";
  // The false asks for the nearest record after the time instead of before it.
  const auto after = runTask(queryAuroraRecord(secondTime + base::Duration::seconds(1), false));
  EXPECT_FALSE(after) << "nothing after the newest";
}

TEST_F(SkyRecordsPeerTest, RefreshesLoadOncePerHalfHourAndKeepTheGridOnFailure) {
  store("Aurora", {{"json", {{"coordinates", json::array({json::array({9, 9, 9})})}}}});
  const std::int64_t slot = 30LL * 60 * 1'000'000;
  const std::int64_t future = (base::DateTime::now() + base::Duration::hours(3)).microsecondsSinceEpoch();
  // Integer division drops the remainder, so 14:47 becomes 14:30. Minutes 1 and 29 then share a
  // half hour whatever the clock says when the test runs, and the start still lies more than two
  // hours after the stored row.
  const base::DateTime bucketStart = base::DateTime::fromMicrosecondsSinceEpoch(future / slot * slot, true);
  const int revision = auroraGridRevision().value();

  runTask(refreshAuroraGrid(bucketStart + base::Duration::minutes(1)));
  ASSERT_TRUE(loadedAuroraGrid());
  EXPECT_EQ(*loadedAuroraGrid(), (AuroraGrid{{9, 9, 9}}));
  EXPECT_EQ(auroraGridRevision().value(), revision + 1);
  runTask(refreshAuroraGrid(bucketStart + base::Duration::minutes(29)));
  EXPECT_EQ(auroraGridRevision().value(), revision + 1) << "same half hour: not loaded again";

  // While a load runs, another refresh is ignored.
  auto overlapping = [&]() -> QCoro::Task<> {
    // A QCoro task starts running when it is called, so the first refresh has already set the
    // loading flag before the second is made.
    QCoro::Task<> running = refreshAuroraGrid(bucketStart + base::Duration::hours(1));
    EXPECT_TRUE(auroraGridLoading());
    co_await refreshAuroraGrid(bucketStart + base::Duration::hours(2));
    co_await std::move(running);
  };
  runTask(overlapping());
  // Two refreshes for two different half hours raise the revision by one only, because the second
  // came while the first was loading.
  EXPECT_EQ(auroraGridRevision().value(), revision + 2);

  // The live feed failing keeps the archived grid.
  orvane::testing::LocalHttpServer spaceWeather;
  spaceWeather.route("GET", "/json/ovation_aurora_latest.json", {.status = 503});
  // The host preference sends the live feed to the local server and has to be set before the
  // refresh. The request count then proves that the feed was really asked and answered 503.
  platform::Preferences::instance().setString(kSpaceWeatherHostKey, spaceWeather.baseUrl());
  const std::string archivedKey = loadedAuroraTimeKey();
  runTask(refreshAuroraGrid(base::DateTime::now()));
  EXPECT_EQ(spaceWeather.requestCount("/json/ovation_aurora_latest.json"), 1u);
  EXPECT_EQ(*loadedAuroraGrid(), (AuroraGrid{{9, 9, 9}}));
  EXPECT_EQ(loadedAuroraTimeKey(), archivedKey);
  EXPECT_FALSE(auroraGridLoading());
}

}  // namespace
}  // namespace orvane::home
