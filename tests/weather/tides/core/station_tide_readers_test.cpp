// The readers of the station services' answers, from the fields each service
// is read for: a good answer per service, and one table of empty and
// malformed answers whose errors must name the service.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "weather/tides/core/cwa_tide_reader.h"
#include "weather/tides/core/dmi_tide_reader.h"
#include "weather/tides/core/erddap_tide_reader.h"
#include "weather/tides/core/hko_tide_reader.h"
#include "weather/tides/core/iwls_tide_reader.h"
#include "weather/tides/core/jma_tide_reader.h"
#include "weather/tides/core/kartverket_tide_reader.h"
#include "weather/tides/core/meteogalicia_tide_reader.h"
#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using nlohmann::json;

// These bounds leave the window out of play, so an error in the CWA cases below must come from the
// answer itself.
const DateTime kFarPast = DateTime::utc(1900, 1, 1);
const DateTime kFarFuture = DateTime::utc(2200, 1, 1);

TEST(IwlsTideReader, SeriesHighLowAndLatest) {
  const json series = json::parse(R"([
    {"eventDate": "2025-03-01T00:00:00Z", "value": 1.25, "qcFlagCode": "1"},
    {"eventDate": "2025-03-01T01:00:00Z", "value": "1.5"},
    {"eventDate": "not a date", "value": 2.0},
    {"eventDate": "2025-03-01T02:00:00Z"}
  ])");
  const auto points = readIwlsSeries(series);
  // The element with an unreadable date and the one without a value are dropped. A value given as
  // text, like 1.5, is read as a number.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].time, DateTime::utc(2025, 3, 1));
  EXPECT_DOUBLE_EQ(points[1].height, 1.5);

  // Kept in the reply's order, even when out of time order; marked by neighbours.
  const json hilo = json::parse(R"([
    {"eventDate": "2025-03-01T12:00:00Z", "value": 0.4},
    {"eventDate": "2025-03-01T06:00:00Z", "value": 3.1},
    {"eventDate": "2025-03-01T18:00:00Z", "value": 3.0}
  ])");
  const auto waters = readIwlsHiLo(hilo);
  // Marks follow the reply's order and not the clock. The 3.0 at 18:00 comes after 3.1 in the list
  // and is low; sorted by time it would follow 0.4 and be high.
  ASSERT_EQ(waters.size(), 3u);
  EXPECT_EQ(waters[0].time, DateTime::utc(2025, 3, 1, 12));
  EXPECT_FALSE(waters[0].isHigh);
  EXPECT_TRUE(waters[1].isHigh);
  EXPECT_FALSE(waters[2].isHigh);
  // A single water has no neighbour to be compared with and is marked high.
  EXPECT_TRUE(readIwlsHiLo(json::parse(R"([{"eventDate": "2025-03-01T12:00:00Z", "value": 0.4}])"))[0].isHigh);

  // The level wanted here is at the end of the list, 1.1 at 00:03.
  const auto latest = readIwlsLatest(json::parse(R"([
    {"eventDate": "2025-03-01T00:00:00Z", "value": 1.0},
    {"eventDate": "2025-03-01T00:03:00Z", "value": 1.1}
  ])"));
  ASSERT_TRUE(latest);
  EXPECT_EQ(latest->first, DateTime::utc(2025, 3, 1, 0, 3));
  EXPECT_DOUBLE_EQ(latest->second, 1.1);
  // An empty list is a valid answer with no level in it, whereas a null answer throws, as the
  // table of errors further down shows.
  EXPECT_FALSE(readIwlsLatest(json::array()));
  // The text ends at whole seconds: the 123 milliseconds are cut off.
  EXPECT_EQ(formatIwlsTime(DateTime::utc(2025, 3, 1, 7, 5, 9, 123)), "2025-03-01T07:05:09Z");
}

TEST(HkoTideReader, HourlyHeightsAndHighLowWatersInHongKongTime) {
  std::string hourly = "\xEF\xBB\xBF" "MM,DD,01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24\r\n";
  hourly += "1,1";
  // Each hour h gets the height h / 10, so a point's height tells which column it came from. Hour
  // 5 holds dashes in place of a number and must yield no point.
  for (int h = 1; h <= 24; ++h) hourly += h == 5 ? ",--" : "," + std::to_string(h / 10.0);
  hourly += "\r\n1,2,1.0\r\n";  // too short
  // The rows give month and day only, so the caller supplies the year. Hong Kong is UTC+8, which
  // moves the first hours of 1 January into the year before.
  const auto points = readHkoHourly(hourly, 2025);
  // 24 columns less the dashes at hour 5 leave 23 points; the short second row adds none.
  ASSERT_EQ(points.size(), 23u);
  EXPECT_EQ(points[0].time, DateTime::utc(2024, 12, 31, 17));  // 01:00 HKT
  EXPECT_DOUBLE_EQ(points[0].height, 0.1);
  EXPECT_EQ(points.back().time, DateTime::utc(2025, 1, 1, 16));  // hour 24 is midnight after

  const std::string highLow = "MM,DD,Time,Height,Time,Height,Time,Height\n"
                              "1,1,0312,2.1,0955,0.6,1620,1.9\n"
                              "1,2,412,2.0,1030,0.5\n";  // "412" is no four-digit time
  const auto waters = readHkoHighLow(highLow, 2025);
  // Three waters come from the first day and one from the second, whose 412 is dropped together
  // with its 2.0. Rows may hold different numbers of pairs.
  ASSERT_EQ(waters.size(), 4u);
  EXPECT_EQ(waters[0].time, DateTime::utc(2024, 12, 31, 19, 12));
  EXPECT_TRUE(waters[0].isHigh);
  EXPECT_FALSE(waters[1].isHigh);
  EXPECT_TRUE(waters[2].isHigh);
  // 10:30 in Hong Kong is 02:30 UTC on the same day. Its 0.5 follows the 1.9 of the day before and
  // is low.
  EXPECT_EQ(waters[3].time, DateTime::utc(2025, 1, 2, 2, 30));
  EXPECT_FALSE(waters[3].isHigh);
}

TEST(KartverketTideReader, SortsEachFlagIntoItsList) {
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<tide><locationdata><data type="prediction">
  <waterlevel value="120.5" time="2025-03-01T01:00:00+00:00" flag="pre"/>
  <waterlevel value="110.0" time="2025-03-01T00:00:00+00:00" flag="pre"/>
  <waterlevel value="bad" time="2025-03-01T02:00:00+00:00" flag="pre"/>
  <waterlevel value="180" time="2025-03-01T06:12:00+01:00" flag="high"/>
  <waterlevel value="20" time="2025-03-01T00:30:00+00:00" flag="low"/>
  <waterlevel value="100" time="2025-03-01T00:10:00+00:00" flag="obs"/>
  <waterlevel value="105" time="2025-03-01T00:20:00+00:00" flag="obs"/>
</data></locationdata></tide>)";
  const TideDataSet data = readKartverketTides(xml);
  // The predictions arrive with 01:00 first and come out sorted by time. The one whose value is no
  // number is left out.
  ASSERT_EQ(data.series.size(), 2u);
  EXPECT_EQ(data.series[0].time, DateTime::utc(2025, 3, 1));
  // Values are in centimetres in the answer and in metres in the result: 120.5 becomes 1.205.
  EXPECT_DOUBLE_EQ(data.series[1].height, 1.205);
  ASSERT_EQ(data.extremes.size(), 2u);
  // The low of 00:30 UTC comes first although the high stands before it in the answer. The high is
  // given as 06:12 at +01:00, which is 05:12 UTC.
  EXPECT_FALSE(data.extremes[0].isHigh);
  EXPECT_EQ(data.extremes[1].time, DateTime::utc(2025, 3, 1, 5, 12));
  EXPECT_TRUE(data.extremes[1].isHigh);
  ASSERT_TRUE(data.observedHeight);
  // Of the two observed levels the later one, 105 cm at 00:20, is kept, and its time goes with it.
  EXPECT_DOUBLE_EQ(*data.observedHeight, 1.05);
  EXPECT_EQ(data.observedAt, DateTime::utc(2025, 3, 1, 0, 20));
  EXPECT_EQ(data.unit, "m");
  // This time text has no zone mark at its end, unlike the IWLS one.
  EXPECT_EQ(formatKartverketTime(DateTime::utc(2025, 3, 1, 7, 5, 9)), "2025-03-01T07:05:09");
}

TEST(DmiTideReader, WholeHoursForTheSeriesAndMaximumForHighWater) {
  const json series = json::parse(R"({"type": "FeatureCollection", "features": [
    {"properties": {"predictionTime": "2025-03-01T01:00:00Z", "value": 35.0}},
    {"properties": {"predictionTime": "2025-03-01T00:10:00Z", "value": 30.0}},
    {"properties": {"predictionTime": "2025-03-01T00:00:00Z", "value": -12}},
    {"properties": {"value": 1}},
    {"geometry": {}}
  ]})");
  const auto points = readDmiSeries(series);
  // Only 00:00 and 01:00 are left: 00:10 is off the hour, one feature has no time and one has no
  // properties. The two are sorted, and -12 cm becomes -0.12 m.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].time, DateTime::utc(2025, 3, 1));
  EXPECT_DOUBLE_EQ(points[0].height, -0.12);
  const json extremes = json::parse(R"({"features": [
    {"properties": {"predictionTime": "2025-03-01T07:42:00Z", "value": 40, "predictionType": "maximum"}},
    {"properties": {"predictionTime": "2025-03-01T01:30:00Z", "value": -30, "predictionType": "minimum"}}
  ]})");
  const auto waters = readDmiExtremes(extremes);
  // The whole-hour rule is for the series only, so waters at 01:30 and 07:42 are kept. They are
  // sorted by time too, which puts the minimum first.
  ASSERT_EQ(waters.size(), 2u);
  EXPECT_FALSE(waters[0].isHigh);
  EXPECT_EQ(waters[1].time, DateTime::utc(2025, 3, 1, 7, 42));
  EXPECT_TRUE(waters[1].isHigh);
  // An empty feature list means no waters. A missing list, or one that is an object, is an error.
  EXPECT_TRUE(readDmiExtremes(json::parse(R"({"features": []})")).empty());
}

TEST(MeteoGaliciaTideReader, LocalTimesInWinterAndSummer) {
  const json answer = json::parse(R"({"mareas": [
    {"data": "2025-03-29T00:00:00", "listaMareas": [
      {"hora": "05:10", "altura": 3.2, "idTipoMarea": 2},
      {"hora": "11:25", "altura": "0.8", "idTipoMarea": 1}]},
    {"data": "2025-03-30", "listaMareas": [
      {"hora": "06:40", "altura": 3.1, "idTipoMarea": "2"},
      {"hora": "noon", "altura": 1.0, "idTipoMarea": 1}]},
    {"listaMareas": [{"hora": "01:00", "altura": 1, "idTipoMarea": 2}]}
  ]})");
  const auto waters = readMeteoGaliciaTides(answer);
  // Type 2 is a high water and 1 a low one, as number or as text, and the day may or may not carry
  // a clock time. The water at noon has no readable time and the last day no date, so neither
  // counts.
  ASSERT_EQ(waters.size(), 3u);
  EXPECT_EQ(waters[0].time, DateTime::utc(2025, 3, 29, 4, 10));  // UTC+1
  EXPECT_TRUE(waters[0].isHigh);
  EXPECT_EQ(waters[1].time, DateTime::utc(2025, 3, 29, 10, 25));
  EXPECT_FALSE(waters[1].isHigh);
  // The offset is chosen for each water from its own date: 05:10 on the 29th loses one hour, 06:40
  // on the 30th loses two.
  EXPECT_EQ(waters[2].time, DateTime::utc(2025, 3, 30, 4, 40));  // summer time began at 01:00 UTC: UTC+2
  EXPECT_TRUE(waters[2].isHigh);
  EXPECT_EQ(formatDayMonthYear(DateTime::utc(2025, 3, 1, 23)), "01/03/2025");
}

TEST(MeteoGaliciaTideReader, SummerTimeBoundsAreOneOClockUtcOnTheLastSundays) {
  // In 2025 the last Sundays are 30 March and 26 October. The starting instant already belongs to
  // summer time, while the ending instant no longer does.
  EXPECT_FALSE(isEuropeanSummerTime(DateTime::utc(2025, 3, 30, 0, 59)));
  EXPECT_TRUE(isEuropeanSummerTime(DateTime::utc(2025, 3, 30, 1, 0)));
  EXPECT_TRUE(isEuropeanSummerTime(DateTime::utc(2025, 10, 26, 0, 59)));
  EXPECT_FALSE(isEuropeanSummerTime(DateTime::utc(2025, 10, 26, 1, 0)));
}

// A JMA day line: 24 hourly heights of 3 characters, year, month, day,
// station code, then four high and four low waters of hhmm and height.
std::string jmaLine(const std::string& yymmdd) {
  // The layout is counted in characters: 72 for the heights, 6 for the date and 2 for the station
  // fill columns 0 to 79. The highs take 80 to 107 and the lows 108 to 135, at 7 characters a
  // water. The date must be passed as six characters, or everything after it shifts.
  std::string line;
  for (int h = 0; h < 24; ++h) {
    // Three characters and the closing zero that snprintf writes.
    char height[4];
    // The height in centimetres equals the hour, except at hour 3, where 999 stands for no value.
    std::snprintf(height, sizeof height, "%3d", h == 3 ? 999 : h);
    line += height;
  }
  line += yymmdd + "TK";
  // Hours are padded with a blank, so " 512180" is 05:12 and 180 cm. A water of all nines is an
  // unused place.
  line += " 512180" "1744175" "9999999" "9999999";   // highs: 05:12 1.80 m, 17:44 1.75 m
  line += "1130 20" "2359 15" "2460 10" "9999999";  // lows: 11:30, 23:59, an impossible 24:60
  return line;
}

TEST(JmaTideReader, FixedColumnsInJapanTime) {
  std::string line = jmaLine("250301");
  // Guards the helper itself: 72 + 6 + 2 + 28 + 28 = 136. A wrong width here would make the checks
  // below meaningless.
  ASSERT_EQ(line.size(), 136u);
  const TideDataSet data = readJmaTideText(line + "\n" + "short line\n", 2025);
  ASSERT_EQ(data.series.size(), 23u);  // 999 at hour 3 is none
  // Japan is UTC+9, so hour 0 of 1 March is 15:00 UTC on 28 February.
  EXPECT_EQ(data.series[0].time, DateTime::utc(2025, 2, 28, 15));
  EXPECT_DOUBLE_EQ(data.series[0].height, 0.0);
  // Hour 3 is missing, so index 22 holds hour 23 and its 23 cm.
  EXPECT_DOUBLE_EQ(data.series[22].height, 0.23);
  // Two highs and two lows remain once the nines and 24:60 are dropped. The line lists all highs
  // before the lows, but the result runs by time: 05:12, 11:30, 17:44, 23:59.
  ASSERT_EQ(data.extremes.size(), 4u);
  EXPECT_EQ(data.extremes[0].time, DateTime::utc(2025, 2, 28, 20, 12));
  EXPECT_TRUE(data.extremes[0].isHigh);
  EXPECT_DOUBLE_EQ(data.extremes[0].height, 1.8);
  EXPECT_EQ(data.extremes[1].time, DateTime::utc(2025, 3, 1, 2, 30));
  EXPECT_FALSE(data.extremes[1].isHigh);
  EXPECT_EQ(data.extremes[3].time, DateTime::utc(2025, 3, 1, 14, 59));
  EXPECT_EQ(data.unit, "m");
  // The century comes from the file's year.
  EXPECT_EQ(readJmaTideText(jmaLine("990301"), 2099).series[0].time, DateTime::utc(2099, 2, 28, 15));
}

TEST(ErddapTideReader, WholeHoursOfTheTableRows) {
  const json answer = json::parse(R"({"table": {"columnNames": ["time", "Water_Level"], "rows": [
    ["2025-03-01T01:00:00Z", 1.4],
    ["2025-03-01T00:00:00Z", -0.2],
    ["2025-03-01T00:30:00Z", 0.6],
    ["2025-03-01T02:00:00Z", null],
    ["2025-03-01T03:00:00Z"]
  ]}})");
  const auto points = readErddapTidePrediction(answer);
  // 00:30 is off the hour, one row holds null and one ends before the level. The two rows left are
  // sorted by time, and their values are taken without any scaling.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].time, DateTime::utc(2025, 3, 1));
  EXPECT_DOUBLE_EQ(points[0].height, -0.2);
  EXPECT_EQ(erddapTime(DateTime::utc(2025, 3, 1)), "2025-03-01T00:00:00Z");
  EXPECT_EQ(erddapTime(DateTime::utc(2025, 3, 1, 0, 0, 0, 250)), "2025-03-01T00:00:00Z");
  EXPECT_EQ(erddapTime(DateTime::utc(2025, 3, 1, 0, 0, 0, 0, 250)), "2025-03-01T00:00:00.000250Z");
}

// Shared by the test of the waters and the table of errors. Location 1001 appears twice, the
// second time without waters; the others lack a name, an id or a latitude. Numbers come both plain
// and as text.
const char* kCwaAnswer = R"({"success": "true", "records": {"TideForecasts": [
  {"Location": {"LocationId": "1001", "LocationName": "基隆", "Latitude": 25.15, "Longitude": "121.75",
    "TimePeriods": {"Daily": [{"Date": "2025-03-01", "Time": [
      {"DateTime": "2025-03-01T04:10:00+08:00", "Tide": "滿潮", "TideHeights": {"AboveChartDatum": 120}},
      {"DateTime": "2025-03-01T10:20:00+08:00", "Tide": "乾潮", "TideHeights": {"AboveChartDatum": "35"}},
      {"DateTime": "2025-04-20T10:20:00+08:00", "Tide": "乾潮", "TideHeights": {"AboveChartDatum": 30}}
    ]}]}}},
  {"Location": {"LocationId": "1001", "LocationName": "again", "Latitude": 1, "Longitude": 1}},
  {"Location": {"LocationId": "1002", "Latitude": 24.0, "Longitude": 120.5}},
  {"Location": {"LocationId": "", "Latitude": 24.0, "Longitude": 120.5}},
  {"Location": {"LocationId": "1003", "Latitude": null, "Longitude": 120.5}}
]}})";

TEST(CwaTideReader, TheWatersOfOneLocationInsideTheWindow) {
  const json answer = json::parse(kCwaAnswer);
  // The window ends on 16 March, so the third water, on 20 April, falls outside it.
  const auto waters = readCwaTides(answer, "1001", DateTime::utc(2025, 2, 28), DateTime::utc(2025, 3, 16));
  ASSERT_EQ(waters.size(), 2u);
  // 04:10 at +08:00 is 20:10 UTC on the day before. Heights are given in centimetres above chart
  // datum, so 120 becomes 1.2 m.
  EXPECT_EQ(waters[0].time, DateTime::utc(2025, 2, 28, 20, 10));
  EXPECT_DOUBLE_EQ(waters[0].height, 1.2);
  EXPECT_TRUE(waters[0].isHigh);
  // High or low is told by the Chinese word in the answer: 滿潮 is a high water and 乾潮 a low one.
  EXPECT_FALSE(waters[1].isHigh);
  EXPECT_DOUBLE_EQ(waters[1].height, 0.35);
}

// The window is closed at both ends: its first and last instants are kept.
TEST(StationTideReaders, OutsideTheWindowOnBothSides) {
  const DateTime start = DateTime::utc(2025, 2, 28);
  const DateTime end = DateTime::utc(2025, 3, 16);
  // One microsecond beyond either bound is already outside, which pins down the comparison at both
  // ends.
  const struct {
    DateTime time;
    bool outside;
  } cases[] = {
      {start - base::Duration::microseconds(1), true},
      {start, false},
      {DateTime::utc(2025, 3, 5, 12), false},
      {end, false},
      {end + base::Duration::microseconds(1), true},
  };
  for (const auto& c : cases) EXPECT_EQ(isOutsideTideWindow(c.time, start, end), c.outside) << c.time.toIso8601String();
}

TEST(StationTideReaders, EmptyAndMalformedAnswersNameTheirService) {
  struct Case {
    const char* what;
    const char* service;
    // The reading waits in a function so that it runs inside the try block below and not while the
    // table is being built.
    std::function<void()> read;
  };
  // This is a valid JSON value that holds a string, so the reader meets a wrong type and not a
  // parse error.
  const json notJson = "just text";
  // The texts cover different ways to fail: nothing at all, headings without rows, a page in HTML,
  // XML that breaks off inside a tag, and JSON of the wrong type. For CWA, an answer that is well
  // formed but lacks the station asked for is an error too.
  const Case cases[] = {
      {"IWLS object", "DFO/CHS IWLS", [] { readIwlsSeries(json::object()); }},
      {"IWLS latest null", "DFO/CHS IWLS", [] { readIwlsLatest(json()); }},
      {"HKO hourly empty", "Hong Kong Observatory", [] { readHkoHourly("", 2025); }},
      {"HKO hourly html", "Hong Kong Observatory", [] { readHkoHourly("<html>\n<body>error</body>", 2025); }},
      {"HKO high-low empty", "Hong Kong Observatory", [] { readHkoHighLow("MM,DD\n", 2025); }},
      {"Kartverket empty", "Kartverket", [] { readKartverketTides(""); }},
      {"Kartverket no levels", "Kartverket", [] { readKartverketTides("<tide><error>no data</error></tide>"); }},
      {"Kartverket cut off", "Kartverket", [] { readKartverketTides("<tide><waterlevel value=\"1\" time="); }},
      {"DMI no features", "DMI", [] { readDmiSeries(json::parse(R"({"type": "FeatureCollection"})")); }},
      {"DMI features object", "DMI", [] { readDmiExtremes(json::parse(R"({"features": {}})")); }},
      {"MeteoGalicia empty", "MeteoGalicia", [] { readMeteoGaliciaTides(json::object()); }},
      {"MeteoGalicia text", "MeteoGalicia", [notJson] { readMeteoGaliciaTides(notJson); }},
      {"JMA empty", "JMA", [] { readJmaTideText("", 2025); }},
      {"JMA short lines", "JMA", [] { readJmaTideText("abc\ndef\n", 2025); }},
      {"ERDDAP empty", "Marine Institute", [] { readErddapTidePrediction(json::object()); }},
      {"ERDDAP rows object", "Marine Institute",
       [] { readErddapTidePrediction(json::parse(R"({"table": {"rows": {}}})")); }},
      {"CWA empty", "CWA", [] { readCwaTides(json::object(), "1001", kFarPast, kFarFuture); }},
      {"CWA no station", "CWA", [] { readCwaTides(json::parse(kCwaAnswer), "9999", kFarPast, kFarFuture); }},
  };
  for (const Case& c : cases) {
    try {
      c.read();
      // Reached only when the reader returns without throwing. An exception of another type is not
      // caught here and fails the test as well.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const TideReadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.service), std::string::npos) << c.what << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace orvane::weather

namespace orvane::weather {
namespace {

TEST(TextTideReaders, DayBoundariesCenturiesAndShortLines) {
  // A line one character short is skipped whole, its date columns valid or not.
  std::string shortLine = jmaLine("250301");
  // Leaves 135 characters, one less than a full day line. As the text has no other line, nothing
  // can be read and the reader throws.
  shortLine.pop_back();
  EXPECT_THROW(readJmaTideText(shortLine, 2025), TideReadError);
  // Requested for 2025, a line of "24" is read as 2024; 150 cm at 00 JST is
  // 1.50 m at 15:00 UTC the day before.
  std::string line = jmaLine("241231");
  // Overwrites the height of hour 0, which takes the first three columns.
  line.replace(0, 3, "150");
  // Column 87 is where the second high water starts (80 + 7), so this replaces 17:44 with 12:60.
  line.replace(87, 7, "1260150");  // minute 60: no event
  const TideDataSet data = readJmaTideText(line, 2025);
  // The line's own two digits decide the year within the century, and 00:00 in Japan on 31
  // December is 15:00 UTC on the 30th.
  EXPECT_EQ(data.series.front().time, DateTime::utc(2024, 12, 30, 15));
  EXPECT_DOUBLE_EQ(data.series.front().height, 1.5);
  // Of the highs only 05:12 is left, as 12:60 is no time and the other two places are unused.
  EXPECT_EQ(std::count_if(data.extremes.begin(), data.extremes.end(), [](const TideExtreme& e) { return e.isHigh; }),
            1);

  // Hour 24 HKT of 31 December is 16:00 UTC that day.
  std::string hourly = "MM,DD,01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24\n12,31";
  // The same height in every column, since this case is about the last hour's time alone.
  for (int h = 1; h <= 24; ++h) hourly += ",1.5";
  const auto points = readHkoHourly(hourly, 2025);
  ASSERT_EQ(points.size(), 24u);
  // Hour 24 is 00:00 on 1 January 2026 in Hong Kong. Taking off eight hours brings it back into
  // 2025, so the step into the next year must be made before the shift to UTC or come out the
  // same.
  EXPECT_EQ(points.back().time, DateTime::utc(2025, 12, 31, 16));

  // Only predictions: no waters and no observed level; unknown flags are ignored.
  const TideDataSet kartverket = readKartverketTides(
      R"(<tide><waterlevel value="120.0" time="2025-03-01T00:00:00+01:00" flag="pre"/>)"
      R"(<waterlevel value="90.0" time="2025-03-01T01:00:00+01:00" flag="forecast"/></tide>)");
  // Just the level flagged pre is kept. Its midnight at +01:00 is 23:00 UTC on 28 February.
  ASSERT_EQ(kartverket.series.size(), 1u);
  EXPECT_EQ(kartverket.series[0].time, DateTime::utc(2025, 2, 28, 23));
  EXPECT_TRUE(kartverket.extremes.empty());
  // Without an observation both the height and its time stay unset, so a caller can tell that from
  // a level of zero.
  EXPECT_FALSE(kartverket.observedHeight.has_value());
  EXPECT_FALSE(kartverket.observedAt.has_value());
}

}  // namespace
}  // namespace orvane::weather
