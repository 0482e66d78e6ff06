// A week of tide data as the tide views compute it: the hourly series through
// the high and low waters, and the waters found again in that series; and a
// NOAA CO-OPS week read from its JSON answers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/json_parse.h"
#include "weather/tides/core/noaa_tide_reader.h"
#include "weather/tides/core/tide_series.h"

namespace {

using orvane::base::DateTime;
using orvane::base::Duration;
using namespace orvane::weather;

const DateTime kStart = DateTime::utc(2024, 6, 1, 3, 10);

// A mixed semidiurnal tide (12 h 25 min and 12 h periods): unequal highs.
double tide(double minutes) {
  return 1.2 + 0.9 * std::cos(2 * std::numbers::pi * minutes / 745) + 0.3 * std::cos(2 * std::numbers::pi * minutes / 720);
}

// The week's high and low waters, one every 6 h 12 min or so.
std::vector<TideExtreme> weekOfWaters() {
  std::vector<TideExtreme> waters;
  for (int k = 0; k * 372 <= 7 * 24 * 60 + 372; ++k) {
    waters.push_back({kStart + Duration::minutes(k * 372), tide(k * 372.0), k % 2 == 0});
  }
  return waters;
}

void BM_SevenDayTideSeriesWithHighsAndLows(benchmark::State& state) {
  const std::vector<TideExtreme> waters = weekOfWaters();
  for (auto _ : state) {
    std::vector<TidePoint> series = interpolateTideExtremes(waters);
    std::vector<TideExtreme> found = findLocalTideExtremes(series);
    benchmark::DoNotOptimize(series.data());
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_SevenDayTideSeriesWithHighsAndLows)->Unit(benchmark::kMicrosecond);

std::string noaaTime(const DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", static_cast<int>(t.year()), t.month(), t.day(), t.hour(),
                t.minute());
  return text;
}

void BM_SevenDayNoaaAnswers(benchmark::State& state) {
  nlohmann::json hourly{{"predictions", nlohmann::json::array()}};
  for (int h = 0; h < 8 * 24; ++h) {
    const DateTime t = DateTime::utc(2024, 5, 31) + Duration::hours(h);
    char height[16];
    std::snprintf(height, sizeof height, "%.3f", tide(h * 60.0));
    hourly["predictions"].push_back({{"t", noaaTime(t)}, {"v", height}});
  }
  nlohmann::json hilo{{"predictions", nlohmann::json::array()}};
  for (const TideExtreme& water : weekOfWaters()) {
    hilo["predictions"].push_back({{"t", noaaTime(water.time)}, {"v", std::to_string(water.height)},
                                   {"type", water.isHigh ? "H" : "L"}});
  }
  const std::string hourlyText = hourly.dump();
  const std::string hiloText = hilo.dump();
  for (auto _ : state) {
    std::vector<TidePoint> series = readNoaaPredictions(orvane::base::parseJson(hourlyText));
    std::vector<TideExtreme> waters = readNoaaHiLo(orvane::base::parseJson(hiloText));
    benchmark::DoNotOptimize(series.data());
    benchmark::DoNotOptimize(waters.data());
  }
}
BENCHMARK(BM_SevenDayNoaaAnswers)->Unit(benchmark::kMicrosecond);

}  // namespace
