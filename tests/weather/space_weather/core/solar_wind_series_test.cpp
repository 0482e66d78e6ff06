/*
 * Tests the path of solar-wind data from JSON to the series that are drawn. Two forms are read,
 * real-time feeds made of objects and products made as tables with a header row, and both end in
 * the same lists of timed values. Those lists are then merged, with real-time values taking
 * precedence, and thinned to a point budget that depends on the chosen window. Single bad samples
 * or rows are skipped, while a document of the wrong shape raises a format error.
 */
#include "weather/space_weather/core/solar_wind_series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weather/space_weather/core/solar_wind_fixtures.h"
#include "weather/space_weather/core/solar_wind_window.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using nlohmann::json;

DateTime at(int hour, int minute, int second = 0) { return DateTime::utc(2024, 3, 1, hour, minute, second); }

// Drops the times so that a test can compare values and their order only.
std::vector<double> valuesOf(const std::vector<TimedValue>& series) {
  std::vector<double> values;
  for (const TimedValue& sample : series) values.push_back(sample.value);
  return values;
}

TEST(SolarWindTime, TextsAreReadAsUtc) {
  const struct {
    std::string text;
    std::optional<DateTime> time;
  } cases[] = {
      {"2024-03-01 12:34:00", at(12, 34)},
      {"2024-03-01 12:34:00.000", at(12, 34)},
      {"  2024-03-01T12:34:00Z ", at(12, 34)},
      {"2024-03-01T12:34:00+02:00", std::nullopt},  // "Z" appended after an offset: no time
      {"", std::nullopt},
      {"yesterday", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<DateTime> time = parseSolarWindTime(c.text);
    EXPECT_EQ(time.has_value(), c.time.has_value()) << c.text;
    // Both must hold a time before they are compared; a mismatch in presence has already been
    // reported above.
    if (time && c.time) {
      EXPECT_EQ(time->microsecondsSinceEpoch(), c.time->microsecondsSinceEpoch()) << c.text;
      // Checked apart from the instant, since two times can be the same instant while only one is
      // marked as UTC.
      EXPECT_TRUE(time->isUtc()) << c.text;
    }
  }
}

TEST(SolarWindRealtime, OnlyActiveRowsCountAndTheActiveSourceIsNamed) {
  const json feed = json::parse(fixtures::kRealtimePlasma);
  const SolarWindPlasma plasma = parseRealtimePlasma(feed);
  // The fixture has spaces around this name in one active row, so the reader must trim it.
  EXPECT_EQ(plasma.source, "DSCOVR");
  // ACE's 12:01 is not active; DSCOVR's rows come sorted; "412.5" is read as text.
  EXPECT_EQ(plasma.speed, (std::vector<TimedValue>{{at(12, 1), 410.0}, {at(12, 2), 412.5}}));
  EXPECT_EQ(plasma.density, (std::vector<TimedValue>{{at(12, 2), 5.5}})) << "\"n/a\" skips only that sample";
  // The 12:01 row lost its density but still gives its temperature, and being the earlier one it
  // comes first although it stands later in the feed.
  EXPECT_EQ(valuesOf(plasma.temperature), (std::vector<double>{110000, 120000}));
}

TEST(SolarWindRealtime, WithoutActiveKeysEveryRowCounts) {
  const json feed = json::parse(fixtures::kRealtimeMag);
  // No row here has an active key. Treating a missing key as inactive would leave every series
  // empty.
  const SolarWindMag mag = parseRealtimeMag(feed);
  EXPECT_EQ(mag.source, "DSCOVR");
  EXPECT_EQ(valuesOf(mag.bz), (std::vector<double>{-3.2, -4.0}));
  EXPECT_EQ(valuesOf(mag.bt), (std::vector<double>{6.1, 6.4}));
  EXPECT_EQ(valuesOf(mag.lon), (std::vector<double>{120.0, 121.5})) << "phi_gsm";
  EXPECT_EQ(valuesOf(mag.lat), (std::vector<double>{-30.0, -35.0})) << "theta_gsm";
}

TEST(SolarWindRealtime, TheSourceFallsBackToAnyRowThenNone) {
  // An active row's name wins even when an inactive row comes first. A blank name counts as none,
  // so the first case falls back to the inactive ACE, and a null gives nothing.
  const struct {
    json feed;
    std::optional<std::string> source;
  } cases[] = {
      {json::parse(R"([{"source": "ACE", "active": false}, {"source": "  ", "active": true}])"), "ACE"},
      {json::parse(R"([{"source": "ACE"}, {"source": "DSCOVR", "active": true}])"), "DSCOVR"},
      {json::parse(R"([{"active": true}, {"source": null}])"), std::nullopt},
      {json::array(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(realtimeFeedSource(c.feed), c.source) << c.feed.dump();
}

TEST(SolarWindRealtime, AFeedThatIsNoListIsAFormatError) {
  // An object and a bare text are both refused outright, unlike an odd entry inside a list, which
  // is only skipped.
  EXPECT_THROW(parseRealtimePlasma(json::object()), SolarWindFormatError);
  EXPECT_THROW(parseRealtimeMag(json("text")), SolarWindFormatError);
}

TEST(SolarWindProduct, ColumnsAreFoundByNameAndBadRowsSkipped) {
  const SolarWindPlasma plasma = parsePlasmaProduct(json::parse(fixtures::kPlasmaProduct));
  // The table has no source column, so the source stays unset.
  EXPECT_FALSE(plasma.source);
  // The row at 12:03 has a null density and is missing here, while its speed of 405 is kept below.
  // The row at 12:04 ends after its density, so it counts here but not there.
  EXPECT_EQ(plasma.density, (std::vector<TimedValue>{{at(12, 0), 4.8}, {at(12, 1), 4.9}, {at(12, 4), 5.0}}));
  // The short row at 12:04 holds no speed; the "garbage" time skips its row.
  EXPECT_EQ(valuesOf(plasma.speed), (std::vector<double>{401.0, 402.0, 405.0}));
  const SolarWindMag mag = parseMagProduct(json::parse(fixtures::kMagProduct));
  // In this header bz comes before lon and lat, and bt comes last, so reading by a fixed position
  // in another order would mix up the values.
  EXPECT_EQ(valuesOf(mag.bz), (std::vector<double>{-2.5, -2.9}));
  EXPECT_EQ(valuesOf(mag.lon), (std::vector<double>{118.0, 119.0}));
  EXPECT_EQ(valuesOf(mag.lat), (std::vector<double>{-25.0, -28.0}));
  EXPECT_EQ(valuesOf(mag.bt), (std::vector<double>{5.9, 6.0}));
}

TEST(SolarWindProduct, ShapesThatCannotBeReadAreNamedErrors) {
  // A header that lacks a needed column is an error even when no data row follows. An empty list
  // has no header at all and is a valid empty result.
  const struct {
    const char* document;
    const char* message;  // empty: an empty series, no error
  } cases[] = {
      {R"([])", ""},
      {R"({"time_tag": []})", "the solar-wind document is not a JSON list"},
      {R"([["time_tag", "speed", "temperature"], ["2024-03-01 12:00:00", "1", "2"]])", "missing column"},
      {R"([["density", "speed", "temperature"]])", "missing column"},
      {R"([["time_tag", "density", "speed", "temperature"], {"time_tag": "x"}])",
       "a row of the solar-wind table is not a JSON list"},
  };
  for (const auto& c : cases) {
    const json document = json::parse(c.document);
    // An empty message marks the case that must succeed, and it skips the check for an exception.
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(isPlasmaEmpty(parsePlasmaProduct(document))) << c.document;
      continue;
    }
    try {
      parsePlasmaProduct(document);
      // Reached only when nothing was thrown. Without it a reader that accepted the document would
      // pass unnoticed.
      ADD_FAILURE() << "no error for " << c.document;
    } catch (const SolarWindFormatError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.document;
    }
  }
}

TEST(SolarWindProduct, ThePropagatedProductUsesItsOwnTimeColumnAndBudget) {
  const PropagatedSolarWind wind = parsePropagatedSolarWind(json::parse(fixtures::kPropagated), 1000);
  // The times come from propagated_time_tag, 45 minutes after the row's time_tag of 12:00, not
  // from the first column.
  EXPECT_EQ(wind.mag.bz, (std::vector<TimedValue>{{at(12, 45), -3.0}, {at(12, 46), -3.5}}));
  EXPECT_EQ(valuesOf(wind.mag.bt), (std::vector<double>{6.0, 6.5}));
  EXPECT_EQ(valuesOf(wind.plasma.speed), (std::vector<double>{400.0, 401.0}));
  EXPECT_EQ(valuesOf(wind.plasma.density), (std::vector<double>{5.0, 5.1}));
  EXPECT_EQ(valuesOf(wind.plasma.temperature), (std::vector<double>{100000, 101000}));
  // The table has no direction columns and no source, so these stay empty instead of being filled
  // with a default.
  EXPECT_TRUE(wind.mag.lat.empty() && wind.mag.lon.empty() && !wind.mag.source && !wind.plasma.source);
  // Two rows over a budget of 1 give a step of 2, which keeps index 0; the newest, index 1, is
  // then appended.
  EXPECT_EQ(parsePropagatedSolarWind(json::parse(fixtures::kPropagated), 1).mag.bz.size(), 2u)
      << "budget 1 keeps the first and the newest";
}

TEST(SolarWindPlasma, EmptyMeansNoRecordOrThreeEmptySeries) {
  EXPECT_TRUE(isPlasmaEmpty(std::nullopt));
  // A source name by itself is not data, so this record still counts as empty.
  EXPECT_TRUE(isPlasmaEmpty(SolarWindPlasma{.source = "DSCOVR"}));
  EXPECT_FALSE(isPlasmaEmpty(SolarWindPlasma{.temperature = {{at(12, 0), 1.0}}}));
}

// A minute series from 00:00.
std::vector<TimedValue> minutes(std::size_t count) {
  std::vector<TimedValue> series;
  for (std::size_t i = 0; i < count; ++i) {
    // Each value equals its index, so a kept sample tells which position it was taken from.
    series.push_back({DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(i) * 60000, true),
                      static_cast<double>(i)});
  }
  return series;
}

TEST(SolarWindMerge, ThinningKeepsEveryStepAndTheNewest) {
  // The step is length / budget rounded up. 201 / 200 gives 2, so indexes 0 to 200 by 2 make 101.
  // 10080 / 480 gives exactly 21 and 480 samples up to index 10059; the newest, 10079, is added as
  // one more, so a result can exceed its budget by one.
  const struct {
    std::size_t length;
    std::size_t budget;
    std::size_t kept;
    double secondValue;  // the index of the second kept sample: the step
  } cases[] = {
      {200, 200, 200, 1},
      {201, 200, 101, 2},
      {1441, 200, 181, 8},  // indexes 0..1440 by 8: the newest is kept, nothing appended
      {1442, 200, 182, 8},  // index 1441 appended as the 182nd
      {10080, 480, 481, 21},
      {10080, 4000, 3361, 3},
  };
  for (const auto& c : cases) {
    const std::vector<TimedValue> thinned = thinSeries(minutes(c.length), c.budget);
    EXPECT_EQ(thinned.size(), c.kept) << c.length << " by " << c.budget;
    // The second kept sample has the step as its value, because the first is index 0.
    EXPECT_EQ(thinned[1].value, c.secondValue) << c.length << " by " << c.budget;
    EXPECT_EQ(thinned.back().value, static_cast<double>(c.length - 1)) << "ends with the newest";
  }
  EXPECT_TRUE(thinSeries({}, 200).empty());
}

TEST(SolarWindMerge, RealtimeWinsWithinAMillisecondAndTheResultIsSorted) {
  const DateTime base = at(12, 0);
  // Offsets are in microseconds, so 60'000'000 is one minute after 12:00 and times within one
  // millisecond can be told apart.
  const auto plus = [&](std::int64_t micros) {
    return DateTime::fromMicrosecondsSinceEpoch(base.microsecondsSinceEpoch() + micros, true);
  };
  // Deliberately out of order, so the sorted result cannot come from simply joining the two lists.
  const std::vector<TimedValue> product{{plus(120'000'000), 3.0}, {plus(0), 1.0}, {plus(60'000'000), 2.0}};
  const std::vector<TimedValue> realtime{{plus(60'000'400), 20.0}, {plus(180'000'000), 4.0}};
  const std::vector<TimedValue> merged = mergeSeries(product, realtime, 1000);
  EXPECT_EQ(valuesOf(merged), (std::vector<double>{1.0, 20.0, 3.0, 4.0}))
      << "400 µs apart is the same millisecond: the real-time value replaces the product's";
  // With no product samples the real-time ones pass through alone.
  EXPECT_EQ(valuesOf(mergeSeries({}, realtime, 1000)), (std::vector<double>{20.0, 4.0}));
  // 1442 samples with a budget of 200 use step 8, which gives 181 samples plus the newest.
  EXPECT_EQ(mergeSeries(minutes(1442), {}, 200).size(), 182u) << "thinned to the budget";
}

TEST(SolarWindWindow, TheWindowTableWhole) {
  const struct {
    Duration window;
    const char* word;
    std::size_t plasma;
    std::size_t field;
  } table[] = {
      {Duration::hours(2), "2-hour", 200, 1000}, {Duration::hours(6), "6-hour", 200, 1000},
      {Duration::days(1), "1-day", 200, 1000},   {Duration::days(3), "3-day", 480, 4000},
      {Duration::days(7), "7-day", 480, 4000},
  };
  // An assertion, since the loop reads both tables with the same index.
  ASSERT_EQ(std::size(table), kSolarWindWindows.size());
  for (std::size_t i = 0; i < std::size(table); ++i) {
    const auto& row = table[i];
    EXPECT_EQ(kSolarWindWindows[i], row.window) << "the picker's order";
    EXPECT_EQ(solarWindWindowWord(row.window), row.word);
    EXPECT_EQ(plasmaPointBudget(row.window), row.plasma) << row.word;
    EXPECT_EQ(magPointBudget(row.window), row.field) << row.word;
  }
  // The window's word becomes part of the path, so a changed word would also change which product
  // is requested.
  EXPECT_EQ(plasmaProductPath(Duration::days(1)), "/products/solar-wind/plasma-1-day.json");
  EXPECT_EQ(magProductPath(Duration::days(1)), "/products/solar-wind/mag-1-day.json");
}

TEST(SolarWindWindow, BoundariesOfTheWordAndBudgets) {
  // Up to 24 whole hours the word is chosen by hours, above that by whole days, so 25 hours is
  // already "3-day" and 3 days 23 hours still is. The budgets follow whole days only: 25 hours is
  // one day and keeps the small budget, although its word is the same as that of two days.
  const struct {
    Duration window;
    const char* word;
    std::size_t plasma;
  } cases[] = {
      {Duration::hours(2) + Duration::minutes(59), "2-hour", 200},  // whole hours: still 2
      {Duration::hours(3), "6-hour", 200},
      {Duration::hours(7), "1-day", 200},
      {Duration::hours(25), "3-day", 200},
      {Duration::hours(47) + Duration::minutes(59), "3-day", 200},  // fewer than 2 whole days
      {Duration::days(2), "3-day", 480},
      {Duration::days(3) + Duration::hours(23), "3-day", 480},  // 3 whole days
      {Duration::days(4), "7-day", 480},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(solarWindWindowWord(c.window), c.word) << c.window.inMinutes();
    EXPECT_EQ(plasmaPointBudget(c.window), c.plasma) << c.window.inMinutes();
    // The field budget changes at the same limit of two whole days as the plasma budget: 1000 goes
    // with 200, 4000 with 480.
    EXPECT_EQ(magPointBudget(c.window), c.plasma == 200 ? 1000u : 4000u) << c.window.inMinutes();
  }
}

}  // namespace
}  // namespace orvane::weather
