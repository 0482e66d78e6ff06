// The station readers against a local server that answers with fixtures
// written from the fields each service is read for.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/core/preferences.h"
#include "source_answers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/tides/linz_tides.h"
#include "weather/tides/other_station_tides.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using common::net::FetchOutcome;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using Response = LocalHttpServer::Response;
using tidetest::outcomeOf;

// Every test gets its own server, and the constructor points all nine services' address settings
// at it. The readers find the server through these settings, so no test has to pass an address. A
// path without a route answers 404, which several tests use as the failure.
class StationTidesTest : public ::testing::Test {
 protected:
  StationTidesTest() {
    for (const char* key : {kLinzBaseUrlKey, kDfoBaseUrlKey, kHkoBaseUrlKey, kKartverketBaseUrlKey, kDmiBaseUrlKey,
                            kMeteoGaliciaBaseUrlKey, kJmaBaseUrlKey, kMarineInstituteBaseUrlKey, kCwaBaseUrlKey}) {
      platform::Preferences::instance().setString(key, server_.baseUrl());
    }
  }
  std::size_t count(const std::string& path) const { return server_.requestCount(path); }
  // The query of the last request to `path`.
  std::string queryOf(const std::string& path) const {
    // Each match overwrites the one before, so the last request remains; a path that was never
    // asked gives an empty string.
    std::string query;
    for (const auto& request : server_.requests()) {
      if (request.path == path) query = request.query;
    }
    return query;
  }

  // Whether any request to `path` carried `text` in its query.
  bool anyQueryHolds(const std::string& path, const std::string& text) const {
    // Needed where a reader sends several requests to one path: queryOf would show only the one
    // that came last.
    for (const auto& request : server_.requests()) {
      if (request.path == path && request.query.find(text) != std::string::npos) return true;
    }
    return false;
  }

  LocalHttpServer server_;
};

// Three lines stand before the days. A day line is day, weekday, month and year, followed by pairs
// of time and height.
std::string linzTable(const std::string& dayLines) {
  return "Port,Auckland\nLat,x\nDay,Wkd,Month,Year,Time,m,Time,m\n" + dayLines;
}

TEST_F(StationTidesTest, LinzJoinsTheYearsTheWindowTouches) {
  // The year is part of the file name, and the space in the port's name has to arrive as %20.
  server_.route("GET", "/tide-tables/maj-ports/csv/Marsden%20Point%202024.csv",
                Response{.body = linzTable("31,Tue,12,2024,10:00,2.5,16:10,0.4\n")});
  server_.route("GET", "/tide-tables/maj-ports/csv/Marsden%20Point%202025.csv",
                Response{.body = linzTable("2,Thu,1,2025,01:30,2.9,7:45,0.6\n20,Mon,1,2025,01:30,2.9,7:45,0.6\n")});
  // 31 December 2024 to 14 January 2025.
  const auto result = runTask(fetchLinzTides("Marsden Point", 14, DateTime::utc(2024, 12, 31, 12)));
  ASSERT_TRUE(result.ok());
  const TideDataSet& data = result->value;
  ASSERT_EQ(data.extremes.size(), 4u);  // the 20 January waters lie outside
  // The table is in New Zealand time, 13 hours ahead of UTC in summer: 10:00 on 31 December is
  // 21:00 UTC the day before. This lies before the start at 12:00 and is still kept, so the window
  // reaches back beyond its start.
  EXPECT_EQ(data.extremes[0].time, DateTime::utc(2024, 12, 30, 21));
  // 01:30 on 2 January, less 13 hours, is 12:30 on 1 January: the first water from the second file
  // follows directly on the two of the first.
  EXPECT_EQ(data.extremes[2].time, DateTime::utc(2025, 1, 1, 12, 30));
  EXPECT_TRUE(data.extremes[2].isHigh);
  // The waters span from 21:00 on 30 December to 18:45 on 1 January, nearly 46 hours.
  EXPECT_GT(data.series.size(), 40u);  // hourly between the waters
  EXPECT_EQ(data.unit, "m");
  EXPECT_TRUE(result->fetchedAt);
}

TEST_F(StationTidesTest, LinzFailsOnlyWhenEveryYearFails) {
  server_.route("GET", "/tide-tables/maj-ports/csv/Auckland%202025.csv",
                Response{.body = linzTable("2,Thu,1,2025,01:30,2.9,7:45,0.6\n")});
  // 2024 is missing (404): the 2025 waters still make a result.
  auto partly = runTask(fetchLinzTides("Auckland", 14, DateTime::utc(2024, 12, 31, 12)));
  ASSERT_TRUE(partly.ok());
  // The two waters of 2 January; the missing year is not reported in any way here.
  EXPECT_EQ(partly->value.extremes.size(), 2u);
  // Both years missing: the first failure.
  auto none = runTask(fetchLinzTides("Bluff", 14, DateTime::utc(2024, 12, 31, 12)));
  // Nothing is routed for Bluff, so both years answer 404.
  EXPECT_EQ(outcomeOf(none), FetchOutcome::notFound);
  // A year that holds no waters in the window is a success with empty lists.
  auto empty = runTask(fetchLinzTides("Auckland", 3, DateTime::utc(2025, 6, 1)));
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->value.extremes.empty());
  // With no waters there is nothing to interpolate between, so the series is empty as well.
  EXPECT_TRUE(empty->value.series.empty());
}

TEST_F(StationTidesTest, IwlsKeepsHighLowWatersWhenThePredictionsFail) {
  const std::string path = "/api/v1/stations/5cebf1de3d0f4a073c4bb94c/data";
  // One path serves three requests, told apart by their series code. Whatever is neither high and
  // low waters nor observations gets the 500, and that is the predictions.
  server_.route("GET", path, [](const orvane::testing::RecordedRequest& request) {
    if (request.query.find("time-series-code=wlp-hilo") != std::string::npos) {
      // The request for high and low waters must be sent without a resolution.
      EXPECT_EQ(request.query.find("resolution"), std::string::npos);
      return Response{.body = R"([{"eventDate": "2025-03-01T06:00:00Z", "value": 3.1},
                                  {"eventDate": "2025-03-01T12:10:00Z", "value": 0.4}])"};
    }
    if (request.query.find("time-series-code=wlo") != std::string::npos) {
      return Response{.body = R"([{"eventDate": "2025-03-01T05:00:00Z", "value": 2.0},
                                  {"eventDate": "2025-03-01T06:00:00Z", "value": 2.2}])"};
    }
    return Response{.status = 500, .body = "down"};
  });
  const auto result = runTask(fetchIwlsTides("5cebf1de3d0f4a073c4bb94c", 15, DateTime::utc(2025, 3, 2)));
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(result->value.series.empty());  // no interpolation for IWLS
  ASSERT_EQ(result->value.extremes.size(), 2u);
  EXPECT_TRUE(result->value.extremes[0].isHigh);
  // Of the two observations the later one counts: 2.2 at 06:00, not 2.0 at 05:00.
  EXPECT_EQ(result->value.observedHeight, 2.2);
  EXPECT_EQ(result->value.observedAt, DateTime::utc(2025, 3, 1, 6));
  // Whole days from the day before the start to 15 days after it: 2 March gives 1 to 17 March.
  EXPECT_NE(queryOf(path).find("&from=2025-03-01T00:00:00Z&to=2025-03-17T00:00:00Z"), std::string::npos);
  // The failed predictions neither stop the other two requests nor are they asked for a second
  // time.
  EXPECT_EQ(count(path), 3u);
}

TEST_F(StationTidesTest, HongKongAcrossNewYearFetchesFourTablesAndKeepsThemWhole) {
  server_.route("GET", "/weatherAPI/opendata/opendata.php", [](const orvane::testing::RecordedRequest& request) {
    // The data type separates the hourly table from the one with high and low waters; the year
    // isn't looked at, so both years get the same rows.
    const bool hourly = request.query.find("dataType=HHOT") != std::string::npos;
    std::string body = "MM,DD,...\n";
    if (hourly) {
      // Month, day and then 24 hourly heights: a row for 1 June, far from the window.
      body += "6,1";
      for (int h = 1; h <= 24; ++h) body += "," + std::to_string(1.0 + (h % 12) / 10.0);
      body += "\n";
    } else {
      body += "6,1,0300,2.1,0900,0.5\n";
    }
    return Response{.body = body};
  });
  // 25 December plus 15 days is 9 January, so two years are touched, each with two tables.
  const auto result = runTask(fetchHkoTides("QUB", 15, DateTime::utc(2024, 12, 25)));
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(count("/weatherAPI/opendata/opendata.php"), 4u);
  // June of both years: nothing of the fetched years is cut to the window.
  EXPECT_EQ(result->value.series.size(), 48u);
  ASSERT_EQ(result->value.extremes.size(), 4u);
  // Hong Kong is 8 hours ahead of UTC: 03:00 on 1 June is 19:00 on 31 May. Each year gives two
  // waters, so index 2 is the first of 2025.
  EXPECT_EQ(result->value.extremes[0].time, DateTime::utc(2024, 5, 31, 19));
  EXPECT_EQ(result->value.extremes[2].time, DateTime::utc(2025, 5, 31, 19));
}

TEST_F(StationTidesTest, DmiMakesUpHighLowWatersOnlyWhenTheirRequestFails) {
  const std::string path = "/v2/oceanObs/collections/tidewater/items";
  const std::string series = R"({"features": [
      {"properties": {"predictionTime": "2025-03-01T00:00:00Z", "value": 10}},
      {"properties": {"predictionTime": "2025-03-01T01:00:00Z", "value": 40}},
      {"properties": {"predictionTime": "2025-03-01T02:00:00Z", "value": 20}}]})";
  bool extremesFail = false;
  // The flag is captured by reference, so the same route can later fail the request for high and
  // low waters while the series still succeeds.
  server_.route("GET", path, [&](const orvane::testing::RecordedRequest& request) {
    if (request.query.find("predictionType=10minutes") != std::string::npos) return Response{.body = series};
    if (extremesFail) return Response{.status = 503};
    return Response{.body = R"({"type": "FeatureCollection", "features": []})"};
  });
  auto empty = runTask(fetchDmiTides("30336", 15, DateTime::utc(2025, 3, 2)));
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty->value.series.size(), 3u);
  // An empty list is a valid answer and is left empty, although the series peaks at 40 and a high
  // water could be found there.
  EXPECT_TRUE(empty->value.extremes.empty());
  // Here the slash between the two times and their colons are escaped, unlike in the IWLS query.
  EXPECT_TRUE(anyQueryHolds(path, "stationId=30336&predictionType=minimum_maximum&datetime="
                                   "2025-03-01T00%3A00%3A00Z%2F2025-03-17T00%3A00%3A00Z&limit=10000"));

  extremesFail = true;
  auto found = runTask(fetchDmiTides("30337", 15, DateTime::utc(2025, 3, 2)));
  ASSERT_TRUE(found.ok());
  ASSERT_EQ(found->value.extremes.size(), 1u);
  EXPECT_TRUE(found->value.extremes[0].isHigh);
  // The peak of 40 in the answer comes out as 0.4, so the reader divides heights by 100. The ends,
  // 10 and 20, are no waters, as each has only one neighbour.
  EXPECT_DOUBLE_EQ(found->value.extremes[0].height, 0.4);
}

TEST_F(StationTidesTest, MeteoGaliciaAsksForAtMost29DaysAndInterpolates) {
  const std::string path = "/mgrss/predicion/mareas/jsonMareas.action";
  server_.route("GET", path, Response{.body = R"({"mareas": [{"data": "2025-03-01T00:00:00", "listaMareas": [
      {"hora": "03:10", "altura": 3.2, "idTipoMarea": 2},
      {"hora": "09:25", "altura": 0.8, "idTipoMarea": 1}]}]})"});
  const auto result = runTask(fetchMeteoGaliciaTides("14", 365, DateTime::utc(2025, 3, 2)));
  ASSERT_TRUE(result.ok());
  // The start goes back one day to 1 March, and the 365 days asked for are cut to 29: 2 March plus
  // 29 is 31 March. Dates are written day first, with the slashes escaped.
  EXPECT_EQ(queryOf(path), "idPorto=14&dataIni=01%2F03%2F2025&dataFin=31%2F03%2F2025");
  ASSERT_EQ(result->value.extremes.size(), 2u);
  // The hours are Spanish local time, one ahead of UTC in winter: 03:10 is 02:10 UTC.
  EXPECT_EQ(result->value.extremes[0].time, DateTime::utc(2025, 3, 1, 2, 10));
  EXPECT_EQ(result->value.series.size(), 8u);  // 03:00 to 08:00 UTC and the two waters
}

TEST_F(StationTidesTest, JmaFetchesOneFilePerYearAndCutsToTheWindow) {
  // The line has fixed columns. It opens with 24 hourly heights of three characters each, 72 in
  // all, and the values 100 to 123 fill their columns exactly.
  std::string line;
  for (int h = 0; h < 24; ++h) {
    // Three digits and the closing zero; a height of four digits would be cut short by snprintf.
    char height[4];
    std::snprintf(height, sizeof height, "%3d", 100 + h);
    line += height;
  }
  // After the heights come year, month, day and station code, then eight fields of seven
  // characters, four hours-and-minutes digits and three for the height. Fields of nines are empty
  // and must give no water, which leaves 5:12 with 180 and 11:30 with 20.
  line += std::string("250305TK") + " 512180" + "9999999" + "9999999" + "9999999" + "1130 20" + "9999999" +
          "9999999" + "9999999";
  std::string farLine = line;
  // Columns 0 to 71 are heights and 72 to 73 the year, so the month starts at 74.
  farLine.replace(74, 2, "06");  // June: outside the window
  // One file holds both days. The last check asks the same file for August, where neither day
  // fits: this reader then reports bad data, while the LINZ reader gives an empty success.
  server_.route("GET", "/kaiyou/data/db/tide/suisan/txt/2025/TK.txt", Response{.body = line + "\n" + farLine + "\n"});
  const auto result = runTask(fetchJmaTides("TK", 15, DateTime::utc(2025, 3, 2)));
  ASSERT_TRUE(result.ok());
  // The window from March lies within one year, so one file is enough.
  EXPECT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(result->value.series.size(), 24u);
  EXPECT_EQ(result->value.extremes.size(), 2u);
  // Nothing in the window: bad data.
  EXPECT_EQ(outcomeOf(runTask(fetchJmaTides("TK", 5, DateTime::utc(2025, 8, 1)))), FetchOutcome::badData);
}

// Station ids come from downloaded lists: one holding "/", "?" or "&" must
// stay inside its own part of the address.
TEST_F(StationTidesTest, StationIdsStayInsideTheirPartOfTheAddress) {
  const auto from = DateTime::utc(2025, 3, 2);
  // Nothing is routed, so these fetches fail; only the addresses that were asked matter.
  runTask(fetchIwlsTides("../x?y&z", 5, from));
  // All three IWLS requests carry the escaped id. Unescaped, the slash would open another path and
  // the question mark would start the query.
  EXPECT_EQ(count("/api/v1/stations/..%2Fx%3Fy%26z/data"), 3u);
  runTask(fetchJmaTides("Q/1", 5, from));
  bool jmaAsked = false;
  // Matched by the end of the path, because the year stands in front of the file name.
  for (const auto& request : server_.requests()) jmaAsked |= request.path.find("/Q%2F1.txt") != std::string::npos;
  EXPECT_TRUE(jmaAsked);
}

TEST_F(StationTidesTest, KartverketAsksByCoordinatesAndEncodedName) {
  // The flag sorts the levels: "high" makes a high water and "obs" an observed level, while "pre"
  // adds neither.
  server_.route("GET", "/tideapi.php", Response{.body = R"(<tide><locationdata><data>
      <waterlevel value="100" time="2025-03-01T00:00:00+00:00" flag="pre"/>
      <waterlevel value="150" time="2025-03-01T03:00:00+00:00" flag="high"/>
      <waterlevel value="90" time="2025-03-01T00:10:00+00:00" flag="obs"/></data></locationdata></tide>)"});
  // The two escaped bytes are "Å" in UTF-8. The second escape ends before the "l" only because
  // that is no hexadecimal digit; a following letter from a to f would be taken into it.
  const TideStation alesund{.id = "62.4720,6.1540", .name = "\xC3\x85lesund", .latitude = 62.472,
                            .longitude = 6.154, .region = "", .provider = TideProvider::kartverket};
  const auto result = runTask(fetchKartverketTides(alesund, 15, DateTime::utc(2025, 3, 2)));
  ASSERT_TRUE(result.ok());
  // The service is asked by position, with four decimals as in the id, and the place name goes out
  // escaped byte by byte.
  EXPECT_EQ(queryOf("/tideapi.php"),
            "lat=62.4720&lon=6.1540&fromtime=2025-03-01T00:00:00&totime=2025-03-17T00:00:00&datatype=all&refcode=cd"
            "&lang=en&place=%C3%85lesund&file=&interval=60&dst=0&tzone=0&tide_request=locationdata");
  // The observed level of 90 is returned as 0.9, a hundredth like the other heights of this
  // service.
  EXPECT_EQ(result->value.observedHeight, 0.9);
  EXPECT_EQ(result->value.extremes.size(), 1u);
}

TEST_F(StationTidesTest, MarineInstituteQuotesTheStationAndFindsTheWaters) {
  const std::string path = "/erddap/tabledap/IMI-TidePrediction.json";
  server_.route("GET", path, Response{.body = R"({"table": {"rows": [
      ["2025-03-01T00:00:00Z", 0.1], ["2025-03-01T01:00:00Z", 0.9], ["2025-03-01T02:00:00Z", 0.2]]}})"});
  const auto result = runTask(fetchMarineInstituteTides("Galway_Port", 400, DateTime::utc(2025, 3, 2)));
  ASSERT_TRUE(result.ok());
  // 400 days are cut to 365: 2 March 2025 gives 2 March 2026. The comparison signs go out as %3E
  // and %3C followed by "=", and the station stands in escaped quotes, as ERDDAP wants text
  // values.
  EXPECT_EQ(queryOf(path),
            "time,Water_Level&time%3E=2025-03-01T00:00:00Z&time%3C=2026-03-02T00:00:00Z&stationID=%22Galway_Port%22");
  // The service gives heights only, so the high water is found in them: 0.9 stands above 0.1 and
  // 0.2.
  ASSERT_EQ(result->value.extremes.size(), 1u);
  EXPECT_TRUE(result->value.extremes[0].isHigh);
  // The lower end of the span: no days asked still reads one day.
  ASSERT_TRUE(runTask(fetchMarineInstituteTides("Galway_Port", 0, DateTime::utc(2025, 3, 2))).ok());
  EXPECT_EQ(queryOf(path),
            "time,Water_Level&time%3E=2025-03-01T00:00:00Z&time%3C=2025-03-03T00:00:00Z&stationID=%22Galway_Port%22");
}

TEST_F(StationTidesTest, CwaSendsTheKeyOfTheSettingsAndInterpolates) {
  // The key has to be stored before the fetch, which takes it from the preferences.
  platform::Preferences::instance().setString(kCwaAccessKeyKey, "CWA-TEST-KEY");
  const std::string path = "/api/v1/rest/datastore/F-A0021-001";
  server_.route("GET", path, Response{.body = R"({"records": {"TideForecasts": [{"Location": {
      "LocationId": "1001", "TimePeriods": {"Daily": [{"Time": [
        {"DateTime": "2025-03-01T04:10:00+08:00", "Tide": "滿潮", "TideHeights": {"AboveChartDatum": 120}},
        {"DateTime": "2025-03-01T10:20:00+08:00", "Tide": "乾潮", "TideHeights": {"AboveChartDatum": 35}}]}]}}}]}})"});
  const auto result = runTask(fetchCwaTides("1001", 15, DateTime::utc(2025, 3, 1)));
  ASSERT_TRUE(result.ok());
  // The query holds the key and nothing else, so the station is not sent; the answer names it in
  // LocationId.
  EXPECT_EQ(queryOf(path), "Authorization=CWA-TEST-KEY");
  ASSERT_EQ(result->value.extremes.size(), 2u);
  // Taiwan is 8 hours ahead of UTC, so the waters fall at 20:10 on 28 February and 02:20 on 1
  // March. Six full hours lie between them, and with the two waters that makes eight points.
  EXPECT_EQ(result->value.series.size(), 8u);  // 21:00 to 02:00 UTC and the two waters
}

// Every service's unreadable answer ends as bad data, never as an exception
// or an empty success.
TEST_F(StationTidesTest, UnreadableAnswersAreBadData) {
  // The page arrives as a normal answer, not as an HTTP error, so the failure has to come from
  // reading the body.
  const char* garbage = "<html>Service unavailable</html>";
  // The LINZ and JMA paths name a year. The window used below lies within 2025, so no other year's
  // file is asked for, whose 404 would bring in a different failure.
  for (const char* path : {"/tide-tables/maj-ports/csv/Nelson%202025.csv", "/weatherAPI/opendata/opendata.php",
                           "/tideapi.php", "/v2/oceanObs/collections/tidewater/items",
                           "/mgrss/predicion/mareas/jsonMareas.action", "/kaiyou/data/db/tide/suisan/txt/2025/XX.txt",
                           "/erddap/tabledap/IMI-TidePrediction.json", "/api/v1/rest/datastore/F-A0021-001",
                           "/api/v1/stations/x/data"}) {
    server_.route("GET", path, Response{.body = garbage});
  }
  const auto from = DateTime::utc(2025, 3, 2);
  // Only the Kartverket reader takes a whole station; the others get an id or a port name.
  const TideStation nelson{.id = "x", .name = "Nelson", .latitude = 1, .longitude = 2, .region = "",
                           .provider = TideProvider::kartverket};
  EXPECT_EQ(outcomeOf(runTask(fetchLinzTides("Nelson", 5, from))), FetchOutcome::badData);
  EXPECT_EQ(outcomeOf(runTask(fetchHkoTides("QUB", 5, from))), FetchOutcome::badData);
  EXPECT_EQ(outcomeOf(runTask(fetchKartverketTides(nelson, 5, from))), FetchOutcome::badData);
  // The fallback that finds waters in the series doesn't help here, since both DMI requests share
  // the path and get the same page.
  EXPECT_EQ(outcomeOf(runTask(fetchDmiTides("1", 5, from))), FetchOutcome::badData);
  EXPECT_EQ(outcomeOf(runTask(fetchMeteoGaliciaTides("1", 5, from))), FetchOutcome::badData);
  EXPECT_EQ(outcomeOf(runTask(fetchJmaTides("XX", 5, from))), FetchOutcome::badData);
  EXPECT_EQ(outcomeOf(runTask(fetchMarineInstituteTides("1", 5, from))), FetchOutcome::badData);
  EXPECT_EQ(outcomeOf(runTask(fetchCwaTides("1", 5, from))), FetchOutcome::badData);
  // The id "x" matches the path routed above; another id would meet a 404 and not the unreadable
  // page.
  EXPECT_EQ(outcomeOf(runTask(fetchIwlsTides("x", 5, from))), FetchOutcome::badData);
}

}  // namespace
}  // namespace orvane::weather
