/*
 * Reads NOAA tides from a local server that answers by query, so that each of the three data
 * requests can be made to fail alone. The tests then check which parts of the data set survive:
 * hourly series, high and low waters, latest level and datums. Datums are kept between fetches, so
 * the fixture clears them around each test; otherwise one test's find would spare the next its
 * request.
 */
#include <gtest/gtest.h>

#include "source_answers.h"
#include "support/task_runner.h"
#include "tide_test_server.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/noaa_tides.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using common::net::FetchOutcome;
using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;
using orvane::testing::runTask;
using testing::jsonAnswer;
using testing::TideTestServer;
using tidetest::outcomeOf;

constexpr const char* kDatagetter = "/api/prod/datagetter";
// The path names one station, so the tests that need datums all use 8443970.
constexpr const char* kDatums = "/mdapi/prod/webapi/stations/8443970/datums.json";

constexpr const char* kHourly = R"({"predictions": [
    {"t": "2024-02-29 00:00", "v": "1.0"}, {"t": "2024-02-29 01:00", "v": "1.5"}, {"t": "2024-02-29 02:00", "v": "1.2"}]})";
constexpr const char* kHiLo = R"({"predictions": [
    {"t": "2024-02-29 01:12", "v": "1.6", "type": "H"}, {"t": "2024-02-29 07:30", "v": "0.1", "type": "L"}]})";
constexpr const char* kLatest = R"({"data": [{"t": "2024-03-01 00:24", "v": "0.87"}]})";
constexpr const char* kDatumsBody = R"({"datums": [{"name": "MHHW", "value": 3.0}, {"name": "MSL", "value": 1.6},
    {"name": "MLLW", "value": 0.1}, {"name": "GT", "value": 2.95}]})";

// Answers for the three data requests; a status other than 200 fails one.
struct NoaaAnswers {
  int hourly = 200;
  int hilo = 200;
  int latest = 200;
};

class NoaaTidesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetNoaaDatumsForTesting();
    // The data requests share one path and differ only in their query. The handler looks at the
    // statuses when a request arrives, not when the route is set, so a test may change them after
    // SetUp.
    server.route(kDatagetter, [this](const RecordedRequest& request) {
      const std::string& q = request.query;
      if (q.find("date=latest") != std::string::npos) return jsonAnswer(kLatest, answers.latest);
      if (q.ends_with("interval=hilo")) return jsonAnswer(kHiLo, answers.hilo);
      // Whatever is neither the latest level nor high and low waters counts as the hourly request.
      return jsonAnswer(kHourly, answers.hourly);
    });
    server.route(kDatums, jsonAnswer(kDatumsBody));
  }
  void TearDown() override { resetNoaaDatumsForTesting(); }

  std::vector<std::string> queries() const {
    std::vector<std::string> all;
    for (const auto& r : server.server().requests()) all.push_back(r.query);
    return all;
  }

  TideTestServer server;
  NoaaAnswers answers;
  // Half past midnight on the day after a leap day, so that stepping back a day has to land on 29
  // February.
  const DateTime from = DateTime::utc(2024, 3, 1, 0, 30);
};

TEST_F(NoaaTidesTest, SeriesWatersLatestLevelAndDatums) {
  const auto result = runTask(fetchNoaaTides("8443970", 15, from));
  ASSERT_TRUE(result.ok()) << result.error().text();
  const TideDataSet& data = result->value;
  ASSERT_EQ(data.series.size(), 3u);
  EXPECT_EQ(data.series[1], (TidePoint{DateTime::utc(2024, 2, 29, 1), 1.5}));
  ASSERT_EQ(data.extremes.size(), 2u);
  EXPECT_TRUE(data.extremes[0].isHigh);
  EXPECT_FALSE(data.extremes[1].isHigh);
  EXPECT_EQ(data.observedHeight, 0.87);
  EXPECT_EQ(data.observedAt, DateTime::utc(2024, 3, 1, 0, 24));
  EXPECT_EQ(data.unit, "m");
  ASSERT_TRUE(data.datums);
  // Heights are counted from MLLW, which the answer puts at 0.1: 3.0 - 0.1 = 2.9 and 1.6 - 0.1 =
  // 1.5. Subtraction can leave a rounding error, hence the tolerance; the range of 2.95 is passed
  // on as read and compared exactly.
  EXPECT_NEAR(*data.datums->mhhwAboveMllw, 2.9, 1e-12);
  EXPECT_NEAR(*data.datums->mslAboveMllw, 1.5, 1e-12);
  EXPECT_EQ(data.datums->greatDiurnalRange, 2.95);
  EXPECT_TRUE(result->fetchedAt.has_value());
  EXPECT_FALSE(result->fromCache);

  // A window starting at 00:30 UTC on 1 March asks from 29 February on.
  const auto asked = queries();
  // The end is 1 March plus the 15 days asked for: 16 March.
  const std::string window = "begin_date=20240229&end_date=20240316&station=8443970&product=predictions"
                             "&datum=MLLW&units=metric&time_zone=gmt&format=json&interval=";
  // The queries are looked up anywhere in the list, so the order in which the requests reach the
  // server is left open.
  EXPECT_NE(std::find(asked.begin(), asked.end(), window + "h"), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), window + "hilo"), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(),
                      "date=latest&station=8443970&product=water_level&datum=MLLW&units=metric&time_zone=gmt&format=json"),
            asked.end());
  // The datums request carries this parameter and nothing else; its station is in the path.
  EXPECT_NE(std::find(asked.begin(), asked.end(), "units=metric"), asked.end());
  // The address builder writes the dates it is given: the same day twice stays 20240301 at both
  // ends. The extra day before the window is therefore added by the fetch, not here.
  EXPECT_EQ(noaaDatagetterUrl("8443970", from, from, "h"), server.url(kDatagetter) + "?" +
                                                                 "begin_date=20240301&end_date=20240301&station=8443970"
                                                                 "&product=predictions&datum=MLLW&units=metric"
                                                                 "&time_zone=gmt&format=json&interval=h");
}

TEST_F(NoaaTidesTest, AStationIdFromAListStaysOneValueOfTheAddress) {
  // Escaped, "&" is %26 and "=" is %3D, so the id cannot end early and bring in a second product
  // parameter.
  EXPECT_NE(noaaDatagetterUrl("84&product=x", from, from, "h").find("&station=84%26product%3Dx&product=predictions"),
            std::string::npos);
}

TEST_F(NoaaTidesTest, WithoutHourlyPredictionsTheWatersAreInterpolated) {
  answers.hourly = 500;
  answers.latest = 500;
  const auto result = runTask(fetchNoaaTides("8443970", 15, from));
  ASSERT_TRUE(result.ok());
  // The expected series is worked out from the returned waters by the same interpolation. The
  // check for a non-empty series below is needed, since two empty lists would also be equal.
  const auto expectedSeries = interpolateTideExtremes(result->value.extremes);
  EXPECT_EQ(result->value.extremes.size(), 2u);
  EXPECT_EQ(result->value.series, expectedSeries);
  EXPECT_FALSE(expectedSeries.empty());
  // The latest level's failure changes nothing else.
  EXPECT_FALSE(result->value.observedHeight.has_value());
  EXPECT_TRUE(result->fetchedAt.has_value());
}

TEST_F(NoaaTidesTest, WithoutWatersNoneAreDerived) {
  answers.hilo = 503;
  const auto result = runTask(fetchNoaaTides("8443970", 15, from));
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->value.series.size(), 3u);
  // The hourly heights rise to 1.5 and fall again, so a high water could be found in them; the
  // list must stay empty all the same.
  EXPECT_TRUE(result->value.extremes.empty());
}

TEST_F(NoaaTidesTest, BothPredictionsFailingGivesTheHourlyOutcome) {
  // Two different failures show which one is passed on: 404 from the hourly request gives
  // notFound, and the 500 is dropped.
  answers.hourly = 404;
  answers.hilo = 500;
  const auto result = runTask(fetchNoaaTides("8443970", 15, from));
  EXPECT_EQ(outcomeOf(result), FetchOutcome::notFound);
  EXPECT_FALSE(result.ok());
  // With no predictions there is nothing for datums to go with, so their request is not sent.
  EXPECT_EQ(server.requestCount(kDatums), 0u);
}

TEST_F(NoaaTidesTest, DatumsAreKeptOnceFoundAndAskedAgainAfterAFailure) {
  server.route(kDatums, jsonAnswer("down", 500));
  // A failure gives no value and must not be remembered, or the next call would never reach the
  // repaired route.
  EXPECT_EQ(runTask(fetchNoaaDatums("8443970")), std::nullopt);
  server.route(kDatums, jsonAnswer(kDatumsBody));
  const auto found = runTask(fetchNoaaDatums("8443970"));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->greatDiurnalRange, 2.95);
  server.route(kDatums, jsonAnswer("down", 500));
  EXPECT_EQ(runTask(fetchNoaaDatums("8443970")), found);
  // Three calls, two requests: the failed one and the one that found the datums. The third was
  // answered from memory, though the route was down again.
  EXPECT_EQ(server.requestCount(kDatums), 2u);
}

}  // namespace
}  // namespace orvane::weather
