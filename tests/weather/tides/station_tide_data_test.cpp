/*
 * Checks how a station is turned into requests to its provider's service, and how the highest and
 * lowest water over a year are found. The dispatch tests look at the path that was asked; the
 * range tests count requests to show that a range, once found, is kept and a failed one is not.
 * Kept ranges outlive a test, so their fixture clears them on both sides.
 */
#include <gtest/gtest.h>

#include "common/net/network_time.h"
#include "support/task_runner.h"
#include "tide_test_server.h"
#include "weather/tides/station_tide_data.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::net::FetchOutcome;
using orvane::testing::RecordedRequest;
using orvane::testing::runTask;
using testing::jsonAnswer;
using testing::TideTestServer;

// Name and position are the same for every provider; only the provider and the id decide where a
// request goes.
TideStation station(TideProvider provider, std::string id) {
  return TideStation{.id = std::move(id), .name = "Port", .latitude = 59.91, .longitude = 10.75, .provider = provider};
}

// Each provider's station goes to its own service; nothing is routed, so
// every service answers 404 and the failure comes back as the outcome.
TEST(StationTideDispatch, EachProviderAsksItsOwnService) {
  // The paths are matched as parts of the address, because some readers add to them: the JMA
  // reader puts a year and a file name after the folder, the LINZ reader a file name.
  const struct {
    TideProvider provider;
    const char* id;
    const char* path;
  } rows[] = {
      {TideProvider::noaa, "8443970", "/api/prod/datagetter"},
      {TideProvider::dfo, "s1", "/api/v1/stations/s1/data"},
      {TideProvider::hko, "QUB", "/weatherAPI/opendata/opendata.php"},
      {TideProvider::kartverket, "59.9100,10.7500", "/tideapi.php"},
      {TideProvider::dmi, "30336", "/v2/oceanObs/collections/tidewater/items"},
      {TideProvider::meteogalicia, "3", "/mgrss/predicion/mareas/jsonMareas.action"},
      {TideProvider::jma, "TK", "/kaiyou/data/db/tide/suisan/txt/"},
      {TideProvider::cwa, "1000100", "/api/v1/rest/datastore/F-A0021-001"},
      {TideProvider::marineInstitute, "Galway_Port", "/erddap/tabledap/IMI-TidePrediction.json"},
      {TideProvider::linz, "Auckland", "/tide-tables/maj-ports/csv/"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(tideProviderName(row.provider));
    // A new server for each row, so that the first recorded request belongs to this provider and
    // not to an earlier one.
    TideTestServer server;
    const auto result = runTask(fetchStationTides(station(row.provider, row.id), DateTime::utc(2024, 6, 1), 3));
    EXPECT_FALSE(result.ok());
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(server.server().requests().empty());
    const std::string& path = server.server().requests().front().path;
    EXPECT_NE(path.find(row.path), std::string::npos) << path;
  }
}

TEST(StationTideDispatch, NoaaStationsGetTheirTideData) {
  TideTestServer server;
  server.route("/api/prod/datagetter", jsonAnswer(R"({"predictions": [{"t": "2024-06-01 00:00", "v": "1.1"}]})"));
  const auto result = runTask(fetchStationTides(station(TideProvider::noaa, "8443970"), DateTime::utc(2024, 6, 1)));
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->value.series.size(), 1u);
  // The default span is 15 days after the start.
  const auto& requests = server.server().requests();
  // The begin date is the day before the start, 31 May, and the end is 1 June plus 15 days, 16
  // June. One request with these dates is enough: the one for the latest level carries none.
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const RecordedRequest& r) {
    return r.query.find("begin_date=20240531&end_date=20240616") != std::string::npos;
  }));
}

class StationHeightRangeTest : public ::testing::Test {
 protected:
  void SetUp() override { resetStationHeightRangesForTesting(); }
  void TearDown() override { resetStationHeightRangesForTesting(); }
  TideTestServer server;
};

TEST_F(StationHeightRangeTest, NoaaYearOfWatersIsKeptOnceFound) {
  int status = 500;
  // The status is captured by reference, so setting it to 200 further down repairs this same route
  // without a new one.
  server.route("/api/prod/datagetter", [&status](const RecordedRequest&) {
    return jsonAnswer(R"({"predictions": [{"t": "2024-06-01 03:00", "v": "1.9", "type": "H"},
        {"t": "2024-06-01 09:00", "v": "-0.3", "type": "L"}, {"t": "2024-06-01 15:00", "v": "2.2", "type": "H"}]})",
                      status);
  });
  const TideStation boston = station(TideProvider::noaa, "8443970");
  // A failed year gives no range and is asked again.
  EXPECT_EQ(runTask(stationHeightRange(boston)), std::nullopt);
  status = 200;
  const auto range = runTask(stationHeightRange(boston));
  // The higher of the two highs, 2.2 over 1.9, and the only low.
  EXPECT_EQ(range, (TideHeightRange{.highest = 2.2, .lowest = -0.3}));
  // The count is compared with itself later, so the test doesn't depend on how many requests a
  // year takes.
  const std::size_t asked = server.requestCount();
  EXPECT_EQ(runTask(stationHeightRange(boston)), range);
  EXPECT_EQ(server.requestCount(), asked);
  // The year runs 365 days from today, high and low waters only.
  const std::string& query = server.server().requests().back().query;
  const DateTime today = common::net::syncedNowUtc();
  EXPECT_TRUE(query.ends_with("interval=hilo")) << query;
  // Only the year of the end date is compared. The clock is read again after the fetch, and a
  // midnight in between would shift the day.
  EXPECT_NE(query.find("end_date=" + std::to_string((today + Duration::days(365)).year())), std::string::npos);
}

TEST_F(StationHeightRangeTest, OtherStationsUseTheirWatersOverAYear) {
  // Hourly heights around now; the reader finds the waters in them.
  const DateTime now = common::net::syncedNowUtc();
  // The next full hour: at 14:20 the heights run from 15:00 to 21:00, all still to come and so
  // inside a window that starts now.
  const DateTime hour = DateTime::utc(now.year(), now.month(), now.day(), now.hour()) + Duration::hours(1);
  nlohmann::json rows = nlohmann::json::array();
  // Turning points are 2.5, -0.4 and 3.1, each with a neighbour on both sides.
  const double heights[] = {1.0, 2.5, 1.0, -0.4, 0.8, 3.1, 0.2};
  for (int i = 0; i < 7; ++i) {
    // A string and a number in braces become a JSON array of two, time then height, which is the
    // row shape the reader expects.
    rows.push_back({(hour + Duration::hours(i)).toIso8601String(), heights[i]});
  }
  server.route("/erddap/tabledap/IMI-TidePrediction.json",
               jsonAnswer(nlohmann::json{{"table", {{"rows", rows}}}}.dump()));
  const auto range = runTask(stationHeightRange(station(TideProvider::marineInstitute, "Galway_Port")));
  // The waters (2.5, -0.4, 3.1), not the series' ends.
  EXPECT_EQ(range, (TideHeightRange{.highest = 3.1, .lowest = -0.4}));
  // Kept under the station's key: no second request.
  const std::size_t asked = server.requestCount();
  EXPECT_EQ(runTask(stationHeightRange(station(TideProvider::marineInstitute, "Galway_Port"))), range);
  EXPECT_EQ(server.requestCount(), asked);
}

}  // namespace
}  // namespace orvane::weather
