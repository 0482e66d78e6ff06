// A year of hourly tide predictions (8,760 rows) read by each station
// reader from the text of its service's answer, JSON decoding included.
// Each should stay well under 50 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "base/json_parse.h"
#include "weather/tides/core/cwa_tide_reader.h"
#include "weather/tides/core/dmi_tide_reader.h"
#include "weather/tides/core/erddap_tide_reader.h"
#include "weather/tides/core/hko_tide_reader.h"
#include "weather/tides/core/iwls_tide_reader.h"
#include "weather/tides/core/jma_tide_reader.h"
#include "weather/tides/core/kartverket_tide_reader.h"
#include "weather/tides/core/meteogalicia_tide_reader.h"
#include "weather/tides/core/noaa_tide_reader.h"

namespace {

using orvane::base::DateTime;
using orvane::base::Duration;
using namespace orvane::weather;

// 365 days of 24 hours; 2025 is not a leap year, so the rows end with its last hour.
constexpr int kHours = 8760;
const DateTime kYearStart = DateTime::utc(2025, 1, 1);

double metres(int hour) {
  return 1.2 + 0.9 * std::cos(2 * std::numbers::pi * hour * 60 / 745.0) +
         0.3 * std::cos(2 * std::numbers::pi * hour * 60 / 720.0);
}

// The cast gives %04d the int it expects. Seconds are written as 00, since the times used here
// fall on full hours.
std::string isoUtc(const DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:00Z", static_cast<int>(t.year()), t.month(), t.day(),
                t.hour(), t.minute());
  return text;
}

DateTime hourAt(int h) { return kYearStart + Duration::hours(h); }

template <typename T>
std::size_t rowsOf(const std::vector<T>& rows) {
  return rows.size();
}
// A data set holds its rows in two lists, so both are added up; a plain vector goes to the
// template above.
std::size_t rowsOf(const TideDataSet& data) { return data.series.size() + data.extremes.size(); }

// Reads the text again and again; "rows" counts what one read delivers, so
// that a reader that skips everything shows.
template <typename Read>
void runReader(benchmark::State& state, const std::string& text, Read read) {
  std::size_t rows = 0;
  for (auto _ : state) {
    auto result = read(text);
    // Overwritten by each read, so the counter shows the result of one read and not a running sum.
    rows = rowsOf(result);
    benchmark::DoNotOptimize(result);
  }
  state.counters["rows"] = static_cast<double>(rows);
  // The rate is based on the 8,760 rows put into the text, not on how many the reader returned.
  state.SetItemsProcessed(state.iterations() * kHours);
}

void BM_YearOfErddapRows(benchmark::State& state) {
  nlohmann::json rows = nlohmann::json::array();
  // Each row is a plain array of time and height, because a string followed by a number does not
  // form a JSON object in nlohmann's list syntax.
  for (int h = 0; h < kHours; ++h) rows.push_back({isoUtc(hourAt(h)), metres(h)});
  const std::string text = nlohmann::json{{"table", {{"rows", rows}}}}.dump();
  runReader(state, text, [](const std::string& t) { return readErddapTidePrediction(orvane::base::parseJson(t)); });
}
BENCHMARK(BM_YearOfErddapRows)->Unit(benchmark::kMillisecond);

void BM_YearOfCwaEvents(benchmark::State& state) {
  nlohmann::json daily = nlohmann::json::array();
  for (int d = 0; d < kHours / 24; ++d) {
    nlohmann::json events = nlohmann::json::array();
    for (int h = d * 24; h < d * 24 + 24; ++h) {
      // Even hours are marked 滿潮 and odd hours 乾潮, so the two kinds alternate through the year.
      // Heights are whole centimetres: 2.4 m becomes 240.
      events.push_back({{"DateTime", isoUtc(hourAt(h))},
                        {"Tide", h % 2 == 0 ? "滿潮" : "乾潮"},
                        {"TideHeights", {{"AboveChartDatum", std::lround(metres(h) * 100)}}}});
    }
    daily.push_back({{"Time", events}});
  }
  const nlohmann::json location{{"LocationId", "C4A01"}, {"TimePeriods", {{"Daily", daily}}}};
  // The explicit array call makes TideForecasts a list with one entry, the single location.
  const std::string text =
      nlohmann::json{{"records", {{"TideForecasts", nlohmann::json::array({{{"Location", location}}})}}}}.dump();
  runReader(state, text, [](const std::string& t) {
    // The station id must be the one written into the location above. The window of 366 days ends
    // a day after the last event, so the whole year lies inside it.
    return readCwaTides(orvane::base::parseJson(t), "C4A01", kYearStart, kYearStart + Duration::days(366));
  });
}
BENCHMARK(BM_YearOfCwaEvents)->Unit(benchmark::kMillisecond);

void BM_YearOfMeteoGaliciaTides(benchmark::State& state) {
  nlohmann::json days = nlohmann::json::array();
  for (int d = 0; d < kHours / 24; ++d) {
    const DateTime day = hourAt(d * 24);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", static_cast<int>(day.year()), day.month(), day.day());
    nlohmann::json tides = nlohmann::json::array();
    for (int h = 0; h < 24; ++h) {
      char clock[8];
      std::snprintf(clock, sizeof clock, "%02d:00", h);
      // Only the clock time stands here; the date is in the enclosing day entry, so a reader has
      // to join the two. The type alternates between 1 and 2 from hour to hour.
      tides.push_back({{"hora", clock}, {"altura", metres(d * 24 + h)}, {"idTipoMarea", 1 + h % 2}});
    }
    days.push_back({{"data", std::string(date) + "T00:00:00"}, {"listaMareas", tides}});
  }
  const std::string text = nlohmann::json{{"mareas", days}}.dump();
  runReader(state, text, [](const std::string& t) { return readMeteoGaliciaTides(orvane::base::parseJson(t)); });
}
BENCHMARK(BM_YearOfMeteoGaliciaTides)->Unit(benchmark::kMillisecond);

void BM_YearOfDmiFeatures(benchmark::State& state) {
  nlohmann::json features = nlohmann::json::array();
  for (int h = 0; h < kHours; ++h) {
    // The values sit one level down, under "properties", and the height is a whole number of
    // centimetres.
    features.push_back({{"type", "Feature"},
                        {"properties",
                         {{"predictionTime", isoUtc(hourAt(h))},
                          {"value", std::lround(metres(h) * 100)},
                          {"predictionType", "10minutes"}}}});
  }
  const std::string text = nlohmann::json{{"type", "FeatureCollection"}, {"features", features}}.dump();
  runReader(state, text, [](const std::string& t) { return readDmiSeries(orvane::base::parseJson(t)); });
}
BENCHMARK(BM_YearOfDmiFeatures)->Unit(benchmark::kMillisecond);

void BM_YearOfIwlsEvents(benchmark::State& state) {
  nlohmann::json items = nlohmann::json::array();
  // The answer is a bare array without an outer object, and the heights stay in metres as JSON
  // numbers.
  for (int h = 0; h < kHours; ++h) items.push_back({{"eventDate", isoUtc(hourAt(h))}, {"value", metres(h)}});
  const std::string text = items.dump();
  runReader(state, text, [](const std::string& t) { return readIwlsSeries(orvane::base::parseJson(t)); });
}
BENCHMARK(BM_YearOfIwlsEvents)->Unit(benchmark::kMillisecond);

void BM_YearOfNoaaPredictions(benchmark::State& state) {
  nlohmann::json predictions = nlohmann::json::array();
  for (int h = 0; h < kHours; ++h) {
    const DateTime t = hourAt(h);
    char time[32];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:00", static_cast<int>(t.year()), t.month(), t.day(),
                  t.hour());
    char height[16];
    // The height is sent as text with three decimals, 2.400 for the first hour, so the reader also
    // has to turn strings into numbers. The time has a blank between date and hour instead of a T.
    std::snprintf(height, sizeof height, "%.3f", metres(h));
    predictions.push_back({{"t", time}, {"v", height}});
  }
  const std::string text = nlohmann::json{{"predictions", predictions}}.dump();
  runReader(state, text, [](const std::string& t) { return readNoaaPredictions(orvane::base::parseJson(t)); });
}
BENCHMARK(BM_YearOfNoaaPredictions)->Unit(benchmark::kMillisecond);

// 365 fixed-column day lines: 24 hourly heights, the date, four high and
// four low waters.
void BM_YearOfJmaText(benchmark::State& state) {
  std::string text;
  for (int d = 0; d < kHours / 24; ++d) {
    const DateTime day = hourAt(d * 24);
    char line[160];
    int at = 0;
    // Size 4 is three digits and the closing null, which the next write covers. The position
    // advances by the length snprintf reports, even for text it had to cut, so the columns hold
    // only while every height fits in three characters. 24 heights fill 72 characters.
    for (int h = 0; h < 24; ++h) at += std::snprintf(line + at, 4, "%3ld", std::lround(metres(d * 24 + h) * 100));
    // Two digits each for year, month and day, the latter two padded with blanks, and the station
    // code: eight characters, which brings the line to 80.
    at += std::snprintf(line + at, 9, "%02d%2d%2dTK", static_cast<int>(day.year()) % 100, day.month(), day.day());
    // Seven characters per water: hour, minute 10 and height, so k = 1 writes 0310149. Eight of
    // them end the line at 136 characters, within the buffer of 160.
    for (int k = 0; k < 8; ++k) at += std::snprintf(line + at, 8, "%02d%02d%3d", (k * 3) % 24, 10, 150 - k);
    // The length is given explicitly, so the closing null stays out of the text.
    text.append(line, static_cast<std::size_t>(at)).push_back('\n');
  }
  runReader(state, text, [](const std::string& t) { return readJmaTideText(t, 2025); });
}
BENCHMARK(BM_YearOfJmaText)->Unit(benchmark::kMillisecond);

// The HHOT table: a heading, then month, day and the 24 hourly heights.
void BM_YearOfHkoHourlyTable(benchmark::State& state) {
  std::string text = "MM,DD,01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24\n";
  for (int d = 0; d < kHours / 24; ++d) {
    const DateTime day = hourAt(d * 24);
    // Month and day are not padded. Each height brings its own leading comma, so the first row
    // begins 1,1,2.40.
    text += std::to_string(day.month()) + "," + std::to_string(day.day());
    for (int h = 0; h < 24; ++h) {
      char height[16];
      std::snprintf(height, sizeof height, ",%.2f", metres(d * 24 + h));
      text += height;
    }
    // The data rows end in a carriage return and a line feed, while the heading ends in a line
    // feed only.
    text += "\r\n";
  }
  runReader(state, text, [](const std::string& t) { return readHkoHourly(t, 2025); });
}
BENCHMARK(BM_YearOfHkoHourlyTable)->Unit(benchmark::kMillisecond);

void BM_YearOfKartverketLevels(benchmark::State& state) {
  std::string text = "<?xml version=\"1.0\"?>\n<tide><locationdata><data type=\"prediction\">\n";
  for (int h = 0; h < kHours; ++h) {
    char element[128];
    // The level is in centimetres with one decimal, 240.0 for the first hour.
    std::snprintf(element, sizeof element, "<waterlevel value=\"%.1f\" time=\"%s\" flag=\"pre\"/>\n",
                  metres(h) * 100, isoUtc(hourAt(h)).c_str());
    text += element;
  }
  text += "</data></locationdata></tide>\n";
  // The text is XML, so it goes to the reader directly, without the JSON step.
  runReader(state, text, [](const std::string& t) { return readKartverketTides(t); });
}
BENCHMARK(BM_YearOfKartverketLevels)->Unit(benchmark::kMillisecond);

}  // namespace
