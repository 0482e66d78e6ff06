/*
 * Pins down which day texts count as today or later, how daily answers are merged into a map of
 * records keyed by date text, and which service URLs a span of days needs. kToday stands for the
 * current day throughout and also decides a record's forecast flag. URL order and merge rule
 * belong together: the forecast is listed before the historical service, and an earlier answer
 * wins over a later one, so the forecast's values take precedence. Answers are literals and URLs
 * are compared as text, so no server is involved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "weather/daily/core/daily_weather_record.h"

namespace orvane::weather {
namespace {

constexpr auto none = std::nullopt;
const DailyWeatherDate kToday{2026, 12, 16};

TEST(DailyWeatherDates, TodayOrLater) {
  // A day past the month's end is carried over, not refused: 2026-11-47 is 30 November plus 17
  // days, so 17 December, which is after today. Comparing the texts would give false.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"2026-12-16", true}, {"2026-12-15", false}, {"2027-01-01", true}, {"2026-12", false},
      {"2026-12-16-1", false}, {"x-12-16", false}, {"", false}, {"2026-11-47", true}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(isTodayOrLater(text, kToday), expected) << text;
  EXPECT_EQ(kToday.plusDays(-92).ymdText(), "2026-09-15");
  EXPECT_EQ(DailyWeatherDate::ofDayNumber(kToday.dayNumber()), kToday);
}

TEST(DailyWeatherMerge, RecordsFromTheDailySeries) {
  DailyWeatherMap map;
  // Values pair with times by index, and the number 7 among the times drops its slot without
  // shifting the rest: 17 December still reads index 3, so code 61. The code 3.7 is cut to 3, and
  // "x" becomes none.
  const auto answer = nlohmann::json::parse(R"({"daily": {
      "time": ["2026-12-15", "2026-12-16", 7, "2026-12-17"],
      "weather_code": [3.7, "x", 1, 61],
      "cloud_cover_mean": [80, 20, 1, null],
      "precipitation_sum": [0.2, 0, 1],
      "temperature_2m_max": [4.5, 6, 1, 3],
      "temperature_2m_min": [-1.5, 0.5, 1, -2]}})");
  mergeDailyWeatherJson(answer, map, kToday);
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map["2026-12-15"], (DailyWeatherRecord{false, 3, 80, 0.2, 4.5, -1.5}));
  EXPECT_EQ(map["2026-12-16"], (DailyWeatherRecord{true, none, 20, 0, 6, 0.5}));
  // A series shorter than the times leaves the later days none.
  EXPECT_EQ(map["2026-12-17"], (DailyWeatherRecord{true, 61, none, none, 3, -2}));
}

TEST(DailyWeatherMerge, FirstAnswerWinsUnlessItLacksCodeAndCloud) {
  DailyWeatherMap map;
  mergeDailyWeatherJson(nlohmann::json::parse(R"({"daily": {"time": ["2026-10-01", "2026-10-02"],
      "weather_code": [1, null], "cloud_cover_mean": [10, null], "temperature_2m_max": [15, 16]}})"),
                        map, kToday);
  mergeDailyWeatherJson(nlohmann::json::parse(R"({"daily": {"time": ["2026-10-01", "2026-10-02", "2026-10-03"],
      "weather_code": [2, 3, null], "cloud_cover_mean": [90, 95, null]}})"),
                        map, kToday);
  EXPECT_EQ(map["2026-10-01"].weatherCode, 1);
  EXPECT_EQ(map["2026-10-01"].temperatureMax, 15);
  EXPECT_EQ(map["2026-10-02"].weatherCode, 3);  // the first had neither code nor cloud
  // The second answer replaced the whole record, so the first one's 16 degrees is gone rather than
  // kept beside code 3.
  EXPECT_EQ(map["2026-10-02"].temperatureMax, none);
  EXPECT_EQ(map["2026-10-03"], DailyWeatherRecord{});
  // Answers without the daily times change nothing.
  const DailyWeatherMap before = map;
  for (const char* text : {R"({"daily": 3})", R"({"daily": {"weather_code": [1]}})", R"({"hourly": {}})", "[1]"}) {
    mergeDailyWeatherJson(nlohmann::json::parse(text), map, kToday);
    EXPECT_EQ(map, before) << text;
  }
  mergeDailyWeatherJson(none, map, kToday);
  EXPECT_EQ(map, before);
}

TEST(DailyWeatherRequests, ServicesBySpan) {
  const DailyWeatherServices services{"http://f", "http://a", "http://h", "http://q"};
  const std::string fields =
      "&daily=weather_code,cloud_cover_mean,precipitation_sum,temperature_2m_max,temperature_2m_min";
  const std::string forecast =
      "http://f/v1/forecast?latitude=47.377&longitude=-8.541" + fields + "&past_days=92&forecast_days=16&timezone=auto";
  struct Case {
    const char* name;
    DailyWeatherDate start, end;
    std::vector<std::string> urls;
  };
  // Historical requests end at 31 October, 46 days before today, so a span starting 40 days back
  // needs the forecast alone. "future only" starts at day 16, while 16 forecast days counted from
  // today end at day 15.
  const std::vector<Case> cases = {
      {"recent", kToday.plusDays(-40), kToday.plusDays(14), {forecast}},
      {"old", {2026, 1, 1}, {2026, 2, 10},
       {"http://h/v1/forecast?latitude=47.377&longitude=-8.541" + fields +
        "&start_date=2026-01-01&end_date=2026-02-10&timezone=auto"}},
      {"both", kToday.plusDays(-60), kToday.plusDays(3),
       {forecast, "http://h/v1/forecast?latitude=47.377&longitude=-8.541" + fields +
                      "&start_date=2026-10-17&end_date=2026-10-31&timezone=auto"}},
      {"archive years", {2021, 12, 20}, {2022, 1, 10},
       {"http://a/v1/archive?latitude=47.377&longitude=-8.541" + fields +
        "&start_date=2021-12-20&end_date=2022-01-10&timezone=auto"}},
      {"future only", kToday.plusDays(16), kToday.plusDays(20), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dailyWeatherRequestUrls(c.start, c.end, kToday, 47.37651, -8.5406, services), c.urls) << c.name;
  }
}

}  // namespace
}  // namespace orvane::weather
