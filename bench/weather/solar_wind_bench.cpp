// The 7-day solar-wind window as the card loads it: NOAA's plasma and
// magnetic-field products (10,080 minute rows each), decoded from their JSON
// text, read by column and merged with a day of real-time minutes to the
// 7-day point budgets. Goal: well under 50 ms, the chart's paint included.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "weather/space_weather/core/solar_wind_series.h"
#include "weather/space_weather/core/solar_wind_window.h"

namespace {

using namespace orvane::weather;

// 10,080 minutes, the rows of each product table.
constexpr int kWeekMinutes = 7 * 24 * 60;

// Minute 0 is 2024-03-01T00:00 UTC. The cut at 19 characters ends the text at the whole seconds;
// the product rows append ".000" themselves, while the real-time rows use it bare.
std::string timeText(int minute) {
  const orvane::base::DateTime time =
      orvane::base::DateTime::fromMillisecondsSinceEpoch(1709251200000LL + minute * 60000LL, true);
  return time.toString().substr(0, 19);
}

// A week of minute rows: `row` writes one from its time text and minute.
template <typename Row>
std::string table(const char* header, Row row) {
  // The header is the first row of the array, so every data row can start with a comma without a
  // special case.
  std::string text = std::string("[") + header;
  for (int m = 0; m < kWeekMinutes; ++m) text += "," + row(timeText(m), m);
  return text + "]";
}

// The quotes are part of the text: 4.0 becomes "4.00" as a JSON string, because the product tables
// carry their numbers as strings.
std::string cell(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "\"%.2f\"", value);
  return text;
}

// Covers minutes 8,640 to 10,079, the last day of the same week. The live rows therefore overlap
// the product rows minute for minute, and the merge has to deal with both. Here the numbers are
// bare JSON numbers, not strings.
std::string realtimeDay() {
  std::string text = "[";
  char row[256];
  for (int m = kWeekMinutes - 1440; m < kWeekMinutes; ++m) {
    std::snprintf(row, sizeof row,
                  R"(%s{"time_tag":"%s","active":true,"source":"DSCOVR","proton_speed":%.1f,"proton_density":%.2f,)"
                  R"("proton_temperature":%.0f,"bt":6.1,"bz_gsm":-2.0,"phi_gsm":120.0,"theta_gsm":-10.0})",
                  m == kWeekMinutes - 1440 ? "" : ",", timeText(m).c_str(), 410.0, 5.0, 100000.0);
    text += row;
  }
  return text + "]";
}

// One iteration does the whole load: it decodes three texts, reads them by column and merges seven
// series. The texts are made before the loop and are not timed.
void BM_SevenDaySolarWind(benchmark::State& state) {
  const std::string plasmaText =
      table(R"(["time_tag","density","speed","temperature"])", [](const std::string& time, int m) {
        // The cells must follow the header's order: density 4.0 to 5.2, speed 400 to 496,
        // temperature 90,000 to 90,999. The different remainders keep the columns from repeating
        // in step.
        return "[\"" + time + ".000\"," + cell(4.0 + m % 13 * 0.1) + "," + cell(400.0 + m % 97) + "," +
               cell(90000.0 + m % 1000) + "]";
      });
  const std::string magText =
      table(R"(["time_tag","bx_gsm","by_gsm","bz_gsm","lon_gsm","lat_gsm","bt"])", [](const std::string& time, int m) {
        // After the time come two constant columns, then bz from -5 to 5, lon from 0 to 359, lat
        // from -45 to 44 and bt from 6 to 12, again in header order.
        return "[\"" + time + ".000\",\"1.00\",\"-2.00\"," + cell(-5.0 + m % 11) + "," + cell(m % 360) + "," +
               cell(-45.0 + m % 90) + "," + cell(6.0 + m % 7) + "]";
      });
  const std::string realtimeText = realtimeDay();
  const orvane::base::Duration week = orvane::base::Duration::days(7);
  for (auto _ : state) {
    const SolarWindPlasma product = parsePlasmaProduct(orvane::base::parseJson(plasmaText));
    const SolarWindMag field = parseMagProduct(orvane::base::parseJson(magText));
    // Decoded once and read twice, since one real-time document holds both the plasma and the
    // field values.
    const nlohmann::json realtime = orvane::base::parseJson(realtimeText);
    const SolarWindPlasma livePlasma = parseRealtimePlasma(realtime);
    const SolarWindMag liveField = parseRealtimeMag(realtime);
    benchmark::DoNotOptimize(mergeSeries(product.speed, livePlasma.speed, plasmaPointBudget(week)));
    benchmark::DoNotOptimize(mergeSeries(product.density, livePlasma.density, plasmaPointBudget(week)));
    benchmark::DoNotOptimize(mergeSeries(product.temperature, livePlasma.temperature, plasmaPointBudget(week)));
    benchmark::DoNotOptimize(mergeSeries(field.bz, liveField.bz, magPointBudget(week)));
    benchmark::DoNotOptimize(mergeSeries(field.bt, liveField.bt, magPointBudget(week)));
    benchmark::DoNotOptimize(mergeSeries(field.lat, liveField.lat, magPointBudget(week)));
    benchmark::DoNotOptimize(mergeSeries(field.lon, liveField.lon, magPointBudget(week)));
  }
  // Counts the 20,160 product rows of an iteration; the 1,440 real-time rows are left out of the
  // rate.
  state.SetItemsProcessed(state.iterations() * 2 * kWeekMinutes);
}
BENCHMARK(BM_SevenDaySolarWind)->Unit(benchmark::kMillisecond);

}  // namespace
