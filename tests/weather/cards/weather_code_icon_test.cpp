#include "weather/cards/ui/weather_code_icon.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <vector>

#include "weather/cards/core/weather_code_layers.h"

namespace orvane::weather {
namespace {

QImage paintIcon(const WeatherCodeIcon& icon) {
  const QSizeF box = icon.boxSize();
  QImage image(static_cast<int>(box.width()), static_cast<int>(box.height()), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(painter);
  return image;
}

// The box of the pixels at least `minAlpha` opaque.
QRect inkBox(const QImage& image, int minAlpha = 24) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) >= minAlpha) box |= QRect(x, y, 1, 1);
  return box;
}

bool showsSunColour(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = qUnpremultiply(image.pixel(x, y));
      // Between the sun's inner FFE7A8 and outer FFB238, opaque.
      if (qAlpha(p) > 200 && qRed(p) > 240 && qGreen(p) > 160 && qGreen(p) < 240 && qBlue(p) < 180 &&
          qBlue(p) > 40) {
        return true;
      }
    }
  }
  return false;
}

TEST(WeatherCodeIcon, BoxAndLayersByDayAndNight) {
  EXPECT_EQ((WeatherCodeIcon{.code = 0, .size = 34}).boxSize(), QSizeF(34, 30));
  // Codes without a picture keep an empty box of the icon's size.
  for (const std::optional<int> code : {std::optional<int>(), std::optional<int>(4), std::optional<int>(50)}) {
    const QImage empty = paintIcon({.code = code, .size = 68, .isDay = true});
    EXPECT_EQ(empty.size(), QSize(68, 60));
    EXPECT_TRUE(inkBox(empty, 1).isEmpty()) << code.value_or(-1);
  }
  EXPECT_TRUE(showsSunColour(paintIcon({.code = 0, .size = 68, .isDay = true})));
  EXPECT_TRUE(showsSunColour(paintIcon({.code = 80, .size = 68, .isDay = true}))) << "showers show the sun";
  EXPECT_FALSE(showsSunColour(paintIcon({.code = 61, .size = 68, .isDay = true}))) << "rain hides it";
  // Clear night with the Moon up: the moon photo alone, 11 % in from each side.
  const QRect moon = inkBox(paintIcon({.code = 0, .size = 100, .isDay = false, .moonUp = true}));
  ASSERT_FALSE(moon.isEmpty());
  EXPECT_GE(moon.left(), 11);
  EXPECT_LE(moon.right(), 100 - 11);
  EXPECT_GE(moon.top(), 11 - 1);
  // With the Moon down, the star field instead.
  const QImage stars = paintIcon({.code = 0, .size = 100, .isDay = false, .moonUp = false});
  EXPECT_FALSE(inkBox(stars).isEmpty());
  EXPECT_NE(stars, paintIcon({.code = 0, .size = 100, .isDay = false, .moonUp = true}));
}

TEST(WeatherCodeIcon, IconOfAnHourFollowsTheSunAndMoon) {
  ForecastHour hour;
  hour.weatherCode = 80;
  hour.sunAltitude = 0.5;
  hour.moonAltitude = 0;
  EXPECT_EQ(weatherCodeIconForHour(hour, 40), (WeatherCodeIcon{.code = 80, .size = 40, .isDay = true, .moonUp = false}));
  hour.sunAltitude = -3;
  hour.moonAltitude = 12;
  EXPECT_EQ(weatherCodeIconForHour(hour, 22), (WeatherCodeIcon{.code = 80, .size = 22, .isDay = false, .moonUp = true}));
}

// Every code of the table by day, by night with the Moon and without it, and
// the empty boxes of codes without a picture, for a look.
TEST(WeatherCodeIcon, SheetOfEveryCode) {
  const std::vector<int> codes = {0,  1,  2,  3,  45, 48, 51, 53, 55, 56, 57, 61, 63, 65, 66,
                                  67, 71, 73, 75, 77, 80, 81, 82, 85, 86, 95, 96, 99, 4,  50};
  const int size = 48;
  const int rowHeight = size * 30 / 34 + 6;
  QImage sheet(static_cast<int>(codes.size()) * (size + 4), 3 * rowHeight, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(0x1E, 0x2D, 0x4D));
  QPainter painter(&sheet);
  for (int row = 0; row < 3; ++row) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
      painter.save();
      painter.translate(static_cast<double>(i) * (size + 4) + 2, row * rowHeight + 3);
      WeatherCodeIcon{.code = codes[i], .size = size, .isDay = row == 0, .moonUp = row == 1}.paint(painter);
      painter.restore();
    }
  }
  painter.end();
  const QString dir = QDir::currentPath() + "/screens";
  QDir().mkpath(dir);
  EXPECT_TRUE(sheet.save(dir + "/weather_code_icons.png"));
}

}  // namespace
}  // namespace orvane::weather
