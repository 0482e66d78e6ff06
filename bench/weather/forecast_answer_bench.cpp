// The four answers of a 16-day hourly point forecast (with its 7 past days)
// decoded and parsed into the point forecast: the step that runs on the UI
// loop after every forecast fetch. Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/json_parse.h"
#include "weather/forecast/core/forecast_answer_parser.h"
#include "weather/forecast/core/forecast_variables.h"

namespace {

using nlohmann::json;
using namespace orvane::weather;

// The hour counts from 2024-05-25T00:00, and the day number picks the month: hour 167 is day 6 and
// gives 2024-05-31T23:00, hour 168 is day 7 and gives 2024-06-01T00:00.
std::string hourText(int hour) {
  char text[32];
  const int day = hour / 24;
  // 2024-05-25 onward: 7 past days, then 16 forecast days.
  std::snprintf(text, sizeof text, "2024-%02d-%02dT%02d:00", day < 7 ? 5 : 6, day < 7 ? 25 + day : day - 6,
                hour % 24);
  return text;
}

// The first hour shifts the time column only. The values are counted from 0 again, so each column
// is as long as the time column wherever the answer starts.
json hourlyAnswer(int hours, const std::vector<std::string>& keys, int firstHour = 0) {
  json hourly;
  json times = json::array();
  for (int h = firstHour; h < firstHour + hours; ++h) times.push_back(hourText(h));
  hourly["time"] = times;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    json values = json::array();
    // Every 17th hour, starting with the first, is null, so the parser also meets gaps. The other
    // values run from 10 to just under 40, and k shifts each column: hour 1 gives 12.33 for k = 0
    // and 12.67 for k = 1.
    for (int h = 0; h < hours; ++h) values.push_back(h % 17 == 0 ? json(nullptr) : json(10.0 + (h * 7 + k) % 90 / 3.0));
    hourly[keys[k]] = values;
  }
  return hourly;
}

struct Answers {
  std::string main, spread, air, seeing;
};

Answers answers() {
  const int hours = 23 * 24;
  json main = {{"utc_offset_seconds", 7200}, {"hourly", hourlyAnswer(hours, forecastHourlyVariables())}};
  json daily;
  json days = json::array();
  // The first ten characters keep the date and drop "T00:00".
  for (int d = 0; d < 23; ++d) days.push_back(hourText(d * 24).substr(0, 10));
  daily["time"] = days;
  for (const std::string& key : forecastDailyVariables()) {
    json values = json::array();
    for (int d = 0; d < 23; ++d) values.push_back(d * 1.5);
    daily[key] = values;
  }
  main["daily"] = daily;
  std::vector<std::string> spreadKeys;
  for (const std::string& model : cloudComparisonModels()) {
    for (const char* prefix : {"cloud_cover_", "cloud_cover_low_", "cloud_cover_mid_", "cloud_cover_high_",
                               "precipitation_"}) {
      spreadKeys.push_back(prefix + model);
    }
  }
  // Hour 144 is 2024-05-31T00:00, so this answer starts six days after the main one. The parser
  // gets time columns that differ in start and length.
  const json spread = {{"hourly", hourlyAnswer(10 * 24, spreadKeys, 6 * 24)}};
  const json air = {{"hourly", hourlyAnswer(12 * 24, airQualityVariables())}};
  json series = json::array();
  // 24 steps of three hours, counted from the init time below, which is hour 168 of the main
  // answer.
  for (int t = 3; t <= 72; t += 3) series.push_back({{"timepoint", t}, {"seeing", t % 8}, {"transparency", t % 7}});
  const json seeing = {{"init", "2024060100"}, {"dataseries", series}};
  return {main.dump(), spread.dump(), air.dump(), seeing.dump()};
}

void BM_SixteenDayForecastAnswersToPointForecast(benchmark::State& state) {
  // The texts are built before the loop, so only decoding and parsing are timed.
  const Answers texts = answers();
  for (auto _ : state) {
    const PointForecast forecast = parseForecastAnswer(
        orvane::base::parseJson(texts.main), orvane::base::parseJson(texts.spread), orvane::base::parseJson(texts.air),
        orvane::base::parseJson(texts.seeing), std::nullopt, false, 47.4, 8.5);
    benchmark::DoNotOptimize(forecast.hours.data());
  }
}
BENCHMARK(BM_SixteenDayForecastAnswersToPointForecast)->Unit(benchmark::kMillisecond);

}  // namespace
