// Reading each space-weather text product and the daily weather answer, at
// the sizes the services publish: a 30-day nowcast, 30 days of indices, the
// 3-day, 27-day and 45-day forecasts, a year of EISN values and a yearly Kp
// archive file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "tests/weather/space_weather/core/space_weather_fixtures.h"
#include "weather/daily/core/daily_weather_record.h"
#include "weather/space_weather/core/eisn_sunspots.h"
#include "weather/space_weather/core/gfz_kp_series.h"
#include "weather/space_weather/core/gfz_kp_texts.h"
#include "weather/space_weather/core/noaa_geomagnetic_products.h"

namespace {

using namespace orvane::weather;

// The values go straight to snprintf, so they must match the pattern's conversions, and text must
// be passed as a C string. A line longer than 255 characters would be cut.
std::string format(const char* pattern, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, pattern, values...);
  return line;
}

// 30 days of eight three-hour slots make 240 rows below one comment line.
std::string nowcastMonth() {
  std::string text = "# Kp and ap nowcast\n";
  for (int day = 1; day <= 30; ++day) {
    for (int slot = 0; slot < 8; ++slot) {
      // Each row gives the slot's start and middle hour, zero-padded: slot 1 writes 03.0 and
      // 04.50, slot 7 writes 21.0 and 22.50. The Kp value is a multiple of 0.667 up to 5.336, and
      // the last number but one stays below 80.
      text += format("2026 11 %02d %04.1f %05.2f 34300.000 34300.0625 %5.3f %3d 0\n", day, slot * 3.0,
                     slot * 3.0 + 1.5, (day + slot) % 9 * 0.667, (day * slot) % 80);
    }
  }
  return text;
}

std::string indicesMonth() {
  // Keeps the fixture's heading up to its first matching data row, so the generated rows follow a
  // real heading. If the date were no longer in the fixture, find would return npos and substr
  // would keep the whole text, so the two must change together.
  std::string text = fixtures::kDailyIndices.substr(0, fixtures::kDailyIndices.find("2026 12 15"));
  for (int day = 1; day <= 30; ++day) {
    // In the last group 1.67 and -1.00 touch without a blank, so splitting at blanks alone would
    // not separate these two values.
    text += format("2026 11 %02d     5  1 2 1 1 2 2 1 1     4  1 1 1 2 1 1 0 0     6  1.33 1.67 1.00 1.33 2.00 "
                   "1.67-1.00 1.33\n",
                   day);
  }
  return text;
}

std::string twentySevenDays() {
  // The heading is borrowed from the fixture in the same way, cut at its row for 18 December.
  std::string text = fixtures::kTwentySevenDay.substr(0, fixtures::kTwentySevenDay.find("2026 Dec 18"));
  for (int day = 0; day < 27; ++day) text += format("2026 Dec %02d     140          12          4\n", day % 28 + 1);
  return text;
}

// The AP section is nine lines of five date and value pairs, 45 in all. A second section with its
// own heading follows, so the text also holds pairs that are flux and not AP.
std::string fortyFiveDays() {
  std::string text = ":Product: 45 Day AP Forecast  45DF.txt\n:Issued: 2026 Dec 16 2005 UTC\n45-DAY AP FORECAST\n";
  for (int row = 0; row < 9; ++row) {
    for (int pair = 0; pair < 5; ++pair) text += format("%02dDec26 %03d ", row * 5 + pair % 28 + 1, 5 + pair);
    text += "\n";
  }
  return text + "45-DAY F10.7 CM FLUX FORECAST\n17Dec26 140 18Dec26 138\n";
}

std::string eisnYear() {
  std::string text = "# EISN\n";
  for (int day = 0; day < 365; ++day) {
    // Dividing by 31 keeps the month within 1 to 12 (day 364 gives 12), and the remainder by 28
    // keeps the day valid in every month.
    text += format("2026 %02d %02d 2026.%03d  %3d  10.1  25  21\n", day / 31 + 1, day % 28 + 1, day, day % 200);
  }
  return text;
}

std::string archiveYear() {
  std::string text = "#YYY MM DD days days_m Bsr dB Kp1 ...\n";
  for (int day = 0; day < 365; ++day) {
    std::string line = format("2024 %02d %02d 33603 33603.5 2600 %2d", day / 31 + 1, day % 28 + 1, day % 27 + 1);
    for (int slot = 0; slot < 8; ++slot) line += format(" %6.3f", slot * 0.333);
    for (int slot = 0; slot < 8; ++slot) line += format(" %4d", slot * 3);
    line += format(" %3d %3d 140.1 141.2 2", 7, 80);
    // A line built here is 150 characters long, and blanks fill it to 156. Taking the larger of
    // the two lengths means that a longer line would never be cut.
    line.resize(std::max<std::size_t>(line.size(), 156), ' ');
    text += line + "\n";
  }
  return text;
}

std::string dailyWeatherAnswer() {
  std::string times;
  std::string codes;
  for (int day = 0; day < 108; ++day) {
    // Months of 28 days, from 2026-09-01 to 2026-12-24: day 107 gives month 107 / 28 + 9 = 12 and
    // day 23 + 1 = 24. No date repeats, and the comma is left out before the first entry only.
    times += format("%s\"2026-%02d-%02d\"", day ? "," : "", day / 28 + 9, day % 28 + 1);
    codes += format("%s%d", day ? "," : "", day % 4);
  }
  // The same 108 numbers, 0 to 3 in turn, serve all five value columns, so each is as long as the
  // time column.
  return "{\"daily\": {\"time\": [" + times + "], \"weather_code\": [" + codes + "], \"cloud_cover_mean\": [" + codes +
         "], \"precipitation_sum\": [" + codes + "], \"temperature_2m_max\": [" + codes +
         "], \"temperature_2m_min\": [" + codes + "]}}";
}

void BM_GfzNowcast(benchmark::State& state) {
  const std::string text = nowcastMonth();
  for (auto _ : state) benchmark::DoNotOptimize(parseGfzNowcast(text));
}
BENCHMARK(BM_GfzNowcast);

void BM_DailyGeomagneticIndices(benchmark::State& state) {
  const std::string text = indicesMonth();
  for (auto _ : state) benchmark::DoNotOptimize(parseDailyGeomagneticIndices(text));
}
BENCHMARK(BM_DailyGeomagneticIndices);

void BM_ThreeDayForecast(benchmark::State& state) {
  // Reads the fixture as it is; the year is handed in separately.
  for (auto _ : state) benchmark::DoNotOptimize(parseThreeDayForecast(fixtures::kThreeDay, 2026));
}
BENCHMARK(BM_ThreeDayForecast);

void BM_TwentySevenDayOutlook(benchmark::State& state) {
  const std::string text = twentySevenDays();
  for (auto _ : state) benchmark::DoNotOptimize(parseTwentySevenDayOutlook(text));
}
BENCHMARK(BM_TwentySevenDayOutlook);

void BM_FortyFiveDayForecast(benchmark::State& state) {
  const std::string text = fortyFiveDays();
  for (auto _ : state) benchmark::DoNotOptimize(parseFortyFiveDayForecast(text));
}
BENCHMARK(BM_FortyFiveDayForecast);

void BM_EisnYear(benchmark::State& state) {
  const std::string text = eisnYear();
  for (auto _ : state) benchmark::DoNotOptimize(parseEisn(text));
}
BENCHMARK(BM_EisnYear);

void BM_KpArchiveYear(benchmark::State& state) {
  const std::string text = archiveYear();
  for (auto _ : state) benchmark::DoNotOptimize(parseKpArchiveText(text));
}
BENCHMARK(BM_KpArchiveYear);

void BM_DailyWeatherMerge(benchmark::State& state) {
  // Decoded before the loop, so the timing covers the merge alone.
  const auto answer = nlohmann::json::parse(dailyWeatherAnswer());
  for (auto _ : state) {
    // A new map for each iteration makes every merge start empty. With a shared map, later rounds
    // would meet the entries of the first.
    DailyWeatherMap map;
    mergeDailyWeatherJson(answer, map, {2026, 12, 16});
    benchmark::DoNotOptimize(map);
  }
}
BENCHMARK(BM_DailyWeatherMerge);

}  // namespace
