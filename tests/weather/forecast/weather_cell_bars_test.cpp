#include "weather/forecast/ui/weather_cell_bars.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace orvane::weather {
namespace {

TEST(WeatherCellBarsTest, BarScalesAndColoursOfTheTable) {
  ForecastHour hour;
  hour.pm2_5 = 37.5;
  hour.pm10 = 75;
  hour.dust = 125;
  hour.rain = 4;
  hour.showers = 4;
  hour.snowfall = 1.5;
  // Each value is half its full scale: half a bar, and the severity ramp's amber at 50.
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(airQualityBarFill(hour, i).value(), 0.5) << i;
    EXPECT_EQ(airQualityBarColour(hour, i), QColor(0xFF, 0x99, 0x00)) << i;
    EXPECT_DOUBLE_EQ(precipitationBarFill(hour, i).value(), 0.5) << i;
  }
  EXPECT_EQ(precipitationBarColour(0), QColor(0x29, 0x79, 0xFF));
  EXPECT_EQ(precipitationBarColour(1), QColor(0x00, 0x96, 0x88));
  EXPECT_EQ(precipitationBarColour(2), QColor(0x81, 0xD4, 0xFA));

  // 150 µg/m³ of PM2.5 is 200 %: a full red bar. Zero keeps a 2 % sliver in green.
  hour.pm2_5 = 150;
  hour.pm10 = 0;
  EXPECT_DOUBLE_EQ(airQualityBarFill(hour, 0).value(), 1);
  EXPECT_EQ(airQualityBarColour(hour, 0), QColor(0xFF, 0x00, 0x00));
  EXPECT_DOUBLE_EQ(airQualityBarFill(hour, 1).value(), 0.02);
  EXPECT_EQ(airQualityBarColour(hour, 1), QColor(0x00, 0xC8, 0x4E));
  // A missing value has no fill at all.
  hour.dust.reset();
  hour.snowfall.reset();
  EXPECT_FALSE(airQualityBarFill(hour, 2).has_value());
  EXPECT_FALSE(precipitationBarFill(hour, 2).has_value());
}

QImage canvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::black);
  return image;
}

int redPixelsInRow(const QImage& image, int y) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x) {
    const QColor c = image.pixelColor(x, y);
    count += c.red() > 200 && c.green() < 60 ? 1 : 0;
  }
  return count;
}

TEST(WeatherCellBarsTest, GaugeRowFillsTensAndAShareOfTheNextCell) {
  // A 108 px cell: rows 100 px wide, gaps of 1 px, cells of 9.1 px.
  const auto filled = [](std::optional<double> value) {
    QImage image = canvas(108, 20);
    QPainter painter(&image);
    GaugeRows rows(painter, 108);
    rows.drawGaugeRow(value, 10, Qt::red);
    EXPECT_DOUBLE_EQ(rows.y(), 17);
    painter.end();
    return redPixelsInRow(image, 12);
  };
  EXPECT_NEAR(filled(100), 91, 2);
  EXPECT_NEAR(filled(150), 91, 2);
  EXPECT_NEAR(filled(95), 9 * 9.1 + 4.55, 2);
  EXPECT_EQ(filled(0), 0);
  EXPECT_EQ(filled(-20), 0);
  EXPECT_EQ(filled(std::nullopt), 0);
}

TEST(WeatherCellBarsTest, ValueBarsFillFromTheBottomOfTheirTracks) {
  QImage image = canvas(38, 34);
  QPainter painter(&image);
  drawValueBars(
      painter, QSizeF(38, 34), 3, [](int i) { return i == 0 ? std::optional<double>(0.5) : std::nullopt; },
      [](int) { return QColor(Qt::red); });
  painter.end();
  // Bar 0 spans x 4..14; its track runs from 7 to 31, half of it filled from 19.
  EXPECT_EQ(image.pixelColor(9, 28), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(9, 21), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(9, 16), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(19, 28), QColor(Qt::red));
}

}  // namespace
}  // namespace orvane::weather
