/*
 * Pins down the rows of the forecast table: their order, titles, icon kinds and the cell each
 * makes from an hour, for both timelines and both display modes. A row spec has a valueOf that
 * turns a ForecastHour into a cell; days pass through dayAsForecastHour first, so the same specs
 * serve them. The fixture supplies units, palette and messages, and swaps the shared port for
 * photography values during a test. Many expected cells come from the cell functions themselves,
 * so those checks show which value, unit and scale a row picks rather than how its text is
 * formatted.
 */
#include "weather/forecast/weather_rows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"
#include "weather/forecast/forecast_variable_descriptors.h"
#include "weather/forecast/ports.h"

namespace orvane::weather {
namespace {

using Kind = WeatherCellKind;
using Category = WeatherForecastCategory;

class WeatherRowSpecsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each status and the text get a colour of their own, so a cell built with the wrong one
    // compares unequal.
    palette.statusGood.value = 0xFF00FF00;
    palette.statusCaution.value = 0xFFFFFF00;
    palette.statusBad.value = 0xFFFF0000;
    palette.text.value = 0xFFFFFFFF;
    // exchange installs a port with fixed answers and returns the former one, which is kept
    // because the port is shared beyond this fixture. The ten numbers all differ, so a row that
    // reads its neighbour's value is noticed.
    saved = photographyRowValuesPort.exchange(PhotographyRowValuesPort{.valuesOf = [](const ForecastHour&) {
      return PhotographyRowValues{.lensFrost = 10, .cameraHeat = 20, .batteryFreeze = 30, .tripodTip = 40,
                                  .droneStall = 50, .contrail = 60, .lowFog = FogChance{FogKind::advection, 70}, .telephotoClarity = 80,
                                  .colourVibrancy = 90, .cloudInstability = 15};
    }});
  }
  // Also undoes the empty port that one of the tests installs.
  void TearDown() override { photographyRowValuesPort.exchange(saved); }

  // Expected cells have to be built with the same knots and US units as this context, or they
  // would not match the rows.
  WeatherRowContext context() const {
    return {.messages = *messages, .windUnit = common::WindSpeedUnit::knots, .unitSystem = common::UnitSystem::us,
            .palette = palette};
  }

  // An hour whose values all differ, so that each row shows its own.
  static ForecastHour sampleHour() {
    ForecastHour h;
    h.weatherCode = 61;
    h.cloudTotal = 42;
    // The temperature row is expected to show the apparent value, 7, so the two temperatures must
    // not be equal.
    h.temperature = 10;
    h.apparentTemperature = 7;
    h.windSpeed = 20;
    h.windGusts = 45;
    h.windDirection = 270;
    h.visibilityKm = 12.5;
    h.precipitationProbability = 55;
    h.precipitation = 1.2;
    h.uvIndex = 4.5;
    h.cape = 1200;
    h.convectiveInhibition = -10;
    h.liftedIndex = -4;
    h.vapourPressureDeficit = 1;
    h.boundaryLayerHeight = 800;
    h.aerosolOpticalDepth = 0.31;
    h.pm2_5 = 30;
    h.usAqi = 77;
    h.seeing = 3;
    h.transparency = 6;
    return h;
  }

  std::shared_ptr<const common::AppLocalizations> messages = root::lookupCardMessages(common::parseLocaleName("en"));
  common::ThemePalette palette;
  // The former port is itself optional, since there may have been none; TearDown then puts back
  // that empty state.
  std::optional<PhotographyRowValuesPort> saved;
};

// One expected row; its cell is the one for sampleHour, so the list cannot be compared with rows
// of another hour.
struct RowCase {
  const char* label;
  Kind kind;
  WeatherMetricCell expected;
};

// Lists the rows of the All category in display order. The positions matter, since the category
// test picks rows by index: 0 to 7 are basic, 8 is UV, 9 to 12 air quality, 13 to 15 advanced and
// 16 to 27 photography.
std::vector<RowCase> expectedAllRows(const common::ThemePalette& palette) {
  // This hour has a weather code and nothing else, while the rows are given the full sample hour.
  // The two cells match as long as the weather cell does not depend on the other values.
  const ForecastHour h = [] {
    ForecastHour hour;
    hour.weatherCode = 61;
    return hour;
  }();
  const auto knots = common::WindSpeedUnit::knots;
  // Gusts come before wind, and the speeds differ, 45 and 20, so a swap would fail. The fog cell
  // is spelled out: the port's chance of 70 gives both the text and the bar, and its advection
  // kind gives the letter A.
  return {
      {"Weather", Kind::weatherCode, weatherCodeCell(h, palette)},
      {"Temperature (Apparent/Heat or Freeze/Humidity)", Kind::temperatureBars, temperatureCell(7.0)},
      {"Cloud Cover (Total/High/Mid/Low)", Kind::cloudCoverBars, cloudPercentCell(42.0)},
      {"Precipitation Probability", Kind::risk, riskCell(55.0)},
      {"Precipitation (Rain/Shower/Snow)", Kind::precipitationBars,
       precipitationCell(ForecastHour{.precipitation = 1.2}, common::UnitSystem::us)},
      {"Wind Gusts (kn)", Kind::badge, windCell(45.0, knots)},
      {"Wind (kn)", Kind::badge, windCell(20.0, knots)},
      {"Wind Direction", Kind::windDirection, windDirectionCell(270.0, 0xFFFFFFFF)},
      {"UV Index", Kind::badge, uvCell(4.5)},
      {"Visibility", Kind::badge, visibilityCell(12.5, common::UnitSystem::us)},
      {"Air Quality (PM₂.₅/PM₁₀/Dust)", Kind::airQualityBars, percentOfMaxCell(30.0, 75, true)},
      {"Aerosol Optical Depth", Kind::badge, aerosolDepthCell(0.31)},
      {"US AQI", Kind::badge, usAqiCell(77)},
      {"CAPE", Kind::badge, capeCell(1200.0)},
      {"Additional Storm Cloud Parameters (CIN/LI/VPD)", Kind::convective,
       stormCloudCheckCell(ForecastHour{.convectiveInhibition = -10, .liftedIndex = -4, .vapourPressureDeficit = 1},
                           palette)},
      {"Boundary Layer Height", Kind::badge, boundaryLayerCell(800.0, common::UnitSystem::us)},
      {"Lens Frost Risk", Kind::risk, riskCell(10.0)},
      {"Camera Overheating Risk", Kind::risk, riskCell(20.0)},
      {"Battery Freezing Risk", Kind::risk, riskCell(30.0)},
      {"Tripod Tip-over Risk", Kind::risk, riskCell(40.0)},
      {"Drone Stall Risk", Kind::risk, riskCell(50.0)},
      {"Contrail Probability", Kind::score, scoreCell(60.0)},
      {"Low-fog Probability (Evaporation/Radiation/Advection)", Kind::score,
       WeatherMetricCell{.valueText = "70", .shortText = "A", .barPercent = 70}},
      {"Telephoto Clarity (0 to 100, larger is better)", Kind::score, scoreCell(80.0)},
      {"Color Vibrancy (0 to 100, larger is better)", Kind::score, scoreCell(90.0)},
      {"Cloud Instability (0 to 100, larger is faster)", Kind::score, scoreCell(15.0)},
      {"Seeing from 7Timer (1 to 8, smaller is better)", Kind::badge, oneToEightCell(3)},
      {"Transparency from 7Timer (1 to 8, smaller is better)", Kind::badge, oneToEightCell(6)},
  };
}

// Compares title, icon kind and cell of each row in order. The name goes into the failure message,
// since one test calls this several times.
void expectRows(const std::vector<WeatherRowSpec>& rows, const std::vector<RowCase>& expected,
                const ForecastHour& hour, const char* name) {
  // Stops this helper when the lengths differ, before the loop could index past the shorter list.
  // The calling test still goes on to its next check.
  ASSERT_EQ(rows.size(), expected.size()) << name;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].label, expected[i].label) << name << " row " << i;
    EXPECT_EQ(rows[i].iconKind, expected[i].kind) << name << " " << expected[i].label;
    EXPECT_EQ(rows[i].valueOf(hour), expected[i].expected) << name << " " << expected[i].label;
  }
}

// Three ways of asking for the hourly icon rows have to agree, so a row added to one of them but
// not the others fails here.
TEST_F(WeatherRowSpecsTest, AllTakesBasicThenUvThenAirQualityThenAdvancedThenPhotography) {
  const std::vector<RowCase> all = expectedAllRows(palette);
  expectRows(allHourlyIconRows(context()), all, sampleHour(), "all");
  expectRows(hourlyIconRows(context(), Category::all), all, sampleHour(), "all category");
  expectRows(hourlyRowsFor(context(), Category::all, WeatherForecastMode::icons), all, sampleHour(), "icons");
}

TEST_F(WeatherRowSpecsTest, EachCategoryHasItsRowsOfTheTable) {
  const std::vector<RowCase> all = expectedAllRows(palette);
  // Takes rows out of the full list by index, so the order inside a category has to follow the
  // order of the indices given.
  const auto slice = [&](std::initializer_list<std::size_t> indices) {
    std::vector<RowCase> rows;
    for (std::size_t i : indices) rows.push_back(all[i]);
    return rows;
  };
  expectRows(hourlyIconRows(context(), Category::basic), slice({0, 1, 2, 3, 4, 5, 6, 7}), sampleHour(), "basic");
  expectRows(hourlyIconRows(context(), Category::airQuality), slice({9, 10, 11, 12}), sampleHour(), "air quality");
  // UV, row 8, belongs to Advanced, although the full list shows it before the air quality rows.
  expectRows(hourlyIconRows(context(), Category::advanced), slice({8, 13, 14, 15}), sampleHour(), "advanced");
  expectRows(hourlyIconRows(context(), Category::photography),
             slice({16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}), sampleHour(), "photography");
}

TEST_F(WeatherRowSpecsTest, PhotographyRowsShowTheEmptyCellWithoutAnEstimator) {
  // From here on nothing supplies photography values, so ten of the twelve rows have no source for
  // their cell.
  photographyRowValuesPort.exchange(std::nullopt);
  for (const WeatherRowSpec& row : hourlyIconRows(context(), Category::photography)) {
    if (row.iconKind == Kind::badge) continue;  // the 7Timer rows read the hour
    // The fog row shows nothing at all without a chance.
    const bool fog = row.label == messages->message("weather_row_fog");
    // blank and empty are two different cells: the fog row has to give the first and the other
    // rows the second.
    EXPECT_EQ(row.valueOf(sampleHour()), fog ? WeatherMetricCell::blank() : WeatherMetricCell::empty()) << row.label;
  }
}

TEST_F(WeatherRowSpecsTest, NumbersModeListsTheVariablesOfTheCategory) {
  ForecastHour hour;
  // The value is stored under its key and the cape field is left unset, because the numbers rows
  // look values up by key. 812.44 is shown as 812, and the unit stands in the title.
  hour.variables.add("cape", 812.44);
  const std::vector<WeatherRowSpec> advanced = hourlyRowsFor(context(), Category::advanced, WeatherForecastMode::numbers);
  ASSERT_FALSE(advanced.empty());
  const auto cape = std::find_if(advanced.begin(), advanced.end(), [](const auto& r) { return r.label == "CAPE (J/kg)"; });
  ASSERT_NE(cape, advanced.end());
  EXPECT_EQ(cape->valueOf(hour).shortText, "812");
  for (const WeatherRowSpec& row : rawHourlyRows(Category::airQuality)) EXPECT_EQ(row.iconKind, Kind::badge);
  // The two lists have to differ in size, so a filter that lets everything through for Basic is
  // caught.
  EXPECT_GT(rawHourlyRows(Category::all).size(), rawHourlyRows(Category::basic).size());
}

TEST_F(WeatherRowSpecsTest, DailyIconRowsFilteredByCategory) {
  const std::vector<DailyWeatherRow> rows = dailyWeatherRows(context());
  // The order is part of what is checked, and the lines below rely on it: 1 is the high
  // temperature, 6 and 7 are visibility, 16 is the wind.
  const char* keys[] = {"weather_code",       "temperature_2m_max", "temperature_2m_min",  "cloud_cover_max",
                        "cloud_cover_min",    "cloud_cover_mean",   "visibility_max",      "visibility_min",
                        "visibility_mean",    "uv_index_max",       "rain_sum",            "showers_sum",
                        "snowfall_sum",       "precipitation_sum",  "precipitation_hours", "precipitation_probability_max",
                        "wind_speed_10m_max", "wind_gusts_10m_max", "wind_direction_10m_dominant"};
  ASSERT_EQ(rows.size(), std::size(keys));
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].key, keys[i]);
  EXPECT_EQ(rows[16].row.label, "Wind (kn)");
  EXPECT_EQ(rows[1].row.label, "Temp. high");

  ForecastDayWind day;
  day.date = base::DateTime::local(2024, 6, 15);
  day.values.add("temperature_2m_max", 24.4);
  day.values.add("visibility_max", 24140);
  day.values.add("wind_speed_10m_max", 30);
  day.values.add("wind_direction_10m_dominant", 90);
  // valueOf takes a ForecastHour, so the day is turned into one first. The 24140 m come out as
  // 24.14 km, and visibility_min, which the day lacks, as the empty cell.
  const ForecastHour dayRow = dayAsForecastHour(day);
  EXPECT_EQ(rows[1].row.valueOf(dayRow), temperatureCell(24.4));
  EXPECT_EQ(rows[6].row.valueOf(dayRow), visibilityCell(24.14, common::UnitSystem::us)) << "metres read as kilometres";
  EXPECT_EQ(rows[7].row.valueOf(dayRow), WeatherMetricCell::empty());
  EXPECT_EQ(rows[16].row.valueOf(dayRow), windCell(30.0, common::WindSpeedUnit::knots));

  // Reduces the specs to their titles, so one comparison covers both the choice of rows and their
  // order.
  const auto labels = [](const std::vector<WeatherRowSpec>& specs) {
    std::vector<std::string> out;
    for (const auto& s : specs) out.push_back(s.label);
    return out;
  };
  EXPECT_EQ(dailyWeatherRowsFor(context(), Category::all, WeatherForecastMode::icons).size(), 19u);
  EXPECT_EQ(labels(dailyWeatherRowsFor(context(), Category::airQuality, WeatherForecastMode::icons)),
            (std::vector<std::string>{"Vis. max", "Vis. min", "Vis. avg"}));
  EXPECT_EQ(labels(dailyWeatherRowsFor(context(), Category::advanced, WeatherForecastMode::icons)),
            (std::vector<std::string>{"UV Index"}));
  // An empty list is a proper result here: no daily icon row belongs to Photography.
  EXPECT_TRUE(dailyWeatherRowsFor(context(), Category::photography, WeatherForecastMode::icons).empty());
  // The function returns a predicate for the category, which is then applied to a row. The weather
  // code counts as basic, the highest visibility does not.
  EXPECT_TRUE(isDailyWeatherRowInCategory(Category::basic)(rows[0]));
  EXPECT_FALSE(isDailyWeatherRowInCategory(Category::basic)(rows[6]));
}

TEST_F(WeatherRowSpecsTest, DailyRowsTableTitlesKindsAndCells) {
  ForecastDayWind day;
  day.date = base::DateTime::local(2024, 6, 15);
  // Same order as the rows, since the loop matches value, row and table entry by one index.
  // Visibility is given in metres, so the 800 here is expected as 0.8 km in the table.
  const std::pair<std::string_view, double> values[] = {
      {"weather_code", 3},        {"temperature_2m_max", 24.4}, {"temperature_2m_min", 11},
      {"cloud_cover_max", 90},    {"cloud_cover_min", 5},       {"cloud_cover_mean", 40},
      {"visibility_max", 24140},  {"visibility_min", 800},      {"visibility_mean", 12000},
      {"uv_index_max", 6.5},      {"rain_sum", 2.5},            {"showers_sum", 0.4},
      {"snowfall_sum", 10},       {"precipitation_sum", 3.1},   {"precipitation_hours", 6},
      {"precipitation_probability_max", 70}, {"wind_speed_10m_max", 30}, {"wind_gusts_10m_max", 55},
      {"wind_direction_10m_dominant", 90},
  };
  for (const auto& [key, value] : values) day.values.add(key, value);
  // dayAsForecastHour carries this field over to the hour from which the weather cell is made.
  day.weatherCode = 3;
  const ForecastHour dayRow = dayAsForecastHour(day);
  const auto us = common::UnitSystem::us;
  const auto kn = common::WindSpeedUnit::knots;
  // The cell is the one expected for dayRow. Snow and precipitation hours are measured against
  // full scales of 20 and 24.
  struct Row {
    const char* title;
    Kind kind;
    WeatherMetricCell cell;
  } table[] = {
      {"Weather", Kind::weatherCode, weatherCodeCell(dayRow, palette)},
      {"Temp. high", Kind::badge, temperatureCell(24.4)},
      {"Temp. low", Kind::badge, temperatureCell(11.0)},
      {"Cloud max", Kind::badge, cloudPercentCell(90.0)},
      {"Cloud min", Kind::badge, cloudPercentCell(5.0)},
      {"Cloud avg", Kind::badge, cloudPercentCell(40.0)},
      {"Vis. max", Kind::badge, visibilityCell(24.14, common::UnitSystem::us)},
      {"Vis. min", Kind::badge, visibilityCell(0.8, common::UnitSystem::us)},
      {"Vis. avg", Kind::badge, visibilityCell(12.0, common::UnitSystem::us)},
      {"UV Index", Kind::badge, uvCell(6.5)},
      {"Rain", Kind::badge, precipitationCell(2.5, us)},
      {"Showers", Kind::badge, precipitationCell(0.4, us)},
      {"Snow", Kind::badge, percentOfMaxCell(10.0, 20)},
      {"Precipitation (Rain/Shower/Snow)", Kind::badge, precipitationCell(3.1, us)},
      {"Precip hrs", Kind::badge, percentOfMaxCell(6.0, 24)},
      {"Precipitation Probability", Kind::risk, riskCell(70.0)},
      {"Wind (kn)", Kind::badge, windCell(30.0, kn)},
      {"Wind Gusts (kn)", Kind::badge, windCell(55.0, kn)},
      {"Wind Direction", Kind::windDirection, windDirectionCell(90.0, palette.text.value)},
  };
  const std::vector<DailyWeatherRow> rows = dailyWeatherRows(context());
  // The lengths have to match before the loop, which uses the row index for the table and the
  // values too.
  ASSERT_EQ(rows.size(), std::size(table));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Adds the row's key to the failures of this pass, since the checks in it have no message of
    // their own.
    SCOPED_TRACE(rows[i].key);
    EXPECT_EQ(rows[i].key, values[i].first);
    EXPECT_EQ(rows[i].row.label, table[i].title);
    EXPECT_EQ(rows[i].row.iconKind, table[i].kind);
    EXPECT_EQ(rows[i].row.valueOf(dayRow), table[i].cell);
    // A day without the value shows the missing cell.
    if (i > 0 && i < 16) EXPECT_EQ(rows[i].row.valueOf(ForecastHour{}), WeatherMetricCell::empty());
  }
  // A snowfall of 10 fills half the bar; 24 precipitation hours or more fill it.
  EXPECT_EQ(rows[12].row.valueOf(dayRow).barPercent, 50);
  // 30 of 24 hours would be 125 %, so the bar has to stop at 100. The day is converted again after
  // each change so that the row sees the new number.
  day.values.set("precipitation_hours", 30);
  EXPECT_EQ(rows[14].row.valueOf(dayAsForecastHour(day)).barPercent, 100);
  day.values.set("precipitation_hours", 23.9);
  EXPECT_EQ(rows[14].row.valueOf(dayAsForecastHour(day)).barPercent, 100);  // 99.6 rounds up
  day.values.set("precipitation_hours", 23.8);
  // 23.8 of 24 is 99.17 %, which rounds down to 99, so a bar just short of full stays visible as
  // such.
  EXPECT_EQ(rows[14].row.valueOf(dayAsForecastHour(day)).barPercent, 99);
  // The precipitation bar empties by 20 per mm.
  EXPECT_EQ(rows[10].row.valueOf(dayRow).barPercent, 50);
}

TEST_F(WeatherRowSpecsTest, AirQualityAndOpticalDepthRowCells) {
  // pm25 is the input and bar the expected percentage, which counts down as the value rises: 37.5
  // of 75 leaves 50, 74 leaves 1.33, rounded to 1, and from 75 on the bar stays at 0. Without a
  // value there is no bar at all, which is not the same as a bar of 0.
  struct Case {
    std::optional<double> pm25;
    std::optional<int> bar;
  } cases[] = {{0, 100}, {37.5, 50}, {74, 1}, {75, 0}, {120, 0}, {std::nullopt, std::nullopt}};
  for (const Case& c : cases) {
    ForecastHour hour;
    hour.pm2_5 = c.pm25;
    // The -1 is just a label in the failure message for the case without a value; it is not
    // compared.
    EXPECT_EQ(airQualityRowCell(hour).barPercent, c.bar) << (c.pm25 ? *c.pm25 : -1);
  }
  ForecastHour hour;
  // A missing optical depth gives the empty cell and is not treated as a depth of 0.
  EXPECT_EQ(aodRowCell(hour), WeatherMetricCell::empty());
  hour.aerosolOpticalDepth = 0.31;
  EXPECT_EQ(aodRowCell(hour), aerosolDepthCell(0.31));
  EXPECT_EQ(aodRowCell(hour).shortText, "0.31");
}

TEST_F(WeatherRowSpecsTest, RawRowsFollowTheKeyListAndItsCategoryTest) {
  const std::vector<std::string>& keys = rawHourlyVariableKeys();
  ASSERT_EQ(keys.size(), 53u);
  EXPECT_EQ(keys.front(), "weather_code");
  // Index 47 is the last key before the five air quality keys: 53 keys less 5 leaves 0 to 47.
  EXPECT_EQ(keys[47], "geopotential_height_250hPa");
  const std::vector<std::string> airQuality(keys.end() - 5, keys.end());
  EXPECT_EQ(airQuality, (std::vector<std::string>{"aq_pm10", "aq_pm2_5", "aq_dust", "aq_aerosol_optical_depth", "aq_us_aqi"}));
  // The list has the index under its prefixed key alone, yet both spellings have to lead to the
  // same title.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "us_aqi"), 0);
  EXPECT_EQ(rawVariableTitle("aq_us_aqi"), rawVariableTitle("us_aqi"));
  EXPECT_EQ(rawVariableRowSpec("aq_us_aqi").label, "US AQI");
  EXPECT_EQ(rawVariableTitle("et0_fao_evapotranspiration"), "ET₀ FAO Evapotranspiration");
  // A key without a title of its own loses the aq_ prefix and gets spaces for its underscores, so
  // it can still be shown.
  EXPECT_EQ(rawVariableTitle("aq_made_up_key"), "made up key");

  ForecastHour hour;
  hour.variables.add("aq_us_aqi", 42);
  EXPECT_EQ(rawVariableRowSpec("aq_us_aqi").valueOf(hour).shortText, "42");
  // The hour holds one keyed value, aq_us_aqi, so a row for another key has nothing to show and
  // gives the empty cell.
  EXPECT_EQ(rawVariableRowSpec("pressure_msl").valueOf(hour), WeatherMetricCell::empty());

  // The rows of each category have to equal the key list run through rawVariableRowFilter: the
  // list sets the order, the filter the choice. A change to one shows up here if rawHourlyRows
  // does not follow it.
  for (const Category category : {Category::all, Category::basic, Category::airQuality, Category::advanced,
                                  Category::photography}) {
    std::vector<std::string> expected;
    for (const std::string& key : keys) {
      if (rawVariableRowFilter(key, category)) expected.push_back(rawVariableRowSpec(key).label);
    }
    std::vector<std::string> shown;
    for (const WeatherRowSpec& row : rawHourlyRows(category)) shown.push_back(row.label);
    EXPECT_EQ(shown, expected);
  }
  // The filter drops no key for All, so its row count equals the key count.
  EXPECT_EQ(rawHourlyRows(Category::all).size(), 53u);
}

TEST_F(WeatherRowSpecsTest, DailyNumberRowsLabelEveryKeyOfTheCategory) {
  const std::vector<WeatherRowSpec> all = dailyWeatherRowsFor(context(), Category::all, WeatherForecastMode::numbers);
  // The count and the titles at both ends hold the list in place. Numbers mode has 52 daily rows,
  // against 19 in icons mode.
  ASSERT_EQ(all.size(), 52u);
  EXPECT_EQ(all[0].label, "Weather (wmo code)");
  EXPECT_EQ(all[1].label, "Temperature Max");
  EXPECT_EQ(all.back().label, "Vapour Pressure Deficit Max");
  ForecastDayWind day;
  day.values.add("precipitation_hours", 3);
  const ForecastHour row = dayAsForecastHour(day);
  // Looked up by title, so the check does not depend on where the row stands in the list.
  const auto hours = std::find_if(all.begin(), all.end(), [](const auto& r) { return r.label == "Precip Hours"; });
  ASSERT_NE(hours, all.end());
  EXPECT_EQ(hours->valueOf(row).shortText, "3");
  // dailyValueCell reaches the same text directly by key, without going through a row.
  EXPECT_EQ(dailyValueCell(row, "precipitation_hours").shortText, "3");
  // The numbers rows agree with the icon rows here: in the daily timeline, Air Quality stands for
  // visibility.
  for (const WeatherRowSpec& row : dailyNumberRows(Category::airQuality)) {
    EXPECT_NE(row.label.find("Visibility"), std::string::npos) << row.label;
  }
}

// Shows what a day supplies when it stands in for an hour: the keyed wind values fill the wind
// fields, the noon values fill Sun altitude and Moon illumination, and what the day lacks stays
// unset or zero.
TEST_F(WeatherRowSpecsTest, ADayBecomesAnHourRow) {
  ForecastDayWind day;
  day.date = base::DateTime::local(2024, 6, 15);
  day.weatherCode = 3;
  day.sunAltitudeAtNoon = 61.5;
  day.moonIlluminationAtNoon = 0.4;
  day.values.add("wind_speed_10m_max", 22);
  day.values.add("wind_gusts_10m_max", 40);
  day.values.add("wind_direction_10m_dominant", 180);
  const ForecastHour row = dayAsForecastHour(day);
  EXPECT_EQ(row.localTime, day.date);
  EXPECT_EQ(row.time, base::DateTime::local(2024, 6, 15)) << "the same calendar date at local midnight";
  EXPECT_EQ(row.weatherCode, 3);
  EXPECT_EQ(row.windSpeed, 22);
  EXPECT_EQ(row.windGusts, 40);
  EXPECT_EQ(row.windDirection, 180);
  // The keyed values are carried along besides the fields they fill. The daily rows depend on
  // that, since they look up values by key.
  EXPECT_EQ(row.variables.value("wind_gusts_10m_max"), 40);
  EXPECT_DOUBLE_EQ(row.sunAltitude, 61.5);
  EXPECT_DOUBLE_EQ(row.moonAltitude, 0);
  EXPECT_DOUBLE_EQ(row.moonIllumination, 0.4);
  EXPECT_TRUE(row.modelClouds.empty());
  // Nothing in this day supplies a temperature, so the field stays without a value instead of
  // reading 0.
  EXPECT_FALSE(row.temperature);
}

// Runs without the fixture, as the function needs nothing but a title and a unit. The unit follows
// the title in parentheses, the form that the wind rows above are expected to show for knots.
TEST(WithWindUnit, AddsTheUnitOfTheDisplaySettings) {
  const std::pair<common::WindSpeedUnit, const char*> units[] = {
      {common::WindSpeedUnit::kmh, "Wind (km/h)"}, {common::WindSpeedUnit::ms, "Wind (m/s)"},
      {common::WindSpeedUnit::mph, "Wind (mph)"},  {common::WindSpeedUnit::knots, "Wind (kn)"},
      {common::WindSpeedUnit::beaufort, "Wind (Bft)"},
  };
  for (const auto& [unit, text] : units) EXPECT_EQ(withWindUnit("Wind", unit), text);
}

}  // namespace
}  // namespace orvane::weather
