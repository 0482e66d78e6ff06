/*
 * Checks the readers of four space weather products: the Dst and Hp30 series, the NOAA scales and
 * the SWPC alerts. The tests parse a sample from the shared fixtures or a short inline document
 * and compare the typed result. They draw one line throughout: a missing or null member is skipped
 * or gets a default, while a member of the wrong JSON type makes the reader throw
 * SpaceWeatherProductError for the whole document. Times without a zone are read as UTC.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json_parse.h"
#include "index_card_fixtures.h"
#include "weather/space_weather/core/geomagnetic_index_series.h"
#include "weather/space_weather/core/noaa_scales.h"
#include "weather/space_weather/core/space_weather_product_error.h"
#include "weather/space_weather/core/swpc_alerts.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using nlohmann::json;

json doc(const std::string& text) { return base::parseJson(text); }

TEST(DstSeriesTest, ReadsTheProductSkippingSamplesWithoutTimeOrValueAscending) {
  const std::vector<TimedValue> series = parseDstSeries(doc(fixtures::kDst));
  // The fixture has two samples for 12:00. The one with null is dropped and the later one with
  // -18.5 stays, so a null value does not claim its hour.
  const std::vector<TimedValue> expected{{DateTime::utc(2024, 5, 10, 11), 12},
                                         {DateTime::utc(2024, 5, 10, 12), -18.5},
                                         {DateTime::utc(2024, 5, 10, 13), -41}};
  EXPECT_EQ(series, expected);
}

// A null value only loses its sample, but a value given as text or a stray number among the
// objects refuses the whole list.
TEST(DstSeriesTest, RefusesWrongShapesAsAWhole) {
  for (const char* text : {R"({"time_tag": "2024-05-10 11:00:00", "dst": 3})",
                           R"([["time_tag", "dst"], ["2024-05-10 11:00:00", 3]])",
                           R"([{"time_tag": "2024-05-10 11:00:00", "dst": "3"}])",
                           R"([{"time_tag": "2024-05-10 11:00:00", "dst": 3}, 7])"}) {
    EXPECT_THROW(parseDstSeries(doc(text)), SpaceWeatherProductError) << text;
  }
  EXPECT_TRUE(parseDstSeries(doc("[]")).empty());
}

TEST(Hp30SeriesTest, PairsUpToTheShorterListAndDropsNegativeAndMissingValues) {
  const std::vector<TimedValue> series = parseHp30Series(doc(fixtures::kHp30));
  // 10 times, 8 values: -1 and null are dropped, the last two times unpaired.
  ASSERT_EQ(series.size(), 6u);
  EXPECT_EQ(series.front(), (TimedValue{DateTime::utc(2024, 5, 10, 10), 2.333}));
  // Pairing goes by position in both lists before values are dropped: the -1 at 11:00 disappears
  // and 4.667 still belongs to 11:30.
  EXPECT_EQ(series[2], (TimedValue{DateTime::utc(2024, 5, 10, 11, 30), 4.667}));
  EXPECT_EQ(series.back(), (TimedValue{DateTime::utc(2024, 5, 10, 13, 30), 7.667}));
}

// Either list may be missing or null, since no pair can be formed then. A list of another type, or
// text in place of a number, throws.
TEST(Hp30SeriesTest, MissingOrNullListsAreEmptyAndOtherShapesFail) {
  EXPECT_TRUE(parseHp30Series(doc(R"({"datetime": null})")).empty());
  EXPECT_TRUE(parseHp30Series(doc(R"({"Hp30": [1, 2]})")).empty());
  for (const char* text : {"[]", R"({"datetime": "2024-05-10T10:00:00Z", "Hp30": [1]})",
                           R"({"datetime": ["2024-05-10T10:00:00Z"], "Hp30": {"a": 1}})",
                           R"({"datetime": ["2024-05-10T10:00:00Z"], "Hp30": ["2.3"]})"}) {
    EXPECT_THROW(parseHp30Series(doc(text)), SpaceWeatherProductError) << text;
  }
}

TEST(Hp30SeriesTest, TheRequestCoversThirtyOneDaysUpToTheNextFullHour) {
  struct Case {
    DateTime now;
    std::string path;
  };
  // The end is the next full hour even when now is already on the hour: 12:40:05 and 12:00 both
  // give 13:00. The start lies 31 days earlier, so an end of 1 January 2025 gives 1 December 2024.
  const std::vector<Case> cases{
      {DateTime::utc(2024, 5, 10, 12, 40, 5),
       "/app/json/?start=2024-04-09T13:00:00Z&end=2024-05-10T13:00:00Z&index=Hp30"},
      {DateTime::utc(2024, 5, 10, 12, 0), "/app/json/?start=2024-04-09T13:00:00Z&end=2024-05-10T13:00:00Z&index=Hp30"},
      {DateTime::utc(2024, 12, 31, 23, 59), "/app/json/?start=2024-12-01T00:00:00Z&end=2025-01-01T00:00:00Z&index=Hp30"},
  };
  for (const Case& c : cases) EXPECT_EQ(hp30RequestPath(c.now), c.path) << c.now.toIso8601String();
}

// Levels come from the "0" entry and probabilities from the "1" entry. G is "3" although "-1"
// holds 1 and "1" holds 4, and the null S level of "0" reads as "0".
TEST(NoaaScalesTest, ReadsTodaysLevelsAndTomorrowsProbabilities) {
  const NoaaScalesSnapshot snapshot = parseNoaaScales(doc(fixtures::kNoaaScales));
  EXPECT_EQ(snapshot.issueTime, DateTime::utc(2024, 5, 10, 11, 35));
  EXPECT_EQ(snapshot.r, "2");
  EXPECT_EQ(snapshot.s, "0");
  EXPECT_EQ(snapshot.g, "3");
  EXPECT_EQ(snapshot.rMinorProb, "60");
  EXPECT_EQ(snapshot.rMajorProb, "25");
  EXPECT_EQ(snapshot.sProb, "15");
}

TEST(NoaaScalesTest, AbsentPartsReadAsLevelZeroOrNone) {
  const NoaaScalesSnapshot snapshot =
      parseNoaaScales(doc(R"({"0": {"DateStamp": "2024-05-10", "R": {"Scale": "null"}, "S": {}, "G": null}})"));
  // The date alone is not enough for an issue time, as the time stamp is missing here.
  EXPECT_EQ(snapshot.issueTime, std::nullopt);
  // The level was the text "null", which counts as missing just as a JSON null does.
  EXPECT_EQ(snapshot.r, "0");
  EXPECT_EQ(snapshot.s, "0");
  EXPECT_EQ(snapshot.g, "0");
  EXPECT_EQ(snapshot.rMinorProb, std::nullopt);
  EXPECT_EQ(snapshot.sProb, std::nullopt);
  // A level given as a number is turned into text, and a null "1" entry is accepted.
  EXPECT_EQ(parseNoaaScales(doc(R"({"0": {"G": {"Scale": 4}}, "1": null})")).g, "4");
}

TEST(NoaaScalesTest, ABlankScaleReadsAsMissingAndAnyOtherTextIsKept) {
  // Each first part is a whole member, or nothing, placed inside the "R" object below. " 1" keeps
  // its blank, because only wholly blank text counts as missing.
  const std::vector<std::pair<std::string, std::string>> cases{
      {R"("Scale": "")", "0"},   {R"("Scale": "  ")", "0"}, {R"("Scale": null)", "0"}, {"", "0"},
      {R"("Scale": "0")", "0"},  {R"("Scale": " 1")", " 1"}, {R"("Scale": "x")", "x"}, {R"("Scale": 2)", "2"}};
  for (const auto& [member, level] : cases) {
    EXPECT_EQ(parseNoaaScales(doc(R"({"0": {"R": {)" + member + "}}}")).r, level) << member;
  }
}

// The "0" entry is required, so a document with only "1" is refused; the other cases put a list,
// text or number where an object belongs.
TEST(NoaaScalesTest, RefusesWrongShapesAsAWhole) {
  for (const char* text : {"[]", R"({"1": {}})", R"({"0": "today"})", R"({"0": {}, "1": []})",
                           R"({"0": {"R": "2"}})", R"({"0": {}, "1": {"S": 15}})"}) {
    EXPECT_THROW(parseNoaaScales(doc(text)), SpaceWeatherProductError) << text;
  }
}

// Levels are text: 1 and 2 are moderate, 3 and above severe. Zero, negative numbers and text that
// is no number give none.
TEST(NoaaScalesTest, SeverityBandsOnBothSidesOfEachLimit) {
  const std::vector<std::pair<std::string, ScaleSeverity>> cases{
      {"-1", ScaleSeverity::none},    {"0", ScaleSeverity::none},       {"x", ScaleSeverity::none},
      {"", ScaleSeverity::none},      {"1", ScaleSeverity::moderate},   {"2", ScaleSeverity::moderate},
      {"3", ScaleSeverity::severe},   {"5", ScaleSeverity::severe}};
  for (const auto& [level, severity] : cases) EXPECT_EQ(scaleSeverity(level), severity) << level;
}

TEST(SwpcAlertsTest, TakesHeadlinesInProductOrder) {
  const std::vector<SpaceWeatherAlert> alerts = parseSwpcAlerts(doc(fixtures::kSwpcAlerts));
  ASSERT_EQ(alerts.size(), 4u);
  EXPECT_EQ(alerts[0].productId, "K07A");
  EXPECT_EQ(alerts[0].issueTime, DateTime::utc(2024, 5, 10, 11, 30, 12, 837));
  // The headline is the first line that begins with an alert prefix, here the third, with its
  // carriage return removed.
  EXPECT_EQ(alerts[0].headline, "WARNING: Geomagnetic K-index of 7 expected");
  EXPECT_EQ(alerts[1].headline, "ALERT: Electron 2MeV Integral Flux exceeded 1000pfu");
  EXPECT_EQ(alerts[2].issueTime, std::nullopt);
  // "SUMMARY:" is no alert prefix. The message has no qualifying line, so its first line is used,
  // as it is for alerts[3].
  EXPECT_EQ(alerts[2].headline, "SUMMARY: X-ray Event exceeded X1");
  EXPECT_EQ(alerts[3].headline, "Space Weather Message Code: WATA50");
}

// The match is on upper-case words at the start of the line, colon included, so "ALERT x" and
// "alert: x" fail.
TEST(SwpcAlertsTest, EveryHeadlinePrefixQualifiesAndNothingElse) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"ALERT: x", true},         {"WARNING: x", true},          {"WATCH: x", true},
      {"CONTINUED ALERT: x", true}, {"EXTENDED WARNING: x", true}, {"SUMMARY: x", false},
      {"CANCEL WATCH: x", false}, {"alert: x", false},           {"ALERT x", false}};
  for (const auto& [line, qualifies] : cases) EXPECT_EQ(isAlertHeadline(line), qualifies) << line;
  EXPECT_EQ(alertHeadline(""), "");
  EXPECT_EQ(alertHeadline("  first  \r\nsecond"), "first");
}

TEST(SwpcAlertsTest, MissingMembersAreEmptyAndWrongShapesFail) {
  const std::vector<SpaceWeatherAlert> alerts = parseSwpcAlerts(doc(R"([{}])"));
  ASSERT_EQ(alerts.size(), 1u);
  // An alert without members is kept with default values rather than dropped.
  EXPECT_EQ(alerts[0], SpaceWeatherAlert{});
  for (const char* text : {"{}", R"([{"message": "ALERT: x"}, "ALERT: y"])", R"([[1]])"}) {
    EXPECT_THROW(parseSwpcAlerts(doc(text)), SpaceWeatherProductError) << text;
  }
}

TEST(SwpcAlertsTest, ShownAlertsFollowTheWindowAndNeedAnIssueTime) {
  const DateTime now = DateTime::utc(2024, 5, 10, 12);
  const std::vector<SpaceWeatherAlert> alerts{{"A", now.subtract(Duration::hours(25)), "old"},
                                              {"B", std::nullopt, "timeless"},
                                              {"C", now.subtract(Duration::hours(23)), "recent"},
                                              {"D", now.subtract(Duration::days(400)), "ancient"}};
  // Joins the product ids, so one string shows both which alerts are left and in what order.
  const auto ids = [](const std::vector<SpaceWeatherAlert>& shown) {
    std::string text;
    for (const SpaceWeatherAlert& alert : shown) text += alert.productId;
    return text;
  };
  EXPECT_EQ(ids(shownAlerts(alerts, Duration::days(1), now)), "C");
  // Three days take in the alert of 25 hours ago as well, and the list keeps the order it came in.
  EXPECT_EQ(ids(shownAlerts(alerts, Duration::days(3), now)), "AC");
  // A zero window means no limit, so even the alert of 400 days ago is shown. "B" has no issue
  // time and stays out here too.
  EXPECT_EQ(ids(shownAlerts(alerts, Duration(), now)), "ACD");
}

}  // namespace
}  // namespace orvane::weather
