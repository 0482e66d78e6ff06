/*
 * Checks the helpers behind the forecast grid's cells and the strip that paints one row of them.
 * The free functions for range, scale, text size and icon are called directly with hand-made
 * hours. The strip is tested by its effects: a fixture paints it into an off-screen image of five
 * 38-pixel columns, and the tests either count how often the row's cell builder runs or look for
 * accent-coloured pixels.
 */
#include "weather/forecast/ui/weather_grid_cells.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/ui/theme.h"
#include "weather/forecast/ui/forecast_table.h"
#include "weather/forecast/ui/weather_cell_painter.h"

namespace orvane::weather {
namespace {

using base::DateTime;

ForecastHour hourAt(int h) {
  ForecastHour hour;
  hour.localTime = DateTime::local(2024, 6, 15, h);
  return hour;
}

TEST(WeatherGridCellsTest, RangeIncludesItsStartAndExcludesItsEnd) {
  const ForecastHour start = hourAt(10);
  const ForecastHour inside = hourAt(11);
  const ForecastHour end = hourAt(12);
  const auto from = std::optional(start.localTime);
  const auto to = std::optional(end.localTime);
  EXPECT_TRUE(isHourInRange(from, to, &start));
  EXPECT_TRUE(isHourInRange(from, to, &inside));
  EXPECT_FALSE(isHourInRange(from, to, &end));
  EXPECT_FALSE(isHourInRange(from, to, nullptr));
  // A range whose end is not after its start highlights nothing.
  EXPECT_FALSE(isHourInRange(from, from, &start));
  // With the bounds reversed, 11 o'clock lies between them and is still refused: they are not
  // swapped into order.
  EXPECT_FALSE(isHourInRange(to, from, &inside));
  EXPECT_FALSE(isHourInRange(from, std::nullopt, &start));
}

TEST(WeatherGridCellsTest, ScaleShrinksTo72PercentAtTheEdgeAndValueTextSizes) {
  EXPECT_DOUBLE_EQ(cellScale(0, 4), 1);
  // The scale falls in a straight line with the distance, whatever its sign: 1 - 0.28 * 2 / 4 =
  // 0.86. Past the edge it stays at 0.72.
  EXPECT_DOUBLE_EQ(cellScale(-2, 4), 0.86);
  EXPECT_DOUBLE_EQ(cellScale(4, 4), 0.72);
  EXPECT_DOUBLE_EQ(cellScale(6, 4), 0.72);
  // A second argument of 0 must not lead to a division by zero; the expected 0.86 is what an
  // argument of 1 would give.
  EXPECT_DOUBLE_EQ(cellScale(0.5, 0), 1 - 0.28 * 0.5);
  EXPECT_EQ(valueTextPixelSize("12.5"), 13);
  EXPECT_EQ(valueTextPixelSize("12.55"), 11);
}

TEST(WeatherGridCellsTest, IconRequestIsDayAndMoonUpOnlyAboveTheHorizon) {
  ForecastHour hour;
  hour.weatherCode = 2;
  hour.sunAltitude = 0;
  hour.moonAltitude = 0;
  WeatherCodeIcon icon = weatherCodeIconForHour(hour, 26);
  EXPECT_EQ(icon.code, 2);
  EXPECT_EQ(icon.size, 26);
  EXPECT_FALSE(icon.isDay);
  EXPECT_FALSE(icon.moonUp);
  hour.sunAltitude = 0.1;
  // A NaN altitude must read as not above the horizon, for the moon here and for the sun below.
  hour.moonAltitude = NAN;
  icon = weatherCodeIconForHour(hour, 36);
  EXPECT_TRUE(icon.isDay);
  EXPECT_FALSE(icon.moonUp);
  hour.sunAltitude = NAN;
  hour.moonAltitude = 0.1;
  icon = weatherCodeIconForHour(hour, 36);
  EXPECT_FALSE(icon.isDay);
  EXPECT_TRUE(icon.moonUp);
}

class WeatherRowStripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int h = 0; h < 24; ++h) inputs.rows.push_back(hourAt(h));
    inputs.mode = WeatherForecastMode::numbers;
  }
  // With no margin and a width of 5 * 38 = 190 pixels, column n starts at pixel n * 38, which
  // accentColumns relies on to turn x back into a column.
  QImage paint(const WeatherRowSpec& row, ShownColumn shown) {
    QImage image(5 * 38, kForecastRowHeight, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    WeatherRowStrip{inputs, row, shown, {.count = 5, .cellWidth = 38, .margin = 0}}.paint(painter, image.width());
    return image;
  }
  // The columns (of the five visible) holding accent-coloured text below the label.
  std::vector<int> accentColumns(const QImage& image) {
    const QColor accent = platform::ui::Theme::of(nullptr).colors().accent;
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 20; y < image.height() - 2; ++y) {
        const QColor c = image.pixelColor(x, y);
        // Each channel may be off by up to 29, which takes in slightly blended glyph edges; the
        // lightness floor rules out the black background.
        if (std::abs(c.red() - accent.red()) < 30 && std::abs(c.green() - accent.green()) < 30 &&
            std::abs(c.blue() - accent.blue()) < 30 && c.lightness() > 60) {
          // x only grows, so comparing with the last entry is enough to list a column once.
          if (columns.empty() || columns.back() != x / 38) columns.push_back(x / 38);
          break;
        }
      }
    }
    return columns;
  }
  ForecastTableInputs inputs;
};

TEST_F(WeatherRowStripTest, BuildsTheVisibleCellsPlusTwoAndEmptyBoxesPastTheHours) {
  int cells = 0;
  const WeatherRowSpec counting{"Count", WeatherCellKind::badge, [&](const ForecastHour&) {
                                  ++cells;
                                  return WeatherMetricCell{.valueText = "88", .shortText = "88"};
                                }};
  paint(counting, {.rowIndex = 10, .fraction = 0.3});
  EXPECT_EQ(cells, 5 + 2);
  // At the first hour the two columns before it are empty boxes.
  cells = 0;
  paint(counting, {.rowIndex = 0, .fraction = 0});
  EXPECT_EQ(cells, 5);
  cells = 0;
  // Seven columns starting two before the focus row cover 21 to 27 here, and just 21, 22 and 23
  // have an hour. At row 0 the same span is -2 to 4, hence the 5 above.
  paint(counting, {.rowIndex = 23, .fraction = 0});
  EXPECT_EQ(cells, 3);
}

TEST_F(WeatherRowStripTest, TheFocusCellIsTheOneWithinHalfACellOfTheFocus) {
  const WeatherRowSpec row{"Value", WeatherCellKind::badge,
                           [](const ForecastHour&) { return WeatherMetricCell{.valueText = "88", .shortText = "88"}; }};
  // At 0.49 the focus row's cell (shifted left by about half a cell) is the focus cell.
  EXPECT_EQ(accentColumns(paint(row, {.rowIndex = 10, .fraction = 0.49})), (std::vector<int>{1, 2}));
  // At 0.5 two cells lie half a cell away and neither is the focus cell.
  EXPECT_TRUE(accentColumns(paint(row, {.rowIndex = 10, .fraction = 0.5})).empty());
  // Without a fraction, row 10 fills the middle column, pixels 76 to 113. At 0.49 it had moved
  // left by 0.49 * 38 = 18.6 pixels, so its text straddled pixel 76 and showed up in columns 1 and
  // 2.
  EXPECT_EQ(accentColumns(paint(row, {.rowIndex = 10, .fraction = 0})), (std::vector<int>{2}));
}

}  // namespace
}  // namespace orvane::weather
