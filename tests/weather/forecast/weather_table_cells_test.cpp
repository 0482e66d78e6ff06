/*
 * Checks how weather readings become table cells: a full text, a short text, a bar percentage, a
 * colour and, for wind direction, an icon. Tables of inputs run through one cell function at a
 * time, and the result is compared with an expected cell built by hand. The inputs sit at band
 * edges, at rounding ties and beyond the ends of each scale, because that is where text, bar and
 * colour can disagree. A missing reading gives the "--" cell, except for the one-to-eight and fog
 * cells, which go blank. Row titles, unit labels and fog letters are checked against the message
 * catalogues.
 */
#include "weather/forecast/weather_table_cells.h"

#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::weather {
namespace {

using common::UnitSystem;
using common::WindSpeedUnit;

// Puts one string in both texts and leaves the icon at its default. Cells whose two texts differ,
// such as a score's "70" and "H", are written out in full instead. A colour left out is an empty
// optional, not black.
WeatherMetricCell cell(std::string text, std::optional<int> level, std::optional<std::uint32_t> color = {}) {
  return {.valueText = text, .shortText = text, .barPercent = level, .colour = color};
}

TEST(WeatherTableCellsTest, AnHourWithoutTheVariableShowsTheEmptyCell) {
  // Only the cloud total is set, so the other readings used below stay absent. The cloud bar shows
  // what is left of the sky: 100 - 40 = 60.
  const ForecastHour hour{.cloudTotal = 40};
  const WeatherMetricCell empty{.valueText = "--", .shortText = "--"};
  EXPECT_EQ(WeatherMetricCell::empty(), empty);
  EXPECT_EQ(temperatureCell(hour), empty);
  EXPECT_EQ(precipitationCell(hour, UnitSystem::metric), empty);
  EXPECT_EQ(windCell(hour.windSpeed, WindSpeedUnit::kmh), empty);
  // The colour passed in must not end up in the cell when there is no direction to draw.
  EXPECT_EQ(windDirectionCell(hour.windDirection, 0xFFFFFFFF), empty);
  EXPECT_EQ(cloudCoverCell(hour), cell("40", 60)) << "cloud cover is always there";
}

TEST(WeatherTableCellsTest, TemperatureLevelRunsFromMinusFifteenToForty) {
  // The bar is the share of the 55 degrees between -15 and 40: 12.5 gives (12.5 + 15) / 55 = 50 %.
  // The text rounds the half up to 13. Beyond the ends the bar stops at 0 or 100, but the text
  // still shows the real temperature.
  const std::pair<double, WeatherMetricCell> cases[] = {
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
  // Text and bar add up to 100 after rounding: 99.6 reads 100 and leaves a bar of 0.
  EXPECT_EQ(cloudCoverCell({.cloudTotal = 99.6}), cell("100", 0));
  // Unlike the temperature, an out-of-range total is limited in the text as well, so 130 reads 100
  // and -3 reads 0.
  EXPECT_EQ(cloudCoverCell({.cloudTotal = 130}), cell("100", 0));
  EXPECT_EQ(cloudCoverCell({.cloudTotal = -3}), cell("0", 100));
}

TEST(WeatherTableCellsTest, PrecipitationInMillimetresOrInches) {
  const struct {
    // The input is in millimetres for both unit systems. In US units 12.34 mm becomes 12.34 / 25.4
    // = 0.486 and reads 0.49.
    double mm;
    UnitSystem units;
    // The bar is 100 less the share of 5 mm, whatever the display unit: 0.24 mm leaves 95.2, shown
    // as 95, and 2.5 mm leaves 50. The decimals depend on the value before rounding: 9.96 is below
    // 10 and keeps one, so it reads 10.0, while 12.34 reads 12.
    WeatherMetricCell expected;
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
    // The speed is given in km/h in each case and the unit changes only the text: 30 km/h is 18.6
    // mph or 16.2 kn, yet the bar stays at 45.
    double kmh;
    WindSpeedUnit unit;
    const char* text;
    // The bar runs backwards: calm air fills it and force 12 empties it.
    int level;
  } cases[] = {
      {30, WindSpeedUnit::beaufort, "5", 45},  // 8.33 m/s reaches 8.0
      {30, WindSpeedUnit::kmh, "30", 45},      {30, WindSpeedUnit::ms, "8.3", 45},
      {30, WindSpeedUnit::mph, "19", 45},      {30, WindSpeedUnit::knots, "16", 45},
      {0, WindSpeedUnit::kmh, "0", 100},       {200, WindSpeedUnit::beaufort, "12", 0},
  };
  for (const auto& c : cases) {
    const WeatherMetricCell wind = windCell(c.kmh, c.unit);
    EXPECT_EQ(wind.shortText, c.text) << c.kmh;
    EXPECT_EQ(wind.valueText, c.text);
    EXPECT_EQ(wind.barPercent, c.level) << c.kmh;
    // The colour is looked up from the km/h value, so it must not change with the display unit.
    EXPECT_EQ(wind.colour, windColour(c.kmh));
  }
  // The scale is in knots: 1 kn is 1.852 km/h, 104 kn and beyond the last stop.
  EXPECT_EQ(windColour(0), 0xFF6271B7u);
  EXPECT_EQ(windColour(1.852), 0xFF39619Fu);
  EXPECT_EQ(windColour(5 * 1.852), 0xFF4D8D7Bu);
  // 300 km/h is about 162 kn, well past the last stop, whose colour is held.
  EXPECT_EQ(windColour(300), 0xFF808080u);
}

TEST(WeatherTableCellsTest, WindDirectionArrowPointsAlongTheDirection) {
  // Eight arrows share the circle in sectors of 45 degrees centred on their direction, and the
  // lower edge belongs to the sector: (22.5 + 22.5) / 45 = 1 picks north_east, while 22.4 stays in
  // sector 0. 337.5 gives 8, which wraps round to arrow_upward. Negative angles wrap too, so -370
  // acts as 350.
  const std::pair<double, const char*> cases[] = {
      {0, "arrow_upward"},     {360, "arrow_upward"},   {337.5, "arrow_upward"}, {22.4, "arrow_upward"},
      {22.5, "north_east"},    {90, "arrow_forward"},   {135, "south_east"},     {180, "arrow_downward"},
      {225, "south_west"},     {270, "arrow_back"},     {292.5, "north_west"},   {-45, "north_west"},
      {-370, "arrow_upward"},
  };
  for (const auto& [degrees, icon] : cases) {
    const WeatherMetricCell direction = windDirectionCell(degrees, 0xFFF3F5FB);
    EXPECT_EQ(direction.icon, icon) << degrees;
    EXPECT_EQ(direction.colour, 0xFFF3F5FBu);
    EXPECT_EQ(direction.valueText, direction.shortText);
    // A direction is no amount, so the bar is unset rather than 0.
    EXPECT_FALSE(direction.barPercent);
  }
  // Wrapping applies to the arrow alone; the text keeps the angle as given, rounded to whole
  // degrees.
  EXPECT_EQ(windDirectionCell(-45, 0).shortText, "-45");
  EXPECT_EQ(windDirectionCell(202.6, 0).shortText, "203");
}

TEST(WeatherTableCellsTest, BasicRowsInOrderWithTheWindUnit) {
  const auto en = root::lookupCardMessages(common::parseLocaleName("en"));
  const auto rows = basicWeatherRowTitles(*en, WindSpeedUnit::beaufort);
  // Comparing the full list fixes both the order and the number of rows, which the checks by index
  // below depend on.
  std::vector<std::string> titles;
  for (const auto& row : rows) titles.push_back(row.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Weather", "Temperature (Apparent/Heat or Freeze/Humidity)",
                                              "Cloud Cover (Total/High/Mid/Low)", "Precipitation Probability",
                                              "Precipitation (Rain/Shower/Snow)", "Wind Gusts (Bft)", "Wind (Bft)",
                                              "Wind Direction"}));
  // Index 3 is the precipitation probability and index 6 the wind speed, so a row inserted above
  // them moves these checks as well.
  EXPECT_EQ(rows[3].kind, WeatherCellKind::risk);
  EXPECT_EQ(rows[6].kind, WeatherCellKind::badge);
  const std::pair<WindSpeedUnit, const char*> units[] = {{WindSpeedUnit::kmh, "km/h"},
                                                         {WindSpeedUnit::ms, "m/s"},
                                                         {WindSpeedUnit::mph, "mph"},
                                                         {WindSpeedUnit::knots, "kn"},
                                                         {WindSpeedUnit::beaufort, "Bft"}};
  for (const auto& [unit, label] : units) EXPECT_EQ(windUnitLabel(unit), label);
  const auto de = root::lookupCardMessages(common::parseLocaleName("de"));
  // Index 5 is the gust row. Its words are translated, while the unit in brackets still follows
  // the WindSpeedUnit argument.
  EXPECT_EQ(basicWeatherRowTitles(*de, WindSpeedUnit::ms)[5].title, "Windböen (m/s)");
}

TEST(WeatherTableCellsTest, WeatherCodeAndRiskColours) {
  const common::ThemePalette& palette = common::builtInPalette(common::ThemePreset::auroraTeal);
  // Codes 45 and 48 keep the fixed blue although 4, 61 and 94 around them take the caution colour,
  // so ordered thresholds alone cannot produce this table.
  const std::pair<int, std::uint32_t> codes[] = {
      {0, palette.statusGood.value},    {1, 0xFF38BDF8},   {3, 0xFF38BDF8},  {45, 0xFF38BDF8},
      {48, 0xFF38BDF8},                 {4, palette.statusCaution.value},  {61, palette.statusCaution.value},
      {94, palette.statusCaution.value}, {95, palette.statusBad.value},   {99, palette.statusBad.value},
  };
  for (const auto& [code, colour] : codes) EXPECT_EQ(weatherCodeColour(code, palette), colour) << code;

  // The ramp has stops at 0, 50 and 100, blends each channel between them and holds the end
  // colours outside. Risk 25 lies halfway between 00C84E and FF9900: red 127.5 rounds to 80 hex,
  // green 176.5 to B1 and blue 39 is 27.
  const std::pair<double, std::uint32_t> risks[] = {
      {-10, 0xFF00C84E}, {0, 0xFF00C84E}, {50, 0xFFFF9900}, {100, 0xFFFF0000}, {150, 0xFFFF0000}, {25, 0xFF80B127},
  };
  for (const auto& [risk, colour] : risks) EXPECT_EQ(riskColour(risk), colour) << risk;
}

TEST(WeatherMetricCellsTest, BoundaryLayerHeightColoursByMetresAndShowsDisplayUnits) {
  // Each band includes its lower edge: 299.9 still has the first colour and 300 has the second.
  const std::pair<double, std::uint32_t> colours[] = {
      {0, 0xFFD32F2F},    {299.9, 0xFFD32F2F}, {300, 0xFFFFA000},  {999.9, 0xFFFFA000}, {1000, 0xFFFFEB3B},
      {1999, 0xFFFFEB3B}, {2000, 0xFF81C784},  {3999, 0xFF81C784}, {4000, 0xFF388E3C},
  };
  for (const auto& [metres, colour] : colours) {
    EXPECT_EQ(boundaryLayerCell(metres, UnitSystem::metric).colour, colour) << metres;
  }
  // The bar is the share of 2500 m: 1250 gives 50, and 3000 would give 120 but stops at 100.
  EXPECT_EQ(boundaryLayerCell(1250, UnitSystem::metric), cell("1250", 50, 0xFFFFEB3B));
  EXPECT_EQ(boundaryLayerCell(3000, UnitSystem::metric).barPercent, 100);
  // Feet in US units, the colour still of the metres.
  EXPECT_EQ(boundaryLayerCell(1000, UnitSystem::us), cell("3281", 40, 0xFFFFEB3B));
  // The conversion keeps its decimals; rounding to 3281 happens in the cell's text.
  EXPECT_DOUBLE_EQ(heightInDisplayUnits(1000, UnitSystem::us), 3280.84);
  EXPECT_DOUBLE_EQ(heightInDisplayUnits(1000, UnitSystem::metric), 1000);
  EXPECT_EQ(boundaryLayerCell(std::nullopt, UnitSystem::metric), WeatherMetricCell::empty());
}

TEST(WeatherMetricCellsTest, CapeBarNeverEmptiesAndColoursByEnergy) {
  // The bar is the share of 4000, kept within 1 to 100: 999 / 4000 rounds to 25, and 0 still shows
  // 1. The colour uses the unrounded value, so 0.4 reads "0" but already has the second colour,
  // while 0 and below have the first.
  const std::pair<double, WeatherMetricCell> cases[] = {
      {-10, cell("-10", 1, 0xFF00B0F0)},  {0, cell("0", 1, 0xFF00B0F0)},     {0.4, cell("0", 1, 0xFF00ACC1)},
      {49, cell("49", 1, 0xFF00ACC1)},    {50, cell("50", 1, 0xFF00C800)},   {999, cell("999", 25, 0xFF00C800)},
      {1000, cell("1000", 25, 0xFFFF9800)}, {1999, cell("1999", 50, 0xFFFF9800)},
      {2000, cell("2000", 50, 0xFFD32F2F)}, {5000, cell("5000", 100, 0xFFD32F2F)},
  };
  for (const auto& [v, expected] : cases) EXPECT_EQ(capeCell(v), expected) << v;
  EXPECT_EQ(capeCell(std::nullopt), WeatherMetricCell::empty());
}

TEST(WeatherMetricCellsTest, UvDropsATrailingZeroAndColoursByBand) {
  // The bar is the share of 11, kept within 1 to 100: 3.5 / 11 = 31.8 shows as 32. Here a band
  // includes its upper edge, so 2.0 keeps the first colour and 2.1 takes the next.
  const std::pair<double, WeatherMetricCell> cases[] = {
      {0, cell("0", 1, 0xFF00C800)},       {2.0, cell("2", 18, 0xFF00C800)},    {2.1, cell("2.1", 19, 0xFFFFFF00)},
      {3.5, cell("3.5", 32, 0xFFFFFF00)},  {5, cell("5", 45, 0xFFFFFF00)},      {5.1, cell("5.1", 46, 0xFFFFA500)},
      {7, cell("7", 64, 0xFFFFA500)},      {7.1, cell("7.1", 65, 0xFFFF4500)},  {10.0, cell("10", 91, 0xFFFF4500)},
      {10.1, cell("10.1", 92, 0xFF800080)}, {13, cell("13", 100, 0xFF800080)},
  };
  for (const auto& [v, expected] : cases) EXPECT_EQ(uvCell(v), expected) << v;
  EXPECT_EQ(uvCell(std::nullopt), WeatherMetricCell::empty());
}

TEST(WeatherMetricCellsTest, StormCloudCheckCountsItsThreeConditions) {
  // The palette gets colours of its own, so the expected values do not depend on a built-in theme.
  common::ThemePalette palette;
  palette.statusGood.value = 0xFF00FF00;
  palette.statusCaution.value = 0xFFFFFF00;
  palette.statusBad.value = 0xFFFF0000;
  struct Case {
    // Inhibition must be above -50, the lifted index below -2 and the deficit within 0.5 to 3. A
    // missing inhibition counts as met, whereas a missing index or deficit counts as not met.
    std::optional<double> cin, li, vpd;
    const char* mark;
    // Each condition met adds a third: 100, 67, 33 or 0. Three give the tick, two the circle, and
    // one or none the cross.
    int bar;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {std::nullopt, -3, 0.5, "✓", 100, 0xFF00FF00},  // all three, the deficit's lower bound included
      {-49, -3, 3, "✓", 100, 0xFF00FF00},             // upper bound included
      {-50, -3, 1, "○", 67, 0xFFFFFF00},              // inhibition −50 is not above −50
      {std::nullopt, std::nullopt, 1, "○", 67, 0xFFFFFF00},  // no lifted index: at most 2
      {std::nullopt, -2, 1, "○", 67, 0xFFFFFF00},     // −2 is not below −2
      {std::nullopt, -3, 3.01, "○", 67, 0xFFFFFF00},
      {std::nullopt, 0, 0.4, "×", 33, 0xFFFF0000},
      {-100, 0, std::nullopt, "×", 0, 0xFFFF0000},
  };
  for (const Case& c : cases) {
    const ForecastHour hour{.convectiveInhibition = c.cin, .liftedIndex = c.li, .vapourPressureDeficit = c.vpd};
    EXPECT_EQ(stormCloudCheckCell(hour, palette), cell(c.mark, c.bar, c.colour)) << c.mark << " " << c.bar;
  }
}

TEST(WeatherMetricCellsTest, NeighbouringCellsOfTheTable) {
  EXPECT_EQ(riskCell(33), cell("L", 67, riskColour(33)));
  EXPECT_EQ(riskCell(34), cell("M", 66, riskColour(34)));
  // The risk is rounded before the letter, bar and colour are chosen, so 66.4 behaves exactly as
  // 66.
  EXPECT_EQ(riskCell(66.4), cell("M", 34, riskColour(66)));
  EXPECT_EQ(riskCell(67), cell("H", 33, riskColour(67)));
  EXPECT_EQ(riskCell(140), cell("H", 0, riskColour(100)));
  EXPECT_EQ(scoreCell(70), (WeatherMetricCell{.valueText = "70", .shortText = "H", .barPercent = 70}));
  // The last argument turns the bar round: 12 of 75 is 16 %, which leaves 84. The text drops a
  // zero decimal, so 12.0 reads 12.
  EXPECT_EQ(percentOfMaxCell(12.0, 75, true), cell("12", 84));
  EXPECT_EQ(percentOfMaxCell(12.34, 75), cell("12.3", 16));
  EXPECT_EQ(percentOfMaxCell(150.4, 75), cell("150", 100));
  EXPECT_EQ(oneToEightCell(0), (WeatherMetricCell{.valueText = "", .shortText = ""}));
  EXPECT_EQ(oneToEightCell(9), (WeatherMetricCell{.valueText = "", .shortText = ""}));
  EXPECT_EQ(oneToEightCell(1).shortText, "1");
  EXPECT_EQ(visibilityCell(0.5).colour, 0xFFD32F2Fu);
  EXPECT_EQ(visibilityCell(0.6).colour, 0xFFFFA500u);
  EXPECT_EQ(visibilityCell(5.2), cell("5.2", 64, 0xFF00C800));  // badness 40 - round(1200 / 6000 * 20)
  EXPECT_EQ(visibilityCell(24), cell("24", 99, 0xFF00C800));    // badness 5 - round(4000 / 5000 * 5)
  EXPECT_EQ(aerosolDepthCell(0.25).shortText, "0.25");
  EXPECT_EQ(aerosolDepthCell(0.25).barPercent, 85);
  EXPECT_EQ(aerosolDepthCell(0.25).colour, 0xFF7DB6D1u);
  // Each colour includes its upper edge, while the bar falls in straight pieces: from 90 at 50 to
  // 70 at 100, index 51 gives 89.6 and rounds back to 90.
  const std::pair<int, std::pair<std::uint32_t, int>> aqi[] = {
      {0, {0xFF00C800, 100}},   {50, {0xFF00C800, 90}},   {51, {0xFFFFFF00, 90}},  {100, {0xFFFFFF00, 70}},
      {150, {0xFFFF7E00, 50}},  {200, {0xFFFF0000, 30}},  {300, {0xFF8F3F97, 10}}, {301, {0xFF7E0023, 10}},
      {500, {0xFF7E0023, 0}},   {700, {0xFF7E0023, 0}},
  };
  for (const auto& [index, expected] : aqi) {
    EXPECT_EQ(usAqiCell(index), cell(std::to_string(index), expected.second, expected.first)) << index;
  }
  // The one-to-eight cell is absent from this list because a missing level gives the blank cell,
  // not "--".
  for (const auto& empty : {riskCell(std::nullopt), scoreCell(std::nullopt), percentOfMaxCell(std::nullopt, 1),
                            visibilityCell(std::nullopt), aerosolDepthCell(std::nullopt), usAqiCell(std::nullopt),
                            numberCell(std::nullopt)}) {
    EXPECT_EQ(empty, WeatherMetricCell::empty());
  }
  EXPECT_EQ(numberCell(3.0).shortText, "3");
  EXPECT_EQ(numberCell(3.26).shortText, "3.3");
}

TEST(WeatherMetricCellsTest, SharedFormattersOfTheMetricRows) {
  // Risk: letters in both texts, the safe share as bar, the risk ramp.
  const struct {
    // The letter changes between 33 and 34 and between 66 and 67 after rounding, so 33.4 is L and
    // 33.5 is M. A risk of -5 is treated as 0.
    double risk;
    const char* letter;
    int bar;
    std::uint32_t colour;
  } risks[] = {{0, "L", 100, 0xFF00C84E}, {33.4, "L", 67, riskColour(33)}, {33.5, "M", 66, riskColour(34)},
               {50, "M", 50, 0xFFFF9900}, {66, "M", 34, riskColour(66)},   {67, "H", 33, riskColour(67)},
               {100, "H", 0, 0xFFFF0000}, {-5, "L", 100, 0xFF00C84E}};
  for (const auto& r : risks) EXPECT_EQ(riskCell(r.risk), cell(r.letter, r.bar, r.colour)) << r.risk;
  // Score: the number in full, its letter short, the score as bar.
  EXPECT_EQ(scoreCell(33), (WeatherMetricCell{.valueText = "33", .shortText = "L", .barPercent = 33}));
  // The score uses the same letter limits as the risk, but its bar is not reversed and it has no
  // colour.
  EXPECT_EQ(scoreCell(34), (WeatherMetricCell{.valueText = "34", .shortText = "M", .barPercent = 34}));
  EXPECT_EQ(scoreCell(66), (WeatherMetricCell{.valueText = "66", .shortText = "M", .barPercent = 66}));
  EXPECT_EQ(scoreCell(67), (WeatherMetricCell{.valueText = "67", .shortText = "H", .barPercent = 67}));
  EXPECT_EQ(scoreCell(std::nullopt), WeatherMetricCell::empty());
  // Levels 1 to 8: green, blue at 4, grey at 8; outside, the blank cell.
  EXPECT_EQ(oneToEightCell(1), cell("1", std::nullopt, 0xFF00C800));
  EXPECT_EQ(oneToEightCell(4), cell("4", std::nullopt, 0xFF5CA3C3));
  EXPECT_EQ(oneToEightCell(8), cell("8", std::nullopt, 0xFFA0A0A0));
  EXPECT_EQ(oneToEightCell(0), WeatherMetricCell::blank());
  EXPECT_EQ(oneToEightCell(9), WeatherMetricCell::blank());
  EXPECT_EQ(oneToEightCell(std::nullopt), WeatherMetricCell::blank());
  // Visibility: km or miles, the bar 100 less the badness, three colours.
  EXPECT_EQ(visibilityCell(24.14), cell("24", 99, 0xFF00C800));
  // Only the text is converted: 24.14 km is 15 miles, with the bar and colour of the metric cell.
  EXPECT_EQ(visibilityCell(24.14, UnitSystem::us), cell("15", 99, 0xFF00C800));
  EXPECT_EQ(visibilityCell(0.4), cell("0.4", 8, 0xFFD32F2F));
  EXPECT_EQ(visibilityCell(0.5).colour, 0xFFD32F2Fu);
  // The limits at 0.5 and 5 km belong to the worse band, so the colour changes just above them.
  EXPECT_EQ(visibilityCell(0.501).colour, 0xFFFFA500u);
  EXPECT_EQ(visibilityCell(5).colour, 0xFFFFA500u);
  EXPECT_EQ(visibilityCell(5.001).colour, 0xFF00C800u);
  EXPECT_EQ(visibilityCell(std::nullopt), WeatherMetricCell::empty());
  // Share of a maximum: one decimal below 100, none from 100.
  EXPECT_EQ(percentOfMaxCell(99.94, 200), cell("99.9", 50));
  EXPECT_EQ(percentOfMaxCell(100.4, 200), cell("100", 50));
  EXPECT_EQ(percentOfMaxCell(50, 200, true), cell("50", 75));
  EXPECT_EQ(percentOfMaxCell(std::nullopt, 200), WeatherMetricCell::empty());
}

TEST(WeatherMetricCellsTest, FogCellShowsTheKindAboveAThird) {
  const FogKindLetters letters{"R", "A", "E"};
  EXPECT_EQ(fogCell(std::nullopt, letters), WeatherMetricCell::blank());
  // 33 is still too low to show and 34 is the first chance that appears, with the number as full
  // text and the kind's letter as short text.
  EXPECT_EQ(fogCell(FogChance{FogKind::radiation, 33}, letters), WeatherMetricCell::blank());
  EXPECT_EQ(fogCell(FogChance{FogKind::radiation, 34}, letters),
            (WeatherMetricCell{.valueText = "34", .shortText = "R", .barPercent = 34}));
  EXPECT_EQ(fogCell(FogChance{FogKind::advection, 70}, letters).shortText, "A");
  EXPECT_EQ(fogCell(FogChance{FogKind::evaporation, 100}, letters).shortText, "E");
  // The letters come from the messages.
  const auto messages = root::lookupCardMessages(common::parseLocaleName("en"));
  const FogKindLetters english = fogKindLetters(*messages);
  EXPECT_EQ(english.radiation, "R");
  EXPECT_EQ(english.advection, "A");
  EXPECT_EQ(english.evaporation, "E");
  // A different letter for the same kind shows that the letters follow the language and are not
  // fixed in the cell code.
  const FogKindLetters german = fogKindLetters(*root::lookupCardMessages(common::parseLocaleName("de")));
  EXPECT_EQ(german.radiation, "S");
}

}  // namespace
}  // namespace orvane::weather
