/*
 * Checks both ends of a cloud-level request: the batch URL that asks for cover and heights, and
 * the reader that turns the JSON answer into one series per cell. The caller tells the reader
 * whether heights were asked for and how many cells to expect, and gets that many entries back.
 * Absent data is tolerated and becomes NaN, an empty list or an empty entry, while data of the
 * wrong shape and unreadable times throw CloudLevelAnswerError for the whole answer.
 */
#include "weather/forecast/core/cloud_level_answer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::weather {
namespace {

using base::DateTime;
using nlohmann::json;

TEST(CloudLevelBatchUrl, AsksTheLevelsForTwoUtcDaysAtTheNearestCells) {
  ForecastRequestContext context;
  // Late on the last day of the year, so the second day must carry over month and year: the range
  // ends on 2025-01-01.
  const DateTime instant = DateTime::utc(2024, 12, 31, 23, 30);
  EXPECT_EQ(cloudLevelBatchUrl(context, std::nullopt, "47.2500,47.5000", "8.2500,8.5000", instant),
            "https://api.open-meteo.com/v1/forecast?latitude=47.2500,47.5000&longitude=8.2500,8.5000"
            "&hourly=cloud_cover_low,cloud_cover_mid,cloud_cover_high,geopotential_height_850hPa,"
            "geopotential_height_600hPa,geopotential_height_300hPa"
            "&start_date=2024-12-31&end_date=2025-01-01&timezone=UTC&cell_selection=nearest");

  // ECMWF's IFS has no heights here; a customer key goes to the customer host.
  context.weatherApiKey = "k";
  const std::string ifs = *cloudLevelBatchUrl(context, "ecmwf_ifs", "1.0000", "2.0000", instant);
  EXPECT_TRUE(ifs.starts_with("https://customer-api.open-meteo.com/v1/forecast?")) << ifs;
  // The closing "&" matters: it shows that the hourly list ends after the high cover, with no
  // height behind it.
  EXPECT_NE(ifs.find("&hourly=cloud_cover_low,cloud_cover_mid,cloud_cover_high&"), std::string::npos) << ifs;
  EXPECT_EQ(ifs.find("geopotential"), std::string::npos) << ifs;
  EXPECT_NE(ifs.find("models=ecmwf_ifs"), std::string::npos) << ifs;
  EXPECT_TRUE(ifs.ends_with("&apikey=k")) << ifs;
  // The model name is compared in full: the longer name keeps its heights although it begins with
  // the one that has none.
  EXPECT_TRUE(cloudBatchWantsHeights("ecmwf_ifs025"));
  EXPECT_FALSE(cloudBatchWantsHeights("ecmwf_ifs"));

  // This model gets no URL at all, so callers must test the optional before they dereference it.
  EXPECT_EQ(cloudLevelBatchUrl(context, "google_weathernext2_ensemble_mean", "1", "2", instant), std::nullopt);
}

// Builds one cell with two hours of values. nlohmann's json turns a brace list into an object when
// each element is a pair led by a string, and into a list otherwise, so {1} passed as `low` is a
// list of one number. The null in the 600 hPa heights is there to be read as a missing value.
json cell(json times, json low, double elevation = 420) {
  return {{"elevation", elevation},
          {"hourly",
           {{"time", std::move(times)},
            {"cloud_cover_low", std::move(low)},
            {"cloud_cover_mid", {5, 6}},
            {"cloud_cover_high", {70, 80}},
            {"geopotential_height_850hPa", {1480, 1490}},
            {"geopotential_height_600hPa", {4200, nullptr}},
            {"geopotential_height_300hPa", {9100, 9120}}}}};
}

TEST(CloudCellSeriesReader, ReadsEachCellOfTheList) {
  const json answer = json::array({cell({"2024-06-01T00:00", "2024-06-01T01:00"}, {10, nullptr}),
                                   cell({"2024-06-01T00:00", "2024-06-01T01:00"}, {"cloudy", 30}, 12.5)});
  const auto series = readCloudCellSeries(answer, true, 2);
  ASSERT_EQ(series.size(), 2u);
  ASSERT_TRUE(series[0] && series[1]);
  EXPECT_EQ(series[0]->times, (std::vector<DateTime>{DateTime::utc(2024, 6, 1, 0), DateTime::utc(2024, 6, 1, 1)}));
  EXPECT_TRUE(series[0]->times.front().isUtc());
  EXPECT_EQ(series[0]->cover.at(CloudBand::low)[0], 10.0f);
  // NaN never equals itself, so missing values need isnan; comparing whole vectors works only for
  // lists without gaps.
  EXPECT_TRUE(std::isnan(series[0]->cover.at(CloudBand::low)[1])) << "null reads as no value";
  EXPECT_TRUE(std::isnan(series[1]->cover.at(CloudBand::low)[0])) << "a text reads as no value";
  EXPECT_EQ(series[1]->cover.at(CloudBand::high), (std::vector<float>{70, 80}));
  EXPECT_EQ(series[0]->heights.at(CloudBand::low), (std::vector<float>{1480, 1490}));
  EXPECT_TRUE(std::isnan(series[0]->heights.at(CloudBand::mid)[1]));
  EXPECT_EQ(series[0]->elevation, 420);
  EXPECT_EQ(series[1]->elevation, 12.5);

  // Without heights asked for, every height is no value.
  const auto plain = readCloudCellSeries(answer, false, 2);
  for (const float height : plain[0]->heights.at(CloudBand::high)) EXPECT_TRUE(std::isnan(height));
}

TEST(CloudCellSeriesReader, OneCellIsAnObjectAndMissingPartsReadAsEmpty) {
  const json one = cell({"2024-06-01T00:00", "2024-06-01T01:00"}, {1, 2});
  // For a single point the answer is the bare object instead of a list of one, and the reader
  // accepts both.
  const auto single = readCloudCellSeries(one, true, 1);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_TRUE(single[0]);

  const json answer = json::array({
      json{{"elevation", "high"}},                                              // no "hourly"
      json{{"hourly", nullptr}, {"elevation", 3}},                              // null "hourly"
      json{{"hourly", {{"time", nullptr}, {"cloud_cover_low", {1}}}}},          // null "time"
      cell(json::array(), json::array()),                                       // no times
      cell({"2024-06-01T00:00", "2024-06-01T01:00", "2024-06-01T02:00"}, {1}),  // short lists
  });
  // Six cells are expected but the answer holds five, so the last entry comes back empty rather
  // than failing.
  const auto series = readCloudCellSeries(answer, true, 6);
  ASSERT_EQ(series.size(), 6u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(series[i]);
    EXPECT_TRUE(series[i]->times.empty());
    // The three bands keep their keys even without data, so a lookup with at() finds an empty list
    // instead of throwing.
    EXPECT_EQ(series[i]->cover.size(), 3u);
    EXPECT_EQ(series[i]->heights.size(), 3u);
    for (const auto& [band, values] : series[i]->cover) EXPECT_TRUE(values.empty());
    EXPECT_FALSE(cloudValuesAt(*series[i], DateTime::utc(2024, 6, 1))) << "it covers no instant";
  }
  EXPECT_TRUE(std::isnan(series[0]->elevation)) << "an elevation that is no number";
  EXPECT_EQ(series[1]->elevation, 3);
  ASSERT_TRUE(series[4]);
  // Each list is brought to the length of the times: one value for three hours leaves NaN at the
  // second and third.
  EXPECT_EQ(series[4]->cover.at(CloudBand::low).size(), 3u);
  EXPECT_TRUE(std::isnan(series[4]->cover.at(CloudBand::low)[2]));
  EXPECT_FALSE(series[5]) << "a cell beyond the answer's end";
}

TEST(CloudCellSeriesReader, AnUnreadableCellFailsTheWholeAnswer) {
  const json good = cell({"2024-06-01T00:00"}, {1});
  struct Case {
    json bad;
    const char* message;
  };
  // Times must be text holding a date and a clock time without an offset. A bare date and a
  // "+02:00" suffix are refused just like "yesterday".
  const std::vector<Case> cases{
      {42, "cloud-level answer, cell 1: a number where an object was expected"},
      {json{{"hourly", "none"}}, "cloud-level answer, cell 1: \"hourly\" is a string, not an object"},
      {json{{"hourly", {{"time", "2024-06-01T00:00"}}}},
       "cloud-level answer, cell 1: \"time\" is a string, not a list"},
      {cell({"2024-06-01T00:00", "yesterday"}, {1, 2}),
       "cloud-level answer, cell 1: the time \"yesterday\" is no ISO-8601 date-time"},
      {cell({"2024-06-01"}, {1}), "cloud-level answer, cell 1: the time \"2024-06-01\" is no ISO-8601 date-time"},
      {cell({"2024-06-01T00:00+02:00"}, {1}),
       "cloud-level answer, cell 1: the time \"2024-06-01T00:00+02:00\" is no ISO-8601 date-time"},
      {cell({1717200000}, {1}), "cloud-level answer, cell 1: a time is a number, not a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad.dump());
    // Caught by hand because the message is compared too. Without an exception ADD_FAILURE reports
    // the case, and the loop goes on to the next one.
    try {
      // The bad cell comes second, so the messages say "cell 1", counted from zero. One good cell
      // before it does not save the answer.
      readCloudCellSeries(json::array({good, c.bad}), true, 2);
      ADD_FAILURE() << "no error";
    } catch (const CloudLevelAnswerError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // At the top level only a list or an object will do; null is refused here, although a null
  // "hourly" inside a cell reads as empty.
  for (const json& wrong : {json(3), json("text"), json(nullptr), json(true)}) {
    EXPECT_THROW(readCloudCellSeries(wrong, true, 1), CloudLevelAnswerError) << wrong.dump();
  }
}

}  // namespace
}  // namespace orvane::weather
