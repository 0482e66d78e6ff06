#include "weather/forecast/weather_table_cells.h"

#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::weather {
namespace {

using common::UnitSystem;
using common::WindSpeedUnit;

WeatherTableCell cell(std::string text, std::optional<int> level, std::optional<std::uint32_t> color = {}) {
  return {.text = text, .fullText = text, .level = level, .color = color};
}

TEST(WeatherTableCellsTest, AnHourWithoutTheVariableShowsTheEmptyCell) {
  const ForecastHour hour{.cloudTotal = 40};
  const WeatherTableCell empty{.text = "--", .fullText = "--"};
  EXPECT_EQ(WeatherTableCell::empty(), empty);
  EXPECT_EQ(temperatureCell(hour), empty);
  EXPECT_EQ(precipitationCell(hour, UnitSystem::metric), empty);
  EXPECT_EQ(windCell(hour.windSpeed, WindSpeedUnit::kmh), empty);
  EXPECT_EQ(windDirectionCell(hour.windDirection, 0xFFFFFFFF), empty);
  EXPECT_EQ(cloudCoverCell(hour), cell("40", 60)) << "cloud cover is always there";
}

TEST(WeatherTableCellsTest, TemperatureLevelRunsFromMinusFifteenToForty) {
  const std::pair<double, WeatherTableCell> cases[] = {
      {-20, cell("-20", 0, temperatureColour(-20))},   {-15, cell("-15", 0, temperatureColour(-15))},
      {12.5, cell("13", 50, temperatureColour(12.5))}, {40, cell("40", 100, temperatureColour(40))},
      {45, cell("45", 100, temperatureColour(45))},
  };
  for (const auto& [t, expected] : cases) EXPECT_EQ(temperatureCell({.temperature = t}), expected) << t;
  // The scale's stops, held beyond its ends.
  EXPECT_EQ(temperatureColour(-80), 0xFFAA66CCu);
  EXPECT_EQ(temperatureColour(0), 0xFF4FA1FFu);
  EXPECT_EQ(temperatureColour(21), 0xFFFFD700u);
  EXPECT_EQ(temperatureColour(60), 0xFFFF1E00u);
}

TEST(WeatherTableCellsTest, CloudCoverIsClampedAndItsBarShowsTheClearSky) {
  EXPECT_EQ(cloudCoverCell({.cloudTotal = 0}), cell("0", 100));
  EXPECT_EQ(cloudCoverCell({.cloudTotal = 99.6}), cell("100", 0));
  EXPECT_EQ(cloudCoverCell({.cloudTotal = 130}), cell("100", 0));
  EXPECT_EQ(cloudCoverCell({.cloudTotal = -3}), cell("0", 100));
}

TEST(WeatherTableCellsTest, PrecipitationInMillimetresOrInches) {
  const struct {
    double mm;
    UnitSystem units;
    WeatherTableCell expected;
  } cases[] = {
      {12.34, UnitSystem::us, cell("0.49", 0)},   {12.34, UnitSystem::metric, cell("12", 0)},
      {0.24, UnitSystem::metric, cell("0.2", 95)}, {0, UnitSystem::metric, cell("0.0", 100)},
      {9.96, UnitSystem::metric, cell("10.0", 0)}, {300, UnitSystem::us, cell("12", 0)},
      {2.5, UnitSystem::us, cell("0.10", 50)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(precipitationCell({.precipitation = c.mm}, c.units), c.expected) << c.mm;
  }
}

TEST(WeatherTableCellsTest, WindInEachUnitWithABeaufortBar) {
  const struct {
    double kmh;
    WindSpeedUnit unit;
    const char* text;
    int level;
  } cases[] = {
      {30, WindSpeedUnit::beaufort, "5", 45},  // 8.33 m/s reaches 8.0
      {30, WindSpeedUnit::kmh, "30", 45},      {30, WindSpeedUnit::ms, "8.3", 45},
      {30, WindSpeedUnit::mph, "19", 45},      {30, WindSpeedUnit::knots, "16", 45},
      {0, WindSpeedUnit::kmh, "0", 100},       {200, WindSpeedUnit::beaufort, "12", 0},
  };
  for (const auto& c : cases) {
    const WeatherTableCell wind = windCell(c.kmh, c.unit);
    EXPECT_EQ(wind.text, c.text) << c.kmh;
    EXPECT_EQ(wind.fullText, c.text);
    EXPECT_EQ(wind.level, c.level) << c.kmh;
    EXPECT_EQ(wind.color, windColour(c.kmh));
  }
  // The scale is in knots: 1 kn is 1.852 km/h, 104 kn and beyond the last stop.
  EXPECT_EQ(windColour(0), 0xFF6271B7u);
  EXPECT_EQ(windColour(1.852), 0xFF39619Fu);
  EXPECT_EQ(windColour(5 * 1.852), 0xFF4D8D7Bu);
  EXPECT_EQ(windColour(300), 0xFF808080u);
}

TEST(WeatherTableCellsTest, WindDirectionArrowPointsAlongTheDirection) {
  const std::pair<double, const char*> cases[] = {
      {0, "arrow_upward"},     {360, "arrow_upward"},   {337.5, "arrow_upward"}, {22.4, "arrow_upward"},
      {22.5, "north_east"},    {90, "arrow_forward"},   {135, "south_east"},     {180, "arrow_downward"},
      {225, "south_west"},     {270, "arrow_back"},     {292.5, "north_west"},   {-45, "north_west"},
      {-370, "arrow_upward"},
  };
  for (const auto& [degrees, icon] : cases) {
    const WeatherTableCell direction = windDirectionCell(degrees, 0xFFF3F5FB);
    EXPECT_EQ(direction.icon, icon) << degrees;
    EXPECT_EQ(direction.color, 0xFFF3F5FBu);
    EXPECT_FALSE(direction.fullText);
    EXPECT_FALSE(direction.level);
  }
  EXPECT_EQ(windDirectionCell(-45, 0).text, "-45");
  EXPECT_EQ(windDirectionCell(202.6, 0).text, "203");
}

TEST(WeatherTableCellsTest, BasicRowsInOrderWithTheWindUnit) {
  const auto en = root::lookupCardMessages(common::parseLocaleName("en"));
  const auto rows = basicWeatherRowTitles(*en, WindSpeedUnit::beaufort);
  std::vector<std::string> titles;
  for (const auto& row : rows) titles.push_back(row.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Weather", "Temperature (Apparent/Heat or Freeze/Humidity)",
                                              "Cloud Cover (Total/High/Mid/Low)", "Precipitation Probability",
                                              "Precipitation (Rain/Shower/Snow)", "Wind Gusts (Bft)", "Wind (Bft)",
                                              "Wind Direction"}));
  EXPECT_EQ(rows[3].kind, WeatherCellKind::risk);
  EXPECT_EQ(rows[6].kind, WeatherCellKind::badge);
  const std::pair<WindSpeedUnit, const char*> units[] = {{WindSpeedUnit::kmh, "km/h"},
                                                         {WindSpeedUnit::ms, "m/s"},
                                                         {WindSpeedUnit::mph, "mph"},
                                                         {WindSpeedUnit::knots, "kn"},
                                                         {WindSpeedUnit::beaufort, "Bft"}};
  for (const auto& [unit, label] : units) EXPECT_EQ(windUnitLabel(unit), label);
  const auto de = root::lookupCardMessages(common::parseLocaleName("de"));
  EXPECT_EQ(basicWeatherRowTitles(*de, WindSpeedUnit::ms)[5].title, "Windböen (m/s)");
}

TEST(WeatherTableCellsTest, WeatherCodeAndRiskColours) {
  const common::ThemePalette& palette = common::builtInPalette(common::ThemePreset::auroraTeal);
  const std::pair<int, std::uint32_t> codes[] = {
      {0, palette.statusGood.value},    {1, 0xFF38BDF8},   {3, 0xFF38BDF8},  {45, 0xFF38BDF8},
      {48, 0xFF38BDF8},                 {4, palette.statusCaution.value},  {61, palette.statusCaution.value},
      {94, palette.statusCaution.value}, {95, palette.statusBad.value},   {99, palette.statusBad.value},
  };
  for (const auto& [code, colour] : codes) EXPECT_EQ(weatherCodeColour(code, palette), colour) << code;

  const std::pair<double, std::uint32_t> risks[] = {
      {-10, 0xFF00C84E}, {0, 0xFF00C84E}, {50, 0xFFFF9900}, {100, 0xFFFF0000}, {150, 0xFFFF0000}, {25, 0xFF80B127},
  };
  for (const auto& [risk, colour] : risks) EXPECT_EQ(riskColour(risk), colour) << risk;
}

}  // namespace
}  // namespace orvane::weather
