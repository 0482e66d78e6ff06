#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "astronomy/engine/sun_shortcuts.h"
#include "planning/summits/core/cloud_sea_forecast.h"

namespace orvane::planning {
namespace {

using nlohmann::json;

// A zone two hours east of UTC all year, as a summer zone of central Europe.
class FixedZone : public base::IanaZone {
 public:
  std::string_view name() const override { return "Test/Plus2"; }
  std::int32_t offsetSecondsAt(std::int64_t) const override { return 7200; }
};

CloudSeaSummit summit(double elevation = 2000) {
  CloudSeaSummit record;
  record.nameEn = "Testhorn";
  record.latitude = 46.5;
  record.longitude = 8.0;
  record.viewElevationM = elevation;
  return record;
}

TEST(CloudSeaForecast, CloudTopThicknessBandsAndCeiling) {
  struct Case {
    const char* name;
    double ground, base, humidity, low, precipitation, top;
  };
  const Case cases[] = {
      {"thin deck", 0, 1000, 70, 10, 0, 1250},
      {"25 % starts the second band", 0, 1000, 70, 25, 0, 1550},
      {"30 % and humid", 0, 1000, 90, 30, 0, 1000 + 550 + 350 * (12.0 / 22.0)},
      {"55 % starts the third band", 0, 1000, 70, 55, 0, 1900},
      {"80 % starts the fourth band", 0, 1000, 70, 80, 0, 2300},
      {"rain thickens it", 0, 1000, 70, 10, 1, 1000 + 250 + 125},
      {"0.1 mm is no rain", 0, 1000, 70, 10, 0.1, 1250},
      {"thickness at most 1800", 0, 1000, 100, 90, 5, 2800},
      {"at most 3200 m above ground", 100, 3000, 100, 90, 5, 3300},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(estimateCloudTop(c.ground, c.base, c.humidity, c.low, c.precipitation), c.top, 1e-9) << c.name;
  }
  EXPECT_TRUE(std::isnan(estimateCloudTop(0, NAN, 80, 50, 0)));
}

TEST(CloudSeaForecast, ScoresOnBothSidesOfTheirBounds) {
  EXPECT_NEAR(cloudSeaMarginScore(60, 50), 0.58 * 0.5 + 0.42, 1e-12);
  EXPECT_NEAR(cloudSeaMarginScore(0, 50), 0.42, 1e-12);
  EXPECT_NEAR(cloudSeaMarginScore(120, 50), 1.0, 1e-12);
  EXPECT_NEAR(cloudSeaMarginScore(1800, 50), 1.0, 1e-12);
  EXPECT_NEAR(cloudSeaMarginScore(2450, 50), 0.58 * 0.5 + 0.42, 1e-12);
  EXPECT_NEAR(cloudSeaMarginScore(4000, 50), 0.42, 1e-12);
  EXPECT_NEAR(cloudSeaMarginScore(500, 10), 0.58 + 0.42 * 0.4, 1e-12);
  EXPECT_NEAR(cloudSeaMarginScore(500, 95), 1.0, 1e-12);
  EXPECT_NEAR(cloudSeaMarginScore(500, 96), 0.58 + 0.42 * 0.75, 1e-12);

  EXPECT_NEAR(cloudSeaClearAboveScore(0, 0), 1.0, 1e-12);
  EXPECT_NEAR(cloudSeaClearAboveScore(42.5, 90), 0.275, 1e-12);
  EXPECT_NEAR(cloudSeaClearAboveScore(100, 100), 0.0, 1e-12);

  EXPECT_NEAR(cloudSeaStabilityScore(95, 0, 0), 1.0, 1e-12);
  EXPECT_NEAR(cloudSeaStabilityScore(70, 15, 0.2), 0.2 + 0.15, 1e-12);
  EXPECT_NEAR(cloudSeaStabilityScore(70, 30, 1.3), 0.15 * 0.5, 1e-12);
  EXPECT_NEAR(cloudSeaStabilityScore(82.5, 60, 10), 0.225, 1e-12);

  struct Hour {
    double hour, score;
  };
  for (const Hour& h : {Hour{5, 1}, Hour{10, 1}, Hour{10 + 1 / 60.0, 0.55}, Hour{12, 0.55}, Hour{12 + 1 / 60.0, 0.25},
                        Hour{3.5, 0.7}, Hour{4.99, 0.7}, Hour{3.49, 0.25}, Hour{16, 0.65}, Hour{18.5, 0.65},
                        Hour{18.51, 0.25}, Hour{15.99, 0.25}, Hour{22, 0.25}}) {
    EXPECT_DOUBLE_EQ(cloudSeaTimeOfDayScore(h.hour), h.score) << h.hour;
  }
}

json answer(const json& times, json extra = json::object()) {
  json hourly = {{"time", times},
                 {"temperature_2m", {8, 12, 30}},
                 {"dew_point_2m", {10, 8, 5}},
                 {"relative_humidity_2m", {90, 80, 50}},
                 {"cloud_cover_low", {30, 60, 0}},
                 {"cloud_cover_mid", {0, 42.5, nullptr}},
                 {"cloud_cover_high", {0, 90}},
                 {"wind_speed_10m", {0, 15, 30}},
                 {"precipitation", {0, 0.2, 0}}};
  for (const auto& [key, value] : extra.items()) hourly[key] = value;
  return json{{"elevation", 500}, {"hourly", hourly}};
}

TEST(CloudSeaForecast, ReadsEveryHourWithItsScores) {
  const auto zone = std::make_shared<FixedZone>();
  const CloudSeaForecast forecast =
      parseCloudSeaForecast(summit(), answer({"2025-06-20T05:00", "2025-06-20T10:30", "2025-06-21T23:00"}),
                            "Test/Plus2", zone);
  ASSERT_EQ(forecast.hours.size(), 3u);
  const CloudSeaHour& first = forecast.hours[0];
  EXPECT_EQ(first.localTime, (base::WallClock{2025, 6, 20, 5, 0}));
  EXPECT_EQ(first.zonedTime, base::ZonedDateTime::utc(2025, 6, 20, 3, 0));
  EXPECT_EQ(first.dayStart, base::ZonedDateTime::utc(2025, 6, 19, 22, 0));
  EXPECT_EQ(first.zoneName, "Test/Plus2");
  // Temperature below the dew point: no condensation height, the base on the ground.
  EXPECT_NEAR(first.cloudTopM, 500 + 550 + 350 * (12.0 / 22.0), 1e-9);
  EXPECT_NEAR(first.marginM, 2000 - first.cloudTopM, 1e-9);
  EXPECT_NEAR(first.deckFactor, 1.0, 1e-12);
  EXPECT_NEAR(first.upperSkyFactor, 1.0, 1e-12);
  EXPECT_NEAR(first.calmFactor, 0.45 * 0.8 + 0.4 + 0.15, 1e-12);
  EXPECT_NEAR(first.score, 0.4 + 0.22 + 0.24 * first.calmFactor + 0.14, 1e-12);

  const CloudSeaHour& second = forecast.hours[1];
  EXPECT_NEAR(second.cloudTopM, 500 + 500 + 900 + 350 * (2.0 / 22.0) + 250 * 0.1, 1e-9);
  EXPECT_NEAR(second.upperSkyFactor, 0.275, 1e-12);
  EXPECT_NEAR(second.score,
              0.4 * second.deckFactor + 0.22 * 0.275 + 0.24 * second.calmFactor + 0.14 * 0.55, 1e-12);

  // A spread of 25° is 2500 m at the most; missing entries read as 0.
  const CloudSeaHour& third = forecast.hours[2];
  EXPECT_NEAR(third.cloudTopM, 500 + 2500 + 250, 1e-9);
  EXPECT_EQ(third.midCloudPct, 0);
  EXPECT_EQ(third.highCloudPct, 0);
}

TEST(CloudSeaForecast, AnswersThatCannotBeRead) {
  struct Case {
    const char* name;
    json body;
    CloudSeaForecastError::Kind kind;
  };
  const Case cases[] = {
      {"no hours", json{{"hourly", {{"time", json::array()}}}}, CloudSeaForecastError::Kind::format},
      {"no hourly", json{{"elevation", 3}}, CloudSeaForecastError::Kind::format},
      {"not an object", json::array(), CloudSeaForecastError::Kind::type},
      {"text elevation", json{{"elevation", "high"}, {"hourly", {{"time", {"2025-01-01T00:00"}}}}},
       CloudSeaForecastError::Kind::type},
      {"a list of texts", answer({"2025-01-01T00:00"}, {{"cloud_cover_low", {"lots"}}}),
       CloudSeaForecastError::Kind::type},
      {"a number for a list", answer({"2025-01-01T00:00"}, {{"precipitation", 3}}), CloudSeaForecastError::Kind::type},
      {"a number for a time", answer({3}), CloudSeaForecastError::Kind::type},
      {"a time that is no date", answer({"yesterday"}), CloudSeaForecastError::Kind::format},
      {"a month 13", answer({"2025-13-01T00:00"}), CloudSeaForecastError::Kind::format},
  };
  for (const Case& c : cases) {
    try {
      parseCloudSeaForecast(summit(), c.body, "UTC", nullptr);
      ADD_FAILURE() << c.name << " was read";
    } catch (const CloudSeaForecastError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.name << ": " << error.what();
    }
  }
  try {
    parseCloudSeaForecast(summit(), json{{"hourly", {{"time", json::array()}}}}, "UTC", nullptr);
  } catch (const CloudSeaForecastError& error) {
    EXPECT_STREQ(error.what(), "no cloud sea samples");
  }
}

TEST(CloudSeaForecast, LocalTimeTexts) {
  EXPECT_EQ(parseForecastLocalTime("2025-03-09T07:45"), (base::WallClock{2025, 3, 9, 7, 45}));
  EXPECT_EQ(parseForecastLocalTime("2025-03-09T07"), (base::WallClock{2025, 3, 9, 7, 0}));
  EXPECT_EQ(parseForecastLocalTime("2025-03-09"), (base::WallClock{2025, 3, 9, 0, 0}));
  for (const char* text : {"", "2025-03", "2025-03-09T", "2025-03-09T24:00", "2025-03-09T07:60", "2025-3x-09",
                           "2025-03-09T07:45T1"}) {
    EXPECT_THROW(parseForecastLocalTime(text), CloudSeaForecastError) << text;
  }
  EXPECT_EQ(readNumberList(json(nullptr)), std::vector<double>{});
  EXPECT_EQ(readNumberList(json({1, nullptr, 2.5})), (std::vector<double>{1, 0, 2.5}));
}

// Hours of one local day from 00:00 in the fixed zone.
std::vector<CloudSeaHour> dayOfHours(const CloudSeaSummit& place) {
  json times = json::array();
  for (int hour = 0; hour < 24; ++hour) times.push_back(std::string("2025-06-21T") + (hour < 10 ? "0" : "") +
                                                        std::to_string(hour) + ":00");
  return parseCloudSeaForecast(place, json{{"hourly", {{"time", times}, {"cloud_cover_low", json::array({})}}}},
                               "Test/Plus2", std::make_shared<FixedZone>())
      .hours;
}

TEST(CloudSeaForecast, SunriseAndSunsetOverTheHours) {
  std::vector<CloudSeaHour> hours = dayOfHours(summit());
  for (std::size_t i = 0; i < hours.size(); ++i) hours[i].lowCloudPct = static_cast<double>(i);
  for (bool rising : {true, false}) {
    const auto event = findSunEventInSamples(hours, rising);
    ASSERT_TRUE(event) << rising;
    // Within 2.3 s of the horizon crossing, on the far side of it.
    const double altitude = astro::sunPositionAt(event->time, 46.5, 8.0).altitude;
    const double earlier =
        astro::sunPositionAt(base::ZonedDateTime(event->time.microsecondsSinceEpoch() - 2'400'000, 0), 46.5, 8.0)
            .altitude;
    EXPECT_EQ(rising ? altitude >= 0 : altitude < 0, true);
    EXPECT_EQ(rising ? earlier < 0 : earlier >= 0, true);
    // Mid-June at 46.5 N, 8 E: sunrise about 05:40, sunset about 21:20 at UTC+2.
    EXPECT_EQ(event->localTime.hour, rising ? 5 : 21);
    const std::int64_t hourMicros = 3'600'000'000;
    const std::int64_t fromHour =
        event->time.microsecondsSinceEpoch() - event->nearest.zonedTime.microsecondsSinceEpoch();
    EXPECT_LE(std::llabs(fromHour), hourMicros / 2) << "the nearest full hour";
    const BodyRiseSetEvent sun = makeSunEventWithWeather(*event, rising, 46.5, 8.0);
    EXPECT_EQ(sun.kind, rising ? RiseSetKind::rise : RiseSetKind::set);
    EXPECT_NEAR(sun.azimuth, rising ? 55 : 305, 5);
    EXPECT_EQ(sun.weather.lowCloudPct, event->nearest.lowCloudPct);
    EXPECT_NEAR(sun.weather.cloudCoverPct, event->nearest.lowCloudPct / 3, 1e-12);
  }

  // At exactly half past the earlier hour wins: two hours 30 minutes either
  // side of the found event, given in the other order.
  const auto event = findSunEventInSamples(hours, true);
  CloudSeaHour before = event->nearest;
  CloudSeaHour after = event->nearest;
  const std::int64_t eventMicros = event->time.microsecondsSinceEpoch();
  before.zonedTime = base::ZonedDateTime(eventMicros - 1'800'000'000, 0);
  before.localTime.minute = 0;
  before.lowCloudPct = 1;
  after.zonedTime = base::ZonedDateTime(eventMicros + 1'800'000'000, 0);
  after.localTime.hour += 1;
  after.lowCloudPct = 2;
  // Both start the same day; the search finds the same sunrise.
  const auto tie = findSunEventInSamples({after, before}, true);
  ASSERT_TRUE(tie);
  EXPECT_EQ(tie->nearest.lowCloudPct, 1);

  // Polar day: no sunset within the 24 hours.
  CloudSeaSummit north = summit();
  north.latitude = 78.2;
  north.longitude = 15.6;
  EXPECT_FALSE(findSunEventInSamples(dayOfHours(north), false));
  EXPECT_FALSE(findSunEventInSamples({}, true));
}

}  // namespace
}  // namespace orvane::planning
