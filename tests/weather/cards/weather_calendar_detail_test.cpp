/*
 * Checks a weather calendar day from the service's JSON reply to the tiles on screen, in three
 * layers. Pure functions first turn hours into label, value and detail rows, where a value that is
 * none takes no part in the result. The grid and the legend are then measured without being shown,
 * by asking for their boxes at a given width. Last, the fetch runs against a local HTTP server,
 * and the detail view moves from pending to its chart, legend and grid. The view tests build their
 * widgets inside the fixture's window, which owns them and hands them the locale's messages, so
 * the locale has to be chosen before a view is created.
 */
#include "weather/cards/ui/weather_calendar_detail.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProgressBar>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/cards/ui/weather_chart_legend.h"
#include "weather/cards/ui/weather_metric_grid.h"
#include "weather/cards/weather_calendar_fetch.h"
#include "weather/daily/daily_weather_source.h"

namespace orvane::weather {
namespace {

using orvane::testing::RecordedRequest;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;
using common::PressureUnit;
using common::UnitSystem;
using common::WindSpeedUnit;

constexpr auto none = std::nullopt;

// The last three names are handed in as ready text, while the other labels come from the
// FixedLabelForm. Changing only the form therefore leaves "Precipitation" in English, as the fixed
// label test below expects.
WeatherMetricFormat englishFormat() {
  return {UnitSystem::metric, WindSpeedUnit::kmh, PressureUnit::hpa, FixedLabelForm::english,
          "Visibility",       "Dew point",        "Precipitation"};
}

// Fields that the callback does not set stay none, so a test names just the series it is about.
// The parameter is a plain function pointer, so the lambdas passed here cannot capture anything.
WeatherCalendarHour hourWith(void (*fill)(WeatherCalendarHour&)) {
  WeatherCalendarHour hour;
  fill(hour);
  return hour;
}

// ---- metric rows ----

TEST(WeatherMetricRows, AFullDayGivesTheSevenTilesInOrder) {
  // Two hours are enough to tell the aggregates apart: spans take the minimum and maximum,
  // precipitation, rain and snow are summed, gusts take the maximum and the wind direction the
  // mean.
  std::vector<WeatherCalendarHour> hours(2);
  hours[0] = hourWith([](WeatherCalendarHour& h) {
    h.cloudCover = 20.4, h.visibility = 8500, h.aerosolOpticalDepth = 0.123, h.temperature = 3.4,
    h.apparentTemperature = 1.2, h.relativeHumidity = 70, h.dewPoint = -1, h.wetBulbTemperature = 1.4,
    h.precipitation = 0.2, h.rain = 0.2, h.snowfall = 0, h.windSpeed = 10, h.windGusts = 30.5,
    h.windDirection = 340, h.pressureMsl = 1012.4, h.surfacePressure = 950;
  });
  hours[1] = hourWith([](WeatherCalendarHour& h) {
    h.cloudCover = 80, h.visibility = 24000, h.aerosolOpticalDepth = 0.2, h.temperature = 3.6,
    h.apparentTemperature = 2.6, h.relativeHumidity = 90.5, h.dewPoint = 2, h.wetBulbTemperature = 1.6,
    h.precipitation = 1.3, h.rain = 1.0, h.snowfall = 1.2, h.windSpeed = 20, h.windGusts = 12,
    h.windDirection = 360, h.pressureMsl = 1015, h.surfacePressure = 951;
  });
  // Worked from the two hours: precipitation 0.2 + 1.3 = 1.5 mm, rain 0.2 + 1.0 = 1.2 mm,
  // direction (340 + 360) / 2 = 350. The gust of 30.5 becomes 31 and the humidity of 90.5 becomes
  // 91, so halves round up, not to the even neighbour.
  const std::vector<WeatherMetricRow> expected{
      {"Clouds", "20 ~ 80%", none},
      {"Visibility", "8.5 km ~ 24 km", "AOD 0.12 ~ 0.20"},
      {"Temperature", "3° ~ 4°", "Feels 1° ~ 3°"},
      {"Humidity", "RH 70 ~ 91%", "Wet bulb 1° ~ 2°\nDew point -1° ~ 2°"},
      {"Precipitation", "1.5 mm", "Rain 1.2 mm  ·  Snow 1.2 cm"},
      {"Wind", "10 ~ 20 km/h", "Gust 31  ·  N 350°"},
      {"Pressure", "1012 ~ 1015 hPa", "Surface 950 ~ 951 hPa"},
  };
  EXPECT_EQ(weatherMetricRows(hours, englishFormat()), expected);
}

TEST(WeatherMetricRows, FallbacksAndLeftOutRows) {
  // All values none: no tile at all.
  EXPECT_TRUE(weatherMetricRows(std::vector<WeatherCalendarHour>(3), englishFormat()).empty());

  // Only the second choices of each metric.
  const std::vector<WeatherCalendarHour> seconds{hourWith([](WeatherCalendarHour& h) {
    h.aerosolOpticalDepth = 0.3, h.apparentTemperature = 3.2, h.dewPoint = 5, h.snowfall = 1.2, h.precipitation = 0,
    h.windGusts = 40, h.surfacePressure = 900;
  })};
  // A missing main value is replaced where a related one can stand in: the apparent temperature
  // 3.2 gives "3°", the dew point fills the humidity and the surface pressure the pressure.
  // Visibility and wind have no such substitute and show "--" above their detail. The surface
  // pressure is not repeated as a detail once it is the value. The 1.2 cm of snow keeps the
  // precipitation tile although its sum is 0.0 mm.
  const std::vector<WeatherMetricRow> expected{
      {"Visibility", "--", "AOD 0.30"},
      {"Temperature", "3°", "Feels 3°"},
      {"Humidity", "5°", "Dew point 5°"},
      {"Precipitation", "0.0 mm", "Snow 1.2 cm"},
      {"Wind", "--", "Gust 40"},
      {"Pressure", "900 hPa", none},
  };
  EXPECT_EQ(weatherMetricRows(seconds, englishFormat()), expected);

  // A precipitation that sums to 0 without rain or snow leaves the tile out;
  // only a cloud minimum without... both exist or neither, so one hour with cover suffices.
  const std::vector<WeatherCalendarHour> dry{hourWith([](WeatherCalendarHour& h) {
    // The wet bulb temperature is the one value here that earns a tile. It serves as both value
    // and detail, and 2.5 rounds up to 3.
    h.precipitation = 0, h.rain = 0, h.snowfall = 0, h.wetBulbTemperature = 2.5;
  })};
  EXPECT_EQ(weatherMetricRows(dry, englishFormat()),
            (std::vector<WeatherMetricRow>{{"Humidity", "3°", "Wet bulb 3°"}}));
  // Rain without a precipitation series: the value is the rain.
  const std::vector<WeatherCalendarHour> rainOnly{hourWith([](WeatherCalendarHour& h) { h.rain = 12.34; })};
  // From 10 mm on the decimal is dropped, so 12.34 reads "12 mm", whereas 1.5 mm above kept it.
  EXPECT_EQ(weatherMetricRows(rainOnly, englishFormat()),
            (std::vector<WeatherMetricRow>{{"Precipitation", "12 mm", "Rain 12 mm"}}));
}

TEST(WeatherMetricRows, TheFormattersFollowTheUnits) {
  struct WindCase {
    WindSpeedUnit unit;
    const char* text;
  };
  // The input is in km/h. For example 10 / 3.6 = 2.78 gives 2.8 m/s and 36 / 3.6 gives 10.0 m/s,
  // which are Beaufort forces 2 and 5. Metres per second keep one decimal, the other units none.
  for (const WindCase& c : std::vector<WindCase>{{WindSpeedUnit::kmh, "10 ~ 36 km/h"},
                                                 {WindSpeedUnit::ms, "2.8 ~ 10.0 m/s"},
                                                 {WindSpeedUnit::mph, "6 ~ 22 mph"},
                                                 {WindSpeedUnit::knots, "5 ~ 19 kn"},
                                                 {WindSpeedUnit::beaufort, "2 ~ 5 Bft"}}) {
    EXPECT_EQ(formatWindSpan(10, 36, c.unit), c.text);
  }
  // The two ends are compared after rounding: 10 and 10.4 both read 10, so a single number is
  // shown instead of "10 ~ 10".
  EXPECT_EQ(formatWindSpan(10, 10.4, WindSpeedUnit::kmh), "10 km/h");
  EXPECT_EQ(formatPressureSpan(1013.25, 1013.25, PressureUnit::inHg), "29.92 inHg");
  EXPECT_EQ(formatPressureSpan(1000, 1013.25, PressureUnit::hpa), "1000 ~ 1013 hPa");
  EXPECT_EQ(formatPrecipitationAmount(1.24, UnitSystem::metric), "1.2 mm");
  EXPECT_EQ(formatPrecipitationAmount(10, UnitSystem::metric), "10 mm");
  // Amounts arrive in millimetres and 25.4 mm make an inch. Inches carry two decimals here, and
  // none at 10 in.
  EXPECT_EQ(formatPrecipitationAmount(25.4, UnitSystem::us), "1.00 in");
  EXPECT_EQ(formatPrecipitationAmount(254, UnitSystem::us), "10 in");
  // Snowfall arrives in centimetres, not millimetres, so 2.54 is one inch.
  EXPECT_EQ(formatSnowfall(2.54, UnitSystem::us), "1.0 in");
  // 1.25 is exact in binary, so this is a true tie. Formatting with printf alone would normally
  // round it to the even digit and give 1.2; the expected 1.3 needs halves rounded up.
  EXPECT_EQ(formatSnowfall(1.25, UnitSystem::metric), "1.3 cm");
  EXPECT_EQ(formatTemperatureSpan(3.4, 3.6), "3° ~ 4°");
  EXPECT_EQ(formatTemperatureSpan(3.4, 3.2), "3°");
  // 19.5 rounds up to 20 and 20.4 down to 20, so the span collapses to one number.
  EXPECT_EQ(formatPercentSpan(19.5, 20.4), "20%");
  struct DirectionCase {
    double degrees;
    const char* text;
  };
  // The eight directions are 45 degrees wide and a boundary belongs to the sector that starts
  // there: 337.4 is still NW, 337.5 is already N, and 22.5 opens NE. Angles outside 0 to 360 are
  // wrapped to choose the name, but the number is printed as given, hence "W -90°" and "N 720°".
  for (const DirectionCase& c : std::vector<DirectionCase>{
           {350, "N 350°"}, {337.4, "NW 337°"}, {337.5, "N 338°"}, {22.5, "NE 23°"}, {-90, "W -90°"}, {720, "N 720°"}}) {
    EXPECT_EQ(formatCompassDirection(c.degrees), c.text) << c.degrees;
  }
}

TEST(WeatherMetricRows, AggregatesSkipNoneValues) {
  // The middle hour stays none. Were it counted as 0, the minimum would be 0 instead of 10 and the
  // mean 360 / 3 = 120 instead of 360 / 2 = 180.
  std::vector<WeatherCalendarHour> hours(3);
  hours[0].windDirection = 350;
  hours[2].windDirection = 10;
  EXPECT_EQ(minOfHours(hours, &WeatherCalendarHour::windDirection), 10);
  EXPECT_EQ(maxOfHours(hours, &WeatherCalendarHour::windDirection), 350);
  EXPECT_EQ(sumOfHours(hours, &WeatherCalendarHour::windDirection), 360);
  EXPECT_EQ(meanOfHours(hours, &WeatherCalendarHour::windDirection), 180) << "plain numbers, not on the circle";
  // A series without a single value has no mean; the result is none, not 0 and not a division by
  // zero.
  EXPECT_EQ(meanOfHours(hours, &WeatherCalendarHour::rain), none);
}

TEST(WeatherMetricRows, FixedLabelsInEnglishSimplifiedAndTraditionalChinese) {
  // The script matters only for "zh", where "Hant" gives traditional and an empty script falls
  // back to simplified. Another language gets English even with "Hant".
  EXPECT_EQ(localizedFixedLabel("zh", "Hant"), FixedLabelForm::traditional);
  EXPECT_EQ(localizedFixedLabel("zh", ""), FixedLabelForm::simplified);
  EXPECT_EQ(localizedFixedLabel("zh", "Hans"), FixedLabelForm::simplified);
  EXPECT_EQ(localizedFixedLabel("de", "Hant"), FixedLabelForm::english);
  EXPECT_EQ(localizedFixedLabel("iw", ""), FixedLabelForm::english);

  // Neither visibility nor aerosols are set, so that tile is left out and six rows remain.
  // Precipitation itself is none too, which makes the rain its value.
  const std::vector<WeatherCalendarHour> hours{hourWith([](WeatherCalendarHour& h) {
    h.cloudCover = 1, h.temperature = 1, h.apparentTemperature = 1, h.relativeHumidity = 1,
    h.wetBulbTemperature = 1, h.rain = 1, h.snowfall = 1, h.windSpeed = 1, h.windGusts = 1, h.pressureMsl = 1,
    h.surfacePressure = 1;
  })};
  // Joins label and detail so that one string per row covers both. A row without a detail, such as
  // the clouds, ends in a bare "|".
  const auto labels = [&](FixedLabelForm form) {
    WeatherMetricFormat format = englishFormat();
    format.labels = form;
    std::vector<std::string> texts;
    for (const WeatherMetricRow& row : weatherMetricRows(hours, format)) {
      texts.push_back(row.label + "|" + row.detail.value_or(""));
    }
    return texts;
  };
  EXPECT_EQ(labels(FixedLabelForm::traditional),
            (std::vector<std::string>{"雲量|", "溫度|體感 1°", "濕度|濕球 1°", "Precipitation|雨 1.0 mm  ·  雪 1.0 cm",
                                      "風|陣風 1", "氣壓|地面 1 hPa"}));
  EXPECT_EQ(labels(FixedLabelForm::simplified),
            (std::vector<std::string>{"云量|", "温度|体感 1°", "湿度|湿球 1°", "Precipitation|雨 1.0 mm  ·  雪 1.0 cm",
                                      "风|阵风 1", "气压|地面 1 hPa"}));
}

// ---- views ----

// A dark window that provides the cards messages of a locale.
class WeatherCalendarViewTest : public ::testing::Test {
 protected:
  void SetUp() override { useLocale("en"); }
  // The window goes first and takes its child views with it, so none of them is still there when
  // the shared display settings are reset. Deferred deletes are flushed by hand because no event
  // loop runs between tests to carry them out. The fixture's members, such as the HTTP server of
  // the derived fixture, are destroyed only after this.
  void TearDown() override {
    window.reset();
    common::DisplaySettings::instance().resetForTesting();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Replaces the window, which also deletes the views inside the old one. A test that wants
  // another locale must call this before it creates a view, since SetUp has already made an
  // English window.
  void useLocale(const char* locale) {
    window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::application().colors().background);
    window->setPalette(palette);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(12, 12, 12, 12);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
  }

  // The height depends on the width, so the window is shown at the wanted width first and then
  // given the height its layout asks for. Layouts without height for width return no positive
  // number, and the size hint is used instead. The call shows the window and runs pending events,
  // so it can change the state a test looks at. The picture is not compared with anything; the
  // test fails only if it cannot be saved.
  void snapshot(const char* name, int width = 460) {
    window->resize(width, 10);
    window->show();
    QCoreApplication::processEvents();
    // At the default 460 px the layout margins of 12 leave 436 px, above the 430 px at which the
    // grid takes three columns.
    window->resize(width, window->layout()->heightForWidth(width) > 0 ? window->layout()->heightForWidth(width)
                                                                       : window->sizeHint().height());
    QCoreApplication::processEvents();
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
  }

  // Parent and owner of the views that tests create with new; they need no delete of their own.
  std::unique_ptr<QWidget> window;
};

// No row has a detail, so the tiles stay at the minimum height of 72 that the grid test compares
// with.
std::vector<WeatherMetricRow> sevenRows() {
  std::vector<WeatherMetricRow> rows;
  for (int i = 0; i < 7; ++i) rows.push_back({"Label " + std::to_string(i), "Value", none});
  return rows;
}

TEST_F(WeatherCalendarViewTest, TheGridTakesOneTwoOrThreeColumnsByWidth) {
  EXPECT_EQ(WeatherMetricGrid::columnsForWidth(259), 1);
  EXPECT_EQ(WeatherMetricGrid::columnsForWidth(260), 2);
  EXPECT_EQ(WeatherMetricGrid::columnsForWidth(429), 2);
  EXPECT_EQ(WeatherMetricGrid::columnsForWidth(430), 3);

  auto* grid = new WeatherMetricGrid(sevenRows(), window.get());
  // Three columns have two gaps of 8 px, so a tile is (430 - 16) / 3 = 138 px wide. Seven rows
  // fill two runs and one cell of the third; the remaining two cells exist but carry no row.
  const auto cells = grid->cellsForWidth(430);
  ASSERT_EQ(cells.size(), 9u) << "three runs of three";
  EXPECT_EQ(cells[7].row, none);
  EXPECT_EQ(cells[8].row, none);
  EXPECT_EQ(cells[6].row, 6u);
  EXPECT_DOUBLE_EQ(cells[0].box.width(), (430 - 16) / 3.0);
  EXPECT_DOUBLE_EQ(cells[1].box.left(), cells[0].box.right() + 8);
  EXPECT_DOUBLE_EQ(cells[3].box.top(), cells[0].box.bottom() + 8);
  EXPECT_GE(cells[0].box.height(), 72);
  // One column needs no filler and gives 7 cells, while two columns need four runs and so 8 cells,
  // the last one empty.
  EXPECT_EQ(grid->cellsForWidth(259).size(), 7u);
  EXPECT_EQ(grid->cellsForWidth(260).size(), 8u);

  // A run is as tall as its tallest tile.
  std::vector<WeatherMetricRow> rows = sevenRows();
  // Only the second tile gets a long detail. Its whole run grows with it, while the next run,
  // starting at cell 3, stays at 72.
  rows[1].detail = "one\ntwo\nthree\nfour";
  auto* tall = new WeatherMetricGrid(rows, window.get());
  const auto tallCells = tall->cellsForWidth(430);
  EXPECT_GT(tallCells[0].box.height(), 72);
  EXPECT_EQ(tallCells[0].box.height(), tallCells[2].box.height());
  EXPECT_EQ(tallCells[3].box.height(), 72);

  // Without rows the grid must claim no space at all, or it would leave a gap in the layout that
  // holds it.
  auto* empty = new WeatherMetricGrid({}, window.get());
  EXPECT_EQ(empty->sizeHint(), QSize(0, 0));
  EXPECT_EQ(empty->heightForWidth(400), 0);
  EXPECT_TRUE(empty->cellsForWidth(400).empty());
}

TEST_F(WeatherCalendarViewTest, TheLegendsThreeItemsAndTheirColours) {
  WeatherChartLegend legend(FixedLabelForm::english);
  const auto items = legend.itemsForWidth(460);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].caption, "Cloud layers");
  EXPECT_EQ(items[1].caption, "Rain");
  EXPECT_EQ(items[2].caption, "Day/night");
  // QColor::name() returns lower case hex digits, so they are raised to match the expected
  // strings.
  const auto colours = [](const WeatherChartLegend::Item& item) {
    QStringList names;
    for (const auto& [box, colour] : item.marks) names << colour.name().toUpper();
    return names;
  };
  EXPECT_EQ(colours(items[0]), (QStringList{"#DDE6EA", "#A8D7BE", "#8FAAC2"}));
  EXPECT_EQ(colours(items[1]), QStringList{"#4F9DFF"});
  EXPECT_EQ(colours(items[2]), (QStringList{"#2C344C", "#E3A84B"}));
  EXPECT_EQ(items[0].marks[0].first.size(), QSizeF(7, 8));
  EXPECT_EQ(items[1].marks[0].first.size(), QSizeF(3, 14));
  // The boxes are floating point rectangles, whose right() is the true edge, so 4 and 10 are the
  // real gaps: 4 px from the last mark to its caption, 10 px from a caption to the next item.
  EXPECT_DOUBLE_EQ(items[0].captionBox.left(), items[0].marks[2].first.right() + 4);
  EXPECT_DOUBLE_EQ(items[1].marks[0].first.left(), items[0].captionBox.right() + 10);
  // One line, centred.
  EXPECT_NEAR(items[0].marks[0].first.left(), 460 - items[2].captionBox.right(), 1e-9);
  // Too narrow for one line: the items wrap onto lines 5 px apart.
  const auto narrow = legend.itemsForWidth(90);
  EXPECT_GT(narrow[1].captionBox.top(), narrow[0].captionBox.bottom());

  EXPECT_EQ(WeatherChartLegend(FixedLabelForm::traditional).itemsForWidth(460)[0].caption, "雲層");
  EXPECT_EQ(WeatherChartLegend(FixedLabelForm::simplified).itemsForWidth(460)[1].caption, "降水");
  EXPECT_EQ(WeatherChartLegend(FixedLabelForm::traditional).itemsForWidth(460)[2].caption, "晝夜");
}

// ---- the fetch and the detail ----

const char* kDayAnswer = R"({"utc_offset_seconds": 3600, "hourly": {
    "time": ["2025-06-02T00:00", "2025-06-02T06:00", "2025-06-02T12:00", "2025-06-02T18:00", "2025-06-02T23:00"],
    "cloud_cover": [90, 60, 30, 10, 0], "cloud_cover_low": [50, 20, 0, 0, 0], "cloud_cover_mid": [40, 30, 10, 0, 0],
    "cloud_cover_high": [30, 40, 30, 10, 0], "visibility": [9000, 15000, 24000, 30000, 28000],
    "temperature_2m": [8.2, 10, 18.6, 15, 11], "relative_humidity_2m": [95, 85, 50, 60, 80],
    "dew_point_2m": [7, 7.5, 8, 7, 7.2], "apparent_temperature": [6, 8.5, 18, 14, 10],
    "precipitation": [0.4, 0.1, 0, 0, 0], "rain": [0.4, 0.1, 0, 0, 0], "snowfall": [0, 0, 0, 0, 0],
    "wind_speed_10m": [12, 8, 15, 20, 5], "wind_gusts_10m": [25, 18, 30, 41.6, 12],
    "wind_direction_10m": [250, 260, 270, 280, 270], "pressure_msl": [1008, 1010, 1012, 1013, 1014],
    "surface_pressure": [960, 962, 964, 965, 966], "wet_bulb_temperature_2m": [7.5, 8.5, 12, 10, 8]}})";

// Covers only 00:00 and 12:00 of the five weather hours, so aerosols have to be matched by time.
// Matching by position would wrongly put 0.21 on 06:00.
const char* kAirAnswer = R"({"hourly": {"time": ["2025-06-02T00:00", "2025-06-02T12:00"],
    "aerosol_optical_depth": [0.08, 0.21]}})";

// The four Open-Meteo services on the local server, each under its own
// prefix (the card cache outlives test processes).
class WeatherCalendarFetchTest : public WeatherCalendarViewTest {
 protected:
  // A new id for each test instance makes the service addresses unique, so a reply cached by an
  // earlier test or run cannot answer here. The preferences must be set before a fetch starts,
  // since they point the four services at the local server.
  WeatherCalendarFetchTest() : id_(QUuid::createUuid().toString(QUuid::Id128).toStdString()) {
    auto& preferences = platform::Preferences::instance();
    preferences.setString(kOpenMeteoForecastBaseUrlKey, server_.url("/f" + id_));
    preferences.setString(kOpenMeteoArchiveBaseUrlKey, server_.url("/a" + id_));
    preferences.setString(kOpenMeteoHistoricalBaseUrlKey, server_.url("/h" + id_));
    preferences.setString(kOpenMeteoAirQualityBaseUrlKey, server_.url("/q" + id_));
  }
  // Serving the same path again replaces the earlier answer; the failure test relies on this to
  // walk through several replies.
  void serve(const char* service, const char* path, Response response) {
    server_.route("GET", std::string(service) + id_ + path, std::move(response));
  }
  std::size_t asked(const char* service, const char* path) const {
    return server_.requestCount(std::string(service) + id_ + path);
  }
  // Enough for days near reference_, which the forecast service answers. 2 June lies 28 days
  // before 30 June.
  void serveDay() {
    serve("/f", "/v1/forecast", {.body = kDayAnswer});
    serve("/q", "/v1/air-quality", {.body = kAirAnswer});
  }

  // Stands for today, so that the choice of service does not depend on when the test runs.
  const base::DateTime reference_ = base::DateTime::local(2025, 6, 30, 15);
  orvane::testing::LocalHttpServer server_;
  std::string id_;
};

TEST_F(WeatherCalendarFetchTest, TheDayComesFromTheServiceItsDistanceChooses) {
  serve("/f", "/v1/forecast", {.body = kDayAnswer});
  serve("/h", "/v1/forecast", {.body = kDayAnswer});
  serve("/a", "/v1/archive", {.body = kDayAnswer});
  serve("/q", "/v1/air-quality", {.body = kAirAnswer});
  struct Case {
    base::DateTime day;
    const char* service;
    const char* path;
  };
  // Counted from 30 June, 16 May is 45 days back and 15 May 46, while 15 July is 15 days ahead and
  // 16 July 16. The forecast service thus covers 45 days back to 15 ahead, and the days just
  // beyond go to the historical one. The 2021 day goes to the archive.
  const std::vector<Case> cases{
      {base::DateTime::local(2025, 5, 16, 23), "/f", "/v1/forecast"},
      {base::DateTime::local(2025, 5, 15, 1), "/h", "/v1/forecast"},
      {base::DateTime::local(2025, 7, 15), "/f", "/v1/forecast"},
      {base::DateTime::local(2025, 7, 16), "/h", "/v1/forecast"},
      {base::DateTime::local(2021, 12, 31), "/a", "/v1/archive"},
  };
  for (const Case& c : cases) {
    // Two cases share a service and path, so the count is compared with its value before this
    // fetch instead of with 1.
    const std::size_t before = asked(c.service, c.path);
    const auto result = runTask(fetchWeatherCalendarDay(c.day, reference_, 47.123456, 8.5));
    ASSERT_TRUE(result) << result.error().text();
    // The served hours are dated 2 June whichever day was asked for, and all five still come back.
    EXPECT_EQ(result->hours.size(), 5u);
    EXPECT_EQ(asked(c.service, c.path), before + 1) << c.day.toIso8601String();
    const RecordedRequest& request = server_.requests().back();
    EXPECT_EQ(request.path, "/q" + id_ + "/v1/air-quality") << "the air quality follows the weather";
    const std::string date = "start_date=" + std::string(c.day.toIso8601String()).substr(0, 10);
    EXPECT_NE(request.query.find(date), std::string::npos) << request.query;
    // The latitude is sent with three decimals. The "&" in the pattern makes sure that no further
    // digit follows.
    EXPECT_NE(request.query.find("latitude=47.123&"), std::string::npos) << request.query;
  }
  const auto day = runTask(fetchWeatherCalendarDay(cases[0].day, reference_, 47.123456, 8.5));
  ASSERT_TRUE(day);
  EXPECT_EQ(day->hours[0].aerosolOpticalDepth, 0.08);
  EXPECT_EQ(day->hours[1].aerosolOpticalDepth, none);
}

// The longitude differs from step to step, so a reply kept from an earlier step cannot answer a
// later one.
TEST_F(WeatherCalendarFetchTest, FailuresSayWhyAndAMissingAirQualityOnlyLeavesTheAerosolsNone) {
  const base::DateTime day = base::DateTime::local(2025, 6, 10);
  serve("/f", "/v1/forecast", {.status = 500, .body = "down"});
  auto result = runTask(fetchWeatherCalendarDay(day, reference_, 1, 2));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, common::SourceErrorKind::httpStatus);
  EXPECT_EQ(result.error().status, 500);
  EXPECT_EQ(asked("/q", "/v1/air-quality"), 0u) << "no air quality without the weather";

  serve("/f", "/v1/forecast", {.body = "{not json"});
  result = runTask(fetchWeatherCalendarDay(day, reference_, 1, 3));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, common::SourceErrorKind::badReply);
  EXPECT_NE(result.error().source.find("Open-Meteo"), std::string::npos);

  // One time but no rain value: a series whose length differs from the time list rejects the whole
  // reply, and the detail names that series.
  serve("/f", "/v1/forecast", {.body = R"({"hourly": {"time": ["2025-06-10T00:00"], "rain": []}})"});
  result = runTask(fetchWeatherCalendarDay(day, reference_, 1, 4));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, common::SourceErrorKind::badReply);
  EXPECT_NE(result.error().detail.find("rain"), std::string::npos) << result.error().detail;

  // Valid JSON without an "hourly" block is a bad reply, unlike an hourly block with an empty time
  // list, which is a successful day without hours.
  serve("/f", "/v1/forecast", {.body = R"({"daily": {}})"});
  result = runTask(fetchWeatherCalendarDay(day, reference_, 1, 5));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, common::SourceErrorKind::badReply);

  serve("/f", "/v1/forecast", {.body = kDayAnswer});
  serve("/q", "/v1/air-quality", {.status = 503, .body = ""});
  result = runTask(fetchWeatherCalendarDay(day, reference_, 1, 6));
  ASSERT_TRUE(result) << result.error().text();
  ASSERT_EQ(result->hours.size(), 5u);
  for (const WeatherCalendarHour& hour : result->hours) EXPECT_EQ(hour.aerosolOpticalDepth, none);
}

TEST_F(WeatherCalendarFetchTest, TheDetailRefetchesOnlyForAnotherDateOrPlace) {
  serveDay();
  int fetches = 0;
  // The injected function counts the calls and then passes them to the real fetch, so the requests
  // still go through the server.
  auto state = WeatherCalendarDetailState::create(
      [&fetches](base::DateTime day, base::DateTime reference, double latitude, double longitude) {
        ++fetches;
        return fetchWeatherCalendarDay(day, reference, latitude, longitude);
      });
  const WeatherCalendarDetailConfig config{base::DateTime::local(2025, 6, 2, 8), reference_, 47, 8};
  auto* detail = new WeatherCalendarDetail(config, state, window.get());
  window->layout()->addWidget(detail);
  EXPECT_EQ(fetches, 0) << "not before it is shown";
  window->show();
  EXPECT_EQ(fetches, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->pending(); }, 10000));

  WeatherCalendarDetailConfig later = config;
  // Only the clock times change, 08:00 to 22:00 and 15:00 to 01:00. The dates decide, so no fetch
  // may start.
  later.day = base::DateTime::local(2025, 6, 2, 22);
  later.referenceDay = base::DateTime::local(2025, 6, 30, 1);
  detail->setConfig(later);
  EXPECT_EQ(fetches, 1) << "the same dates and place";
  EXPECT_FALSE(state->pending());

  WeatherCalendarDetailConfig moved = later;
  // Places are compared exactly: a billionth of a degree already counts as another place.
  moved.longitude += 1e-9;
  detail->setConfig(moved);
  EXPECT_EQ(fetches, 2);
  WeatherCalendarDetailConfig nextDay = moved;
  nextDay.day = base::DateTime::local(2025, 6, 3);
  detail->setConfig(nextDay);
  EXPECT_EQ(fetches, 3);
  WeatherCalendarDetailConfig otherToday = nextDay;
  // The reference day alone also forces a fetch, because the distance to it chooses the service.
  otherToday.referenceDay = base::DateTime::local(2025, 7, 1);
  detail->setConfig(otherToday);
  EXPECT_EQ(fetches, 4);
  // Only the last fetch's answer is shown; the 3 June request has no route.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->pending(); }, 10000));
  EXPECT_EQ(state->fetchesStarted(), 4);
}

TEST_F(WeatherCalendarFetchTest, TheDetailShowsProgressThenChartLegendAndGrid) {
  serveDay();
  // With nullptr for the state the detail makes its own, which the test reads through state().
  auto* detail = new WeatherCalendarDetail({base::DateTime::local(2025, 6, 2), reference_, 47, 8}, nullptr,
                                           window.get());
  window->layout()->addWidget(detail);
  window->resize(460, 200);
  window->show();
  // The pending state is checked before snapshot(), since that runs events and may let the answer
  // arrive.
  ASSERT_NE(detail->progressBar(), nullptr) << "pending";
  EXPECT_EQ(detail->chart(), nullptr);
  EXPECT_EQ(detail->progressBar()->height(), 3);
  snapshot("weather_calendar_detail_loading");

  ASSERT_TRUE(QTest::qWaitFor([&] { return !detail->state().pending(); }, 10000));
  EXPECT_EQ(detail->progressBar(), nullptr);
  ASSERT_NE(detail->chart(), nullptr);
  ASSERT_NE(detail->legend(), nullptr);
  ASSERT_NE(detail->grid(), nullptr);
  EXPECT_EQ(detail->grid()->rows().size(), 7u);
  // Row 1 is the visibility, and its detail spans the two aerosol values of kAirAnswer; the three
  // hours without one do not count.
  EXPECT_EQ(detail->grid()->rows()[1].detail, "AOD 0.08 ~ 0.21");
  snapshot("weather_calendar_detail");
  EXPECT_EQ(detail->chart()->height(), 120);
  // QRect::bottom() is the last row inside the rectangle, one less than top plus height. The + 1
  // corrects for that, leaving real gaps of 7 px here and 12 px below. The preceding snapshot()
  // has already laid the window out at its final size.
  EXPECT_EQ(detail->legend()->geometry().top(), detail->chart()->geometry().bottom() + 1 + 7);
  EXPECT_EQ(detail->grid()->geometry().top(), detail->legend()->geometry().bottom() + 1 + 12);
}

TEST_F(WeatherCalendarFetchTest, AnEmptyOrFailedDayShowsNothing) {
  serve("/f", "/v1/forecast", {.body = R"({"hourly": {"time": []}})"});
  serve("/q", "/v1/air-quality", {.body = kAirAnswer});
  auto* empty = new WeatherCalendarDetail({base::DateTime::local(2025, 6, 2), reference_, 47, 8}, nullptr,
                                          window.get());
  window->layout()->addWidget(empty);
  window->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !empty->state().pending(); }, 10000));
  // An empty time list is a success, so the range is present. Just the views are missing, and the
  // detail takes no height.
  EXPECT_TRUE(empty->state().range());
  EXPECT_EQ(empty->chart(), nullptr);
  EXPECT_EQ(empty->sizeHint().height(), 0);
  snapshot("weather_calendar_detail_empty");

  serve("/f", "/v1/forecast", {.status = 500, .body = ""});
  // Latitude 46 instead of 47 makes this another place, so the empty day fetched above cannot be
  // reused and the 500 is really seen.
  auto* failed = new WeatherCalendarDetail({base::DateTime::local(2025, 6, 2), reference_, 46, 8}, nullptr,
                                           window.get());
  window->layout()->addWidget(failed);
  // The window is already visible, and a widget added to its layout would be shown only later,
  // through a queued call. Showing it here starts the fetch before the wait begins.
  failed->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !failed->state().pending(); }, 10000));
  ASSERT_TRUE(failed->state().error());
  EXPECT_EQ(failed->state().error()->status, 500);
  EXPECT_EQ(failed->chart(), nullptr);
  EXPECT_EQ(failed->progressBar(), nullptr);
  EXPECT_EQ(failed->sizeHint().height(), 0);
  snapshot("weather_calendar_detail_error");
}

TEST_F(WeatherCalendarFetchTest, TraditionalChineseLabels) {
  useLocale("zh_Hant");
  serveDay();
  auto* detail = new WeatherCalendarDetail({base::DateTime::local(2025, 6, 2), reference_, 47, 8}, nullptr,
                                           window.get());
  window->layout()->addWidget(detail);
  window->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !detail->state().pending(); }, 10000));
  ASSERT_NE(detail->grid(), nullptr);
  EXPECT_EQ(detail->grid()->rows()[0].label, "雲量");
  // 300 px less the margins leaves 276 px, within the grid's two column range of 260 to 429.
  snapshot("weather_calendar_detail_zh_hant", 300);
}

}  // namespace
}  // namespace orvane::weather
