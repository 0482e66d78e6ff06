/*
 * Checks how tide station lists are loaded: which come built in, which are fetched, and what
 * becomes of the result. A fetched list is parsed and then kept for the run, so later calls need
 * no request; a failure is not kept, and a server error gets one more try before it is returned.
 * The tests route local answers by path, call loadTideStations and count the requests, which is
 * what tells a kept list from a new fetch. The match against the saved provider preference is
 * checked as well.
 */
#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "source_answers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "tide_test_server.h"
#include "weather/tides/tide_station_lists.h"

namespace orvane::weather {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::LogCapture;
using orvane::testing::RecordedRequest;
using orvane::testing::runTask;
using testing::jsonAnswer;
using testing::TideTestServer;
using tidetest::outcomeOf;

constexpr const char* kNoaaList = "/mdapi/prod/webapi/stations.json";
constexpr const char* kNoaaBody =
    R"({"stations": [{"id": "8443970", "name": "Boston", "state": "MA", "lat": 42.35, "lng": -71.05}]})";

// Lists are kept for the whole process, so they are dropped before and after each test; one left
// by another test would answer without a request and upset the counts.
class TideStationListsTest : public ::testing::Test {
 protected:
  void SetUp() override { resetTideStationListsForTesting(); }
  void TearDown() override { resetTideStationListsForTesting(); }
  TideTestServer server;
};

TEST_F(TideStationListsTest, BuiltInListsAnswerAtOnce) {
  for (TideProvider provider : {TideProvider::hko, TideProvider::kartverket, TideProvider::linz}) {
    const auto result = runTask(loadTideStations(provider));
    ASSERT_TRUE(result.ok()) << tideProviderName(provider);
    EXPECT_EQ(result->value.size(), builtInTideStations(provider).size());
    EXPECT_EQ(outcomeOf(result), std::nullopt);
    EXPECT_FALSE(result->fromCache);
  }
  // This count covers all paths, so a fetch at any address would show.
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(TideStationListsTest, ConcurrentCallersShareOneLoadAndTheListIsKept) {
  // The 50 ms delay keeps the first load open while the second call is made, so the single request
  // shows that the load was shared and not that the second caller found a kept list.
  server.route(kNoaaList, LocalHttpServer::Response{.headers = {{"Content-Type", "application/json"}},
                                                    .body = kNoaaBody, .delay = std::chrono::milliseconds(50)});
  auto first = loadTideStations(TideProvider::noaa);
  auto second = loadTideStations(TideProvider::noaa);
  const auto a = runTask(std::move(first));
  const auto b = runTask(std::move(second));
  EXPECT_EQ(server.requestCount(kNoaaList), 1u);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(a->value, b->value);
  EXPECT_EQ(a->value.front().id, "8443970");
  EXPECT_TRUE(a->fetchedAt.has_value());
  EXPECT_EQ(server.server().requests().front().query, "type=tidepredictions");

  // Kept for the run: no request, no fetched-at time, not from the cache.
  const auto kept = runTask(loadTideStations(TideProvider::noaa));
  EXPECT_EQ(server.requestCount(kNoaaList), 1u);
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(kept->value, a->value);
  EXPECT_FALSE(kept->fetchedAt.has_value());
  EXPECT_FALSE(kept->fromCache);
}

TEST_F(TideStationListsTest, AServerFailureIsRetriedOnce) {
  int calls = 0;
  // The route is a function so that the answer can change between tries: 503 first, the list from
  // then on.
  server.route(kNoaaList, [&calls](const RecordedRequest&) {
    return ++calls == 1 ? jsonAnswer("down", 503) : jsonAnswer(kNoaaBody);
  });
  LogCapture log;
  const auto result = runTask(loadTideStations(TideProvider::noaa));
  EXPECT_EQ(calls, 2);
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(log.contains("tide stations noaa: server — retrying once"));
  runTask(loadTideStations(TideProvider::noaa));
  // A list won by the second try is kept like one that came at once, so the count stays at two.
  EXPECT_EQ(calls, 2);
}

TEST_F(TideStationListsTest, FailuresAreNotKept) {
  const std::string dfoList = "/api/v1/stations";
  server.route(dfoList, jsonAnswer("down", 500));
  const auto failed = runTask(loadTideStations(TideProvider::dfo));
  EXPECT_EQ(outcomeOf(failed), FetchOutcome::server);
  EXPECT_FALSE(failed.ok());
  // One call made both requests: the first try and its repeat. After the second 500 the failure is
  // returned.
  EXPECT_EQ(server.requestCount(dfoList), 2u);
  // Asked again at the next call.
  server.route(dfoList, jsonAnswer(R"([{"id": "s1", "officialName": "Halifax", "province": "NS",
      "latitude": 44.67, "longitude": -63.58, "timeSeries": [{"code": "wlp"}]}])"));
  // Had the failure been kept, it would come back here in spite of the new route.
  const auto loaded = runTask(loadTideStations(TideProvider::dfo));
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded->value.front().region, "NS");
}

TEST_F(TideStationListsTest, NotFoundAndUnreadableListsAreNotRetried) {
  const std::string meteoGalicia = "/mgrss/predicion/mareas/jsonMareas.action";
  const std::string marineInstitute = "/erddap/tabledap/IMI-TidePrediction.json";
  server.route(meteoGalicia, jsonAnswer("{}", 404));
  // This is valid JSON of the wrong shape, with text where the table's rows should be, so it
  // counts as bad data and not as a server error.
  server.route(marineInstitute, jsonAnswer(R"({"table": "none"})"));
  EXPECT_EQ(outcomeOf(runTask(loadTideStations(TideProvider::meteogalicia))), FetchOutcome::notFound);
  // One request, where a server error would show two.
  EXPECT_EQ(server.requestCount(meteoGalicia), 1u);
  // Started after the first load, so the line looked for below cannot come from MeteoGalicia.
  LogCapture log;
  EXPECT_EQ(outcomeOf(runTask(loadTideStations(TideProvider::marineInstitute))), FetchOutcome::badData);
  EXPECT_EQ(server.requestCount(marineInstitute), 1u);
  EXPECT_TRUE(log.contains("Marine Institute station list"));
  EXPECT_EQ(server.server().requests().back().query, "stationID,longitude,latitude&distinct()");
}

TEST_F(TideStationListsTest, EachFetchedServiceAsksItsOwnList) {
  // GeoJSON puts the longitude first, so this station lies at 55.7 north, 12.6 east.
  server.route("/v2/oceanObs/collections/station/items", jsonAnswer(R"({"features": [{"geometry":
      {"coordinates": [12.6, 55.7]}, "properties": {"stationId": "30336", "name": "København", "country": "DNK"}}]})"));
  server.route("/mgrss/predicion/mareas/jsonMareas.action",
               jsonAnswer(R"({"mareas": [{"idPorto": "3", "nomePorto": "Vigo", "latitude": 42.2, "lonxitude": -8.7}]})"));
  // Five empty cells bring the row to ten, the fewest a station row may have. Coordinates are
  // degrees and minutes: 35 39 is 35 + 39 / 60 = 35.65.
  server.route("/kaiyou/db/tide/suisan/station.php",
               {.body = "<table><tr class=\"mtx\"><td>1</td><td>TK</td><td>Tokyo</td><td>35 39</td><td>139 46</td>"
                        "<td></td><td></td><td></td><td></td><td></td></tr></table>"});
  server.route("/api/v1/rest/datastore/F-A0021-001", jsonAnswer(R"({"records": {"TideForecasts": [{"Location":
      {"LocationId": "1000100", "LocationName": "Keelung", "Latitude": 25.15, "Longitude": 121.75}}]}})"));
  // Rows follow the order of the query's columns: the id, then the longitude, then the latitude.
  server.route("/erddap/tabledap/IMI-TidePrediction.json",
               jsonAnswer(R"({"table": {"rows": [["Galway_Port", -9.05, 53.27]]}})"));
  // The ampersand puts the encoding to the test: sent as it is, it would end the Authorization
  // value, so the query must carry %26 in its place.
  platform::Preferences::instance().setString(kCwaAccessKeyKey, "CWA-key&1");
  const std::pair<TideProvider, const char*> expected[] = {
      {TideProvider::dmi, "30336"},        {TideProvider::meteogalicia, "3"},
      {TideProvider::jma, "TK"},           {TideProvider::cwa, "1000100"},
      {TideProvider::marineInstitute, "Galway_Port"},
  };
  for (const auto& [provider, id] : expected) {
    const auto result = runTask(loadTideStations(provider));
    ASSERT_TRUE(result.ok()) << tideProviderName(provider);
    ASSERT_EQ(result->value.size(), 1u);
    EXPECT_EQ(result->value.front().id, id);
    EXPECT_EQ(result->value.front().provider, provider);
  }
  // Queries are compared only where a path matches; that the requests were made at all is shown by
  // the stations found above.
  for (const auto& request : server.server().requests()) {
    if (request.path.ends_with("/station/items")) {
      EXPECT_EQ(request.query, "status=Active&type=Tide-gauge-primary&limit=1000");
    }
    if (request.path.ends_with("F-A0021-001")) EXPECT_EQ(request.query, "Authorization=CWA-key%261");
  }
}

TEST_F(TideStationListsTest, UnreadableNationalListsAreNamedWithoutTheAccessKey) {
  platform::Preferences::instance().setString(kCwaAccessKeyKey, "secret-cwa-key-0123456789abc");
  // Here records is a list, where a good answer has an object holding the forecasts.
  server.route("/api/v1/rest/datastore/F-A0021-001", jsonAnswer(R"({"records": []})"));
  // A page without station rows is reported as bad data, not as an empty list.
  server.route("/kaiyou/db/tide/suisan/station.php", {.body = "<html>maintenance</html>"});
  LogCapture log;
  EXPECT_EQ(outcomeOf(runTask(loadTideStations(TideProvider::cwa))), FetchOutcome::badData);
  // The JSON fetch logs its parse failure with the address cut before the query.
  EXPECT_TRUE(log.contains(" parse failed (" + server.url("/api/v1/rest/datastore/F-A0021-001") + "): "));
  EXPECT_TRUE(log.contains("CWA station list"));
  // The key travels in the query, so neither it nor the parameter's name may reach the log.
  // Looking for only the start of the key also catches a shortened copy.
  EXPECT_FALSE(log.contains("secret-cwa-key"));
  EXPECT_FALSE(log.contains("Authorization"));
  EXPECT_EQ(outcomeOf(runTask(loadTideStations(TideProvider::jma))), FetchOutcome::badData);
  // The station page is HTML, so this failure is logged by the text fetch and not by the JSON one.
  EXPECT_TRUE(log.contains("tide text parse failed ("));
  EXPECT_TRUE(log.contains("JMA tide station page"));
}

TEST(SavedTideProvider, MatchesTheStoredMemberName) {
  platform::Preferences::instance().setString("tide_station_provider", "marineInstitute");
  // Going through all providers shows that the stored name matches exactly one of them.
  for (TideProvider provider : kTideProviders) {
    EXPECT_EQ(isSavedTideProvider(provider), provider == TideProvider::marineInstitute) << tideProviderName(provider);
  }
  platform::Preferences::instance().remove("tide_station_provider");
  // A missing preference must not be read as noaa.
  EXPECT_FALSE(isSavedTideProvider(TideProvider::noaa));
}

}  // namespace
}  // namespace orvane::weather
