/*
 * Checks how a request for pressure-level profiles becomes a URL and how its JSON answer becomes
 * columns of height and cover. The URL tests compare the whole text once for the default levels
 * and then search for the fragments that a key, a date window or humidity changes. The parser gets
 * its level list separately from the answer, so each test must pass levels that match the field
 * names in its literal JSON. The last test picks the hour of a set for an event time. Nothing is
 * fetched.
 */
#include "weather/forecast/core/cloud_profile_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/core/forecast_service_error.h"

namespace orvane::weather {
namespace {

// Each host has a different text, so the start of a URL tells which one was chosen. With the empty
// default key the plain forecast host is expected; a key moves the request to the customer host.
ForecastRequestContext context(std::string key = {}) {
  ForecastRequestContext c;
  c.hosts.forecast = "https://f";
  c.hosts.forecastCustomer = "https://cf";
  c.hosts.ensemble = "https://ens";
  c.weatherApiKey = std::move(key);
  return c;
}

const std::vector<std::pair<double, double>> kPoints{{47.5, 8.25}, {47.61234, -8.000049}};

TEST(CloudProfileRequestTest, UrlNamesEveryLevelsCoverThenHeight) {
  const std::string defaultLevels =
      "cloud_cover_1000hPa,cloud_cover_950hPa,cloud_cover_900hPa,cloud_cover_850hPa,cloud_cover_700hPa,"
      "cloud_cover_500hPa,cloud_cover_300hPa,cloud_cover_200hPa,geopotential_height_1000hPa,"
      "geopotential_height_950hPa,geopotential_height_900hPa,geopotential_height_850hPa,"
      "geopotential_height_700hPa,geopotential_height_500hPa,geopotential_height_300hPa,"
      "geopotential_height_200hPa";
  // The whole URL is compared, so a change in the order of levels or parameters fails here too.
  EXPECT_EQ(cloudProfileUrl(context(), kPoints, std::nullopt),
            "https://f/v1/forecast?latitude=47.5000,47.6123&longitude=8.2500,-8.0000&hourly=" + defaultLevels +
                "&forecast_days=2&timezone=auto");
  EXPECT_EQ(cloudProfileUrl(context("k1"), kPoints, std::string("icon_seamless")),
            "https://cf/v1/forecast?latitude=47.5000,47.6123&longitude=8.2500,-8.0000&hourly=" + defaultLevels +
                "&models=icon_seamless&forecast_days=2&timezone=auto&apikey=k1");
  // The ensemble mean asks the ensemble host at its own levels and never sends the key.
  const std::string ensemble = cloudProfileUrl(context("k1"), kPoints, std::string(kWeatherNextEnsembleMean));
  // A search with rfind from position 0 can match only at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(ensemble.rfind("https://ens/v1/ensemble?", 0), 0u) << ensemble;
  // 925 and 100 hPa are not in the default list and 950 hPa is, so these three searches tell the
  // two level lists apart.
  EXPECT_NE(ensemble.find("cloud_cover_925hPa"), std::string::npos);
  EXPECT_NE(ensemble.find("geopotential_height_100hPa"), std::string::npos);
  EXPECT_EQ(ensemble.find("cloud_cover_950hPa"), std::string::npos);
  EXPECT_EQ(ensemble.find("apikey"), std::string::npos);
  EXPECT_NE(ensemble.find("&models=google_weathernext2_ensemble_mean&forecast_days=2&timezone=auto"),
            std::string::npos);
}

TEST(CloudProfileRequestTest, WindowAndHumidityChangeDaysVariableAndLevels) {
  const std::vector<std::pair<double, double>> one{{47.5, 8.25}};
  const CloudProfileWindow days{.startDate = base::DateTime::local(2024, 3, 9), .endDate = base::DateTime::local(2024, 3, 10)};
  const std::string fixed = cloudProfileUrl(context(), one, std::nullopt, days);
  EXPECT_NE(fixed.find("&start_date=2024-03-09&end_date=2024-03-10&timezone=auto"), std::string::npos) << fixed;
  // A fixed window takes the place of the day count; the two must not appear together.
  EXPECT_EQ(fixed.find("forecast_days"), std::string::npos);
  // With no end date the start date fills both ends, which asks for a single day.
  const std::string oneDay =
      cloudProfileUrl(context(), one, std::nullopt, {.startDate = base::DateTime::local(2024, 3, 9)});
  EXPECT_NE(oneDay.find("&start_date=2024-03-09&end_date=2024-03-09&"), std::string::npos) << oneDay;

  const std::string humidity = cloudProfileUrl(context("k1"), one, std::string("icon_seamless"), {.humidity = true});
  // Humidity has a level list of its own, with 975 hPa right after 1000 hPa. The next search pins
  // the other end: 200 hPa is the last humidity level and the heights follow directly.
  EXPECT_NE(humidity.find("hourly=relative_humidity_1000hPa,relative_humidity_975hPa,"), std::string::npos);
  EXPECT_NE(humidity.find(",relative_humidity_200hPa,geopotential_height_1000hPa,"), std::string::npos);
  EXPECT_EQ(humidity.find("cloud_cover"), std::string::npos);
  EXPECT_NE(humidity.find("&models=icon_seamless&forecast_days=2&timezone=auto&apikey=k1"), std::string::npos);
  // The ensemble mean keeps its own levels in both modes and never sends the key.
  const std::string ensemble =
      cloudProfileUrl(context("k1"), one, std::string(kWeatherNextEnsembleMean), {.humidity = true});
  EXPECT_NE(ensemble.find("relative_humidity_925hPa"), std::string::npos);
  EXPECT_EQ(ensemble.find("relative_humidity_975hPa"), std::string::npos);
  EXPECT_EQ(ensemble.find("apikey"), std::string::npos);

  // Cover 5 stands beside humidity 91 at the same level, so reading 91 proves that the variable
  // passed in decides which field is used. The humidity then sits in the column's cover list.
  const nlohmann::json answer = nlohmann::json::parse(R"({"hourly": {"time": ["2024-03-09T00:00"],
    "relative_humidity_1000hPa": [91], "geopotential_height_1000hPa": [80], "cloud_cover_1000hPa": [5]}})");
  const PressureProfileSet set = parseCloudProfileAnswer(answer, {1000}, profileVariable(true));
  ASSERT_TRUE(set.columns[0][0]);
  EXPECT_EQ(set.columns[0][0]->cover, (std::vector<double>{91}));
}

TEST(CloudProfileRequestTest, ColumnsKeepLevelsWithHeightAndCoverSortedByHeight) {
  const std::vector<int> levels{1000, 850, 500};
  // A list holds one object per location. Only the first one gives times and an elevation, and the
  // set keeps one of each for all locations. The 850 hPa heights stop after two hours, so the
  // third hour has neither cover nor height there.
  const nlohmann::json answer = nlohmann::json::parse(R"([
    {"elevation": 412.0, "hourly": {"time": ["2026-06-10T18:00", "2026-06-10T19:00", "2026-06-10T20:00"],
      "cloud_cover_1000hPa": [10, null, null], "geopotential_height_1000hPa": [110, 112, null],
      "cloud_cover_850hPa": [40, 45, null], "geopotential_height_850hPa": [1500, 1490],
      "cloud_cover_500hPa": [5, "x", 0], "geopotential_height_500hPa": [100, 5600, 5610]}},
    {"hourly": {}}
  ])");
  const PressureProfileSet set = parseCloudProfileAnswer(answer, levels);
  ASSERT_EQ(set.times.size(), 3u);
  EXPECT_EQ(set.times[1], base::DateTime::local(2026, 6, 10, 19));
  // The texts carry no offset, so they stay wall-clock times of the place.
  EXPECT_FALSE(set.times[1].isUtc());
  EXPECT_EQ(set.elevation, 412.0);
  ASSERT_EQ(set.columns.size(), 2u);
  ASSERT_EQ(set.columns[0].size(), 3u);
  // Hour 0: the 500 hPa height below the others still sorts first.
  ASSERT_TRUE(set.columns[0][0].has_value());
  EXPECT_EQ(set.columns[0][0]->heightsMetres, (std::vector<double>{100, 110, 1500}));
  // Each cover moves with its height in the sort: the 5 % of 500 hPa comes first together with its
  // 100 m.
  EXPECT_EQ(set.columns[0][0]->cover, (std::vector<double>{5, 10, 40}));
  // Hour 1: a null cover and a text cover leave only 850 hPa.
  EXPECT_EQ(set.columns[0][1]->heightsMetres, (std::vector<double>{1490}));
  // Hour 2: a short height array still pairs 500 hPa.
  EXPECT_EQ(set.columns[0][2]->heightsMetres, (std::vector<double>{5610}));
  // A location without arrays has one empty column per hour.
  ASSERT_EQ(set.columns[1].size(), 3u);
  for (const auto& column : set.columns[1]) EXPECT_FALSE(column.has_value());
}

TEST(CloudProfileRequestTest, OneObjectIsOnePointAndBadAnswersSayWhy) {
  const nlohmann::json single = nlohmann::json::parse(R"({"hourly": {"time": ["2026-06-10T18:00"],
      "cloud_cover_1000hPa": [80], "geopotential_height_1000hPa": [90]}})");
  // An object that is not wrapped in a list counts as one location, and a missing elevation reads
  // as 0.
  const PressureProfileSet set = parseCloudProfileAnswer(single, {1000});
  ASSERT_EQ(set.columns.size(), 1u);
  EXPECT_EQ(set.elevation, 0);
  EXPECT_EQ(set.columns[0][0]->cover, (std::vector<double>{80}));
  // An empty object yields an empty set, while the empty list below is an error.
  EXPECT_TRUE(parseCloudProfileAnswer(nlohmann::json::parse(R"({})"), {1000}).times.empty());

  struct Case {
    const char* body;
    ForecastAnswerError::Kind kind;
  };
  // The kinds separate three failures: no times to be found, times of the wrong JSON type, and
  // text that does not read as a date-time.
  for (const Case& c : {Case{"[]", ForecastAnswerError::Kind::missingTimes},
                        Case{"\"text\"", ForecastAnswerError::Kind::missingTimes},
                        Case{R"({"hourly": {"time": "2026"}})", ForecastAnswerError::Kind::type},
                        Case{R"({"hourly": {"time": [7]}})", ForecastAnswerError::Kind::type},
                        Case{R"({"hourly": {"time": ["tomorrow"]}})", ForecastAnswerError::Kind::format}}) {
    try {
      parseCloudProfileAnswer(nlohmann::json::parse(c.body), {1000});
      // Reached only when the parser returns normally; without it a case that throws nothing would
      // pass unnoticed.
      ADD_FAILURE() << c.body;
    } catch (const ForecastAnswerError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.body;
      EXPECT_NE(std::string(error.what()).find("profile answer"), std::string::npos) << error.what();
    }
  }
}

TEST(CloudProfileRequestTest, ProfileHourIsTheNearestUntilTheLatest) {
  PressureProfileSet set;
  set.times = {base::DateTime::local(2026, 6, 10, 18), base::DateTime::local(2026, 6, 10, 19)};
  struct Case {
    int hour, minute;
    std::optional<std::size_t> index;
  };
  // An event before the first hour takes index 0 however early it is, as 12:00 shows. 18:30 is
  // equally far from both hours and takes the earlier, 18:31 takes the later. One minute past the
  // latest hour there is no match.
  for (const Case& c : {Case{12, 0, 0}, Case{18, 29, 0}, Case{18, 30, 0}, Case{18, 31, 1}, Case{19, 0, 1},
                        Case{19, 1, std::nullopt}}) {
    EXPECT_EQ(nearestProfileHour(set, base::DateTime::local(2026, 6, 10, c.hour, c.minute)), c.index)
        << c.hour << ":" << c.minute;
  }
  // Hours out of order: an event before the latest one still finds its hour.
  std::swap(set.times[0], set.times[1]);
  // After the swap the latest hour has index 0, so a limit taken from the last element, 18:00,
  // would wrongly turn 19:00 away.
  EXPECT_EQ(nearestProfileHour(set, base::DateTime::local(2026, 6, 10, 19)), 0u);
  EXPECT_FALSE(nearestProfileHour(PressureProfileSet{}, base::DateTime::local(2026, 6, 10, 19)));
}

}  // namespace
}  // namespace orvane::weather
