/*
 * Checks how hourly pressure-level series become one vertical sounding per hour, ordered from the
 * ground up. Small answers are built from rows of level, temperature, height and humidity, read
 * for a list of levels, and compared mostly by the pressures that were kept. Unusable values drop
 * a level or leave a field empty, whereas members of the wrong shape throw an error with a kind
 * and a message. The final test covers when a view has to load its sounding again.
 */
#include "weather/forecast/core/pressure_level_sounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::weather {
namespace {

using nlohmann::json;

// One hour of an answer with the given levels: {level, temperature, height, humidity}.
struct Row {
  // The three values are json rather than numbers so that a row can also hold null or text.
  int level;
  json temperature, height, humidity;
};

// Cloud cover and wind are the same for each level, as the tests vary just the row's values. A
// null elevation leaves the member out altogether, which differs from sending a null.
json answerOf(const std::vector<Row>& rows, json elevation = nullptr) {
  json hourly = {{"time", json::array({"2024-05-01T06:00"})}};
  for (const Row& r : rows) {
    const std::string l = std::to_string(r.level) + "hPa";
    // json::array is spelled out because a braced list with a single json element can be taken as
    // a copy of that element instead of an array.
    hourly["temperature_" + l] = json::array({r.temperature});
    hourly["geopotential_height_" + l] = json::array({r.height});
    hourly["relative_humidity_" + l] = json::array({r.humidity});
    hourly["cloud_cover_" + l] = json::array({40});
    hourly["wind_speed_" + l] = json::array({12.5});
    hourly["wind_direction_" + l] = json::array({270});
  }
  json answer = {{"hourly", hourly}};
  if (!elevation.is_null()) answer["elevation"] = elevation;
  return answer;
}

std::vector<double> pressuresOf(const std::vector<SoundingLevel>& levels) {
  std::vector<double> out;
  for (const auto& l : levels) out.push_back(l.pressure);
  return out;
}

TEST(PressureLevelSounding, ReadsLevelsFromTheGroundUpWithDewPoints) {
  const auto sounding = readPressureLevelSounding(
      answerOf({{850, 10.0, 1500.0, 50.0}, {1000, 20.0, 110.0, 60.0}, {500, -20.0, 5600.0, 30.0}}), {1000, 850, 500});
  ASSERT_EQ(sounding.times.size(), 1u);
  EXPECT_EQ(sounding.times[0], base::DateTime::local(2024, 5, 1, 6));
  ASSERT_EQ(sounding.levels.size(), 1u);
  const auto& hour = sounding.levels[0];
  EXPECT_EQ(pressuresOf(hour), (std::vector<double>{1000, 850, 500}));
  const SoundingLevel& ground = hour[0];
  EXPECT_EQ(ground.height, 110);
  EXPECT_EQ(ground.temperature, 20);
  // 20 °C at 60 % has a dew point of about 12.0 °C (Magnus, 17.625 / 243.04).
  ASSERT_TRUE(ground.dewPoint);
  // With 20 °C and 60 %, g is -0.511 + 1.340 = 0.829, and 243.04 * 0.829 / 16.796 gives 12.0.
  const double g = std::log(0.6) + 17.625 * 20 / (20 + 243.04);
  EXPECT_NEAR(*ground.dewPoint, 243.04 * g / (17.625 - g), 1e-12);
  // The rounded figure guards against the same slip in both the code and the formula repeated
  // above.
  EXPECT_NEAR(*ground.dewPoint, 12.0, 0.05);
  EXPECT_EQ(ground.cloudCover, 40);
  EXPECT_EQ(ground.windSpeed, 12.5);
  EXPECT_EQ(ground.windDirection, 270);
  EXPECT_EQ(ground.relativeHumidity, 60);
  EXPECT_FALSE(ground.interpolated);
}

// With the ground at 780 m, the 1000 hPa level at 110 m is below it and goes, while the 925 hPa
// level at exactly 780 m stays. Without an elevation nothing is left out.
TEST(PressureLevelSounding, GroundElevationLeavesOutBuriedLevels) {
  const std::vector<Row> rows = {{1000, 20.0, 110.0, 50.0}, {925, 15.0, 780.0, 50.0}, {850, 10.0, 1500.0, 50.0}};
  EXPECT_EQ(pressuresOf(readPressureLevelSounding(answerOf(rows, 780.0), {1000, 925, 850}).levels[0]),
            (std::vector<double>{925, 850}));
  EXPECT_EQ(pressuresOf(readPressureLevelSounding(answerOf(rows), {1000, 925, 850}).levels[0]),
            (std::vector<double>{1000, 925, 850}));
}

TEST(PressureLevelSounding, DewPointNeedsAPositiveHumidityCappedAt100) {
  // A humidity of 0 has no logarithm to work with and null has no value. 150 is cut to 100, where
  // the logarithm is 0 and the formula gives back the temperature.
  const auto hour = readPressureLevelSounding(
      answerOf({{1000, 20.0, 100.0, 0.0}, {925, 15.0, 800.0, nullptr}, {850, 10.0, 1500.0, 150.0}}),
      {1000, 925, 850}).levels[0];
  // A level without a dew point is still a level; temperature and height are what it needs.
  ASSERT_EQ(hour.size(), 3u);
  EXPECT_FALSE(hour[0].dewPoint);
  EXPECT_FALSE(hour[1].dewPoint);
  ASSERT_TRUE(hour[2].dewPoint);
  EXPECT_NEAR(*hour[2].dewPoint, 10.0, 1e-9);  // saturated: dew point = temperature
}

// Going up, height must rise and pressure must fall from one kept level to the next. In the last
// case 1600 m is above 1500 m, but 900 hPa is not below 850 hPa, so the second level goes. A
// height given as text counts as missing.
TEST(PressureLevelSounding, DropsUnusableAndOutOfOrderLevels) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    std::vector<double> kept;
  };
  const Case cases[] = {
      {"-243 °C is no temperature", {{1000, -243.0, 100.0, 50.0}, {850, -242.9, 1500.0, 50.0}}, {850}},
      {"missing temperature", {{1000, nullptr, 100.0, 50.0}, {850, 10.0, 1500.0, 50.0}}, {850}},
      {"missing height", {{1000, 20.0, "100", 50.0}, {850, 10.0, 1500.0, 50.0}}, {850}},
      {"same height keeps the first", {{1000, 20.0, 100.0, 50.0}, {975, 19.0, 100.0, 50.0}}, {1000}},
      {"higher but not lower pressure", {{850, 10.0, 1500.0, 50.0}, {900, 8.0, 1600.0, 50.0}}, {850}},
  };
  for (const Case& c : cases) {
    std::vector<int> levels;
    for (const Row& r : c.rows) levels.push_back(r.level);
    EXPECT_EQ(pressuresOf(readPressureLevelSounding(answerOf(c.rows), levels).levels[0]), c.kept) << c.what;
  }
  // Level 0 or below is never a level.
  json answer = answerOf({{1000, 20.0, 100.0, 50.0}});
  // The 0 hPa level gets a usable temperature and a height above the other level, so its pressure
  // is the one reason to drop it.
  answer["hourly"]["temperature_0hPa"] = json::array({5});
  answer["hourly"]["geopotential_height_0hPa"] = json::array({9000});
  EXPECT_EQ(pressuresOf(readPressureLevelSounding(answer, {1000, 0}).levels[0]), (std::vector<double>{1000}));
}

// times and levels run in parallel by index. Dropping the empty second hour from one of them would
// pair later hours with the wrong time.
TEST(PressureLevelSounding, AnHourWithoutLevelsKeepsItsTime) {
  const json answer = {{"hourly",
                        {{"time", {"2024-05-01T00:00", "2024-05-01T01:00"}},
                         {"temperature_850hPa", {10.0, nullptr}},
                         {"geopotential_height_850hPa", {1500.0, 1500.0}}}}};
  const auto sounding = readPressureLevelSounding(answer, {850});
  ASSERT_EQ(sounding.times.size(), 2u);
  ASSERT_EQ(sounding.levels.size(), 2u);
  EXPECT_EQ(sounding.levels[0].size(), 1u);
  EXPECT_TRUE(sounding.levels[1].empty());
}

TEST(PressureLevelSounding, HourlyValueReadsOnlyFiniteNumbers) {
  const json hourly = {{"a", {1.5, nullptr, "2", std::numeric_limits<double>::infinity(), true}}, {"b", 3}};
  EXPECT_EQ(hourlyLevelValue(hourly, "a", 0), 1.5);
  // Indexes 1 to 4 are null, text, infinity and a boolean; 5 is one past the end and must give
  // none as well.
  for (std::size_t i = 1; i < 6; ++i) EXPECT_FALSE(hourlyLevelValue(hourly, "a", i)) << i;
  EXPECT_FALSE(hourlyLevelValue(hourly, "b", 0));
  EXPECT_FALSE(hourlyLevelValue(hourly, "c", 0));
}

// An answer without hourly data, or with hourly data but no times, is an empty sounding and not an
// error.
TEST(PressureLevelSounding, AbsentHourlyGivesNoHours) {
  const auto sounding = readPressureLevelSounding(json::object(), {1000});
  EXPECT_TRUE(sounding.times.empty());
  EXPECT_TRUE(sounding.levels.empty());
  EXPECT_TRUE(readPressureLevelSounding(json{{"hourly", json::object()}}, {1000}).times.empty());
}

TEST(PressureLevelSounding, WrongMembersFailWithTheirKind) {
  using Kind = SoundingReadError::Kind;
  // A member of the wrong JSON type gives Kind::type, and text that is no time gives Kind::format.
  // The elevation case has no hours at all, so the elevation is checked even when there is no
  // level to compare it with.
  const struct {
    json answer;
    Kind kind;
    const char* names;
  } cases[] = {
      {{{"hourly", json::array()}}, Kind::type, "\"hourly\""},
      {{{"hourly", {{"time", "2024-05-01T00:00"}}}}, Kind::type, "\"time\""},
      {{{"hourly", {{"time", json::array({1})}}}}, Kind::type, "time 0"},
      {{{"hourly", json::object()}, {"elevation", "12"}}, Kind::type, "\"elevation\""},
      {{{"hourly", {{"time", json::array({"yesterday"})}}}}, Kind::format, "\"yesterday\""},
  };
  for (const auto& c : cases) {
    try {
      readPressureLevelSounding(c.answer, {1000});
      // This failure does not end the test, so the remaining cases still run.
      ADD_FAILURE() << c.answer.dump();
    } catch (const SoundingReadError& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.answer.dump();
      EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Pressure-level sounding"), std::string::npos) << e.what();
    }
  }
}

// A changed refresh number takes precedence: with a new date as well, the reload still bypasses
// the cache. A new date alone may be served from it.
TEST(PressureLevelSounding, ViewReloadsOnNewDateOrRefresh) {
  const SoundingViewInputs base{"2024-05-01", 3};
  EXPECT_EQ(soundingInputsChanged(base, {"2024-05-01", 3}), SoundingReload::none);
  EXPECT_EQ(soundingInputsChanged(base, {"2024-05-02", 3}), SoundingReload::reload);
  EXPECT_EQ(soundingInputsChanged(base, {"2024-05-01", 4}), SoundingReload::reloadBypassingCache);
  EXPECT_EQ(soundingInputsChanged(base, {"2024-05-02", 4}), SoundingReload::reloadBypassingCache);
}

}  // namespace
}  // namespace orvane::weather
