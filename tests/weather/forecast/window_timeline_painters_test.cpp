/*
 * Paints the window timeline, model strip, sun strip and time axis into off-screen images and
 * checks single pixels against colours worked out by hand. A shared night window with a constant
 * sun altitude gives an even background, so a differing pixel must come from the element under
 * test. Other tests cover when a painter asks to be repainted and what it does with too few hours.
 * The last one draws three of the painters below each other and saves the picture.
 */
#include "weather/forecast/ui/window_timeline_painters.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "weather/forecast/core/forecast_hour_fixtures.h"
#include "weather/forecast/core/window_timeline.h"

namespace orvane::weather {
namespace {

using testing::at;
using testing::hourAt;

// Nine hours from 20:00 to 28:00, which is 04:00 the next day, make eight intervals. At a width of
// 400 an hour is 50 px, so x = (hour - 20) * 50 in the tests below.
std::shared_ptr<const WeatherWindow> nightWindow() {
  auto window = std::make_shared<WeatherWindow>();
  for (int h = 20; h <= 28; ++h) window->hours.push_back(hourAt(h, -25));
  window->start = at(20);
  window->end = at(28);
  return window;
}

template <typename Painter>
QImage paintStrip(const Painter& painter, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels. Starting from transparent also lets tests recognise
  // untouched pixels by an alpha of 0.
  image.fill(Qt::transparent);
  QPainter p(&image);
  painter.paint(p, QSizeF(width, height));
  return image;
}

TEST(WindowPainterRepaintTest, EachPainterComparesItsOwnFields) {
  const auto window = nightWindow();
  // An equal copy behind another pointer must cause a repaint, so the painters compare the pointer
  // and not the hours. A window altered in place would therefore go unnoticed.
  const auto sameContent = std::make_shared<WeatherWindow>(*window);

  const WindowTimelinePainter timeline{window, at(22)};
  // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_FALSE((WindowTimelinePainter{window, at(22)}).shouldRepaint(timeline));
  EXPECT_TRUE((WindowTimelinePainter{sameContent, at(22)}).shouldRepaint(timeline));
  EXPECT_TRUE((WindowTimelinePainter{window, at(23)}).shouldRepaint(timeline));

  const ModelWindowStripPainter strip{window, "gfs_seamless", at(22), at(24)};
  EXPECT_FALSE((ModelWindowStripPainter{window, "gfs_seamless", at(22), at(24)}).shouldRepaint(strip));
  EXPECT_TRUE((ModelWindowStripPainter{sameContent, "gfs_seamless", at(22), at(24)}).shouldRepaint(strip));
  EXPECT_TRUE((ModelWindowStripPainter{window, "icon_seamless", at(22), at(24)}).shouldRepaint(strip));
  EXPECT_TRUE((ModelWindowStripPainter{window, "gfs_seamless", at(21), at(24)}).shouldRepaint(strip));
  EXPECT_TRUE((ModelWindowStripPainter{window, "gfs_seamless", at(22), std::nullopt}).shouldRepaint(strip));

  const WindowSunStripPainter sun{window};
  EXPECT_FALSE(WindowSunStripPainter{window}.shouldRepaint(sun));
  EXPECT_TRUE(WindowSunStripPainter{sameContent}.shouldRepaint(sun));

  // Replacing only the formatter does not trigger a repaint; the font size or the window has to
  // change too.
  const auto clock = [](const base::DateTime&) { return std::string("20"); };
  const WindowTimeAxisPainter axis{14, window, clock};
  // The time formatter is not compared.
  EXPECT_FALSE((WindowTimeAxisPainter{14, window, [](const base::DateTime&) { return std::string("x"); }})
                   .shouldRepaint(axis));
  EXPECT_TRUE((WindowTimeAxisPainter{16, window, clock}).shouldRepaint(axis));
  EXPECT_TRUE((WindowTimeAxisPainter{14, sameContent, clock}).shouldRepaint(axis));
}

TEST(WindowTimelinePainterTest, SkyMoonBandClearBarAndPlanningMarker) {
  // nightWindow returns a const window, so the test edits a copy.
  auto window = std::make_shared<WeatherWindow>(*nightWindow());
  // The Moon is up in the first column at 5 % lit: the band is raised to 10 %.
  window->hours[0].moonAltitude = 10;
  window->hours[0].moonIllumination = 0.05;
  window->clearWindow = ClearWindowSpan{at(24), at(26)};
  const QImage image = paintStrip(WindowTimelinePainter{window, at(22)}, 400, 132);

  const QColor night = QColor::fromRgba(sunAltitudeColour(-25));
  EXPECT_EQ(image.pixelColor(75, 60), night);
  // Moon band: #FFE08A at 0.295 over the night sky.
  const QColor band = image.pixelColor(25, 2);
  // Opacity grows with the lit share: 0.25 + 0.45 * 0.1 = 0.295, using the raised 10 % and not the
  // 5 % set above.
  const double a = 0.25 + 0.45 * 0.1;
  EXPECT_NEAR(band.red(), 0xFF * a + night.red() * (1 - a), 2);
  EXPECT_NEAR(band.green(), 0xE0 * a + night.green() * (1 - a), 2);
  EXPECT_EQ(image.pixelColor(75, 2), night);  // the second column has no Moon
  // The clear bar from 24:00 to 26:00 (x 200..300) near the bottom.
  const QColor good = common::toQColor(common::currentPalette().statusGood);
  EXPECT_EQ(image.pixelColor(250, 128), good);
  // x 150 is 23:00, before the clear window begins, so the sky shows at the height of the bar.
  EXPECT_EQ(image.pixelColor(150, 128), night);
  // The planning marker at 22:00 (x 100).
  const QColor accent = common::toQColor(common::currentPalette().accent);
  EXPECT_EQ(image.pixelColor(100, 60), accent);

  // A planning time outside the window draws no marker.
  const QImage outside = paintStrip(WindowTimelinePainter{window, at(30)}, 400, 132);
  EXPECT_EQ(outside.pixelColor(100, 60), night);
}

TEST(WindowTimelinePainterTest, HatchesOnlyWhereTheModelsDisagreeBy25Points) {
  auto window = std::make_shared<WeatherWindow>(*nightWindow());
  window->hours[1].cloudSpread = 25;
  window->hours[2].cloudSpread = 24.9;
  // The planning time lies outside the window, because a marker would brighten pixels that the
  // search for hatching reads.
  const QImage image = paintStrip(WindowTimelinePainter{window, at(40)}, 400, 132);
  const QColor night = QColor::fromRgba(sunAltitudeColour(-25));
  const auto litInTop = [&](int x0, int x1) {
    for (int x = x0; x < x1; ++x)
      for (int y = 1; y < 8; ++y)
        if (image.pixelColor(x, y).lightness() > night.lightness() + 3) return true;
    return false;
  };
  // Hour 1 covers x 50 to 100 and hour 2 covers 100 to 150; the ranges stay 2 px inside so that
  // neither picks up its neighbour. A spread of exactly 25 is hatched and 24.9 is not.
  EXPECT_TRUE(litInTop(52, 98));
  EXPECT_FALSE(litInTop(102, 148));
}

TEST(WindowPainterTest, FewerThanTwoHoursPaintNothing) {
  auto window = std::make_shared<WeatherWindow>();
  // A single hour spans no time, so there is no interval to spread over the width.
  window->hours.push_back(hourAt(20, -25));
  const auto blank = [](const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).alpha() != 0) return false;
    return true;
  };
  EXPECT_TRUE(blank(paintStrip(WindowTimelinePainter{window, at(20)}, 60, 20)));
  EXPECT_TRUE(blank(paintStrip(ModelWindowStripPainter{window, "gfs_seamless", {}, {}}, 60, 20)));
  EXPECT_TRUE(blank(paintStrip(WindowSunStripPainter{window}, 60, 8)));
  // The axis gets no formatter here, so it has to return before it formats a label.
  EXPECT_TRUE(blank(paintStrip(WindowTimeAxisPainter{14, window, {}}, 60, 16)));
}

TEST(WindowTimeAxisPainterTest, LabelsEveryHourElseEveryFewHoursWhenTheyWouldOverlap) {
  const std::string text = "10:00 PM";
  QFont font;
  // This must match the font size the painter derives, or the measured width no longer fits the
  // drawn labels. QFontMetricsF needs an existing QGuiApplication.
  font.setPixelSize(10);  // 0.72 × 14, rounded
  const int labelWidth = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text))));
  // The inked stretches of the label band (below the 3 px ticks); gaps inside
  // a label (its space and colon) are shorter than a third of it.
  const auto labelRuns = [&](const QImage& image) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
      bool inked = false;
      for (int y = 4; y < image.height() && !inked; ++y) inked = image.pixelColor(x, y).alpha() != 0;
      if (!inked) continue;
      // A short gap extends the current run and a longer one starts a new run, so each run stands
      // for one label.
      if (!runs.empty() && x - runs.back().second < labelWidth / 3) {
        runs.back().second = x;
      } else {
        runs.emplace_back(x, x);
      }
    }
    return runs;
  };
  const auto wide = [&](const base::DateTime&) { return text; };
  // Nine hours exactly one label width apart: every other label is drawn.
  const auto runs = labelRuns(paintStrip(WindowTimeAxisPainter{14, nightWindow(), wide}, 8 * labelWidth, 16));
  EXPECT_EQ(runs.size(), 5u);
  // With room for every label, every hour is labelled.
  const auto runsWide = labelRuns(paintStrip(WindowTimeAxisPainter{14, nightWindow(), wide}, 8 * 2 * labelWidth, 16));
  EXPECT_EQ(runsWide.size(), 9u);
}

TEST(ModelWindowStripPainterTest, DrawsOnlyThatModelsCloudAndWindow) {
  auto window = std::make_shared<WeatherWindow>(*nightWindow());
  window->hours[0].modelClouds["gfs_seamless"] = ModelCloud{.total = 100, .low = 100, .mid = 100, .high = 100};
  window->hours[1].modelClouds["icon_seamless"] = ModelCloud{.total = 100, .low = 100, .mid = 100, .high = 100};
  // The clear span comes from the arguments, since the window has none of its own. It covers x 200
  // to 300.
  const QImage image = paintStrip(ModelWindowStripPainter{window, "gfs_seamless", at(24), at(26)}, 400, 46);
  const QColor night = QColor::fromRgba(sunAltitudeColour(-25));
  EXPECT_GT(image.pixelColor(25, 20).lightness(), night.lightness() + 40);
  // The second hour has clouds from the other model only, so the plain night sky must remain.
  EXPECT_EQ(image.pixelColor(75, 20), night);
  EXPECT_EQ(image.pixelColor(250, 43), common::toQColor(common::currentPalette().statusGood));
}

TEST(WindowSunStripPainterTest, TintsEachTenMinutesByTheInterpolatedAltitude) {
  auto window = std::make_shared<WeatherWindow>();
  // One hour over 600 px makes each ten-minute step 100 px wide. Halfway from 0 to -12 the
  // altitude is -6.
  window->hours = {hourAt(20, 0), hourAt(21, -12)};
  window->start = at(20);
  window->end = at(21);
  const QImage image = paintStrip(WindowSunStripPainter{window}, 600, 8);
  // The step from 20:30 (x 300..400) is painted with the altitude at 20:30, −6°.
  const QColor expected = QColor::fromRgba(sunAltitudeColour(-6));
  const QColor pixel = image.pixelColor(350, 4);
  EXPECT_NEAR(pixel.red(), expected.red(), 1);
  EXPECT_NEAR(pixel.blue(), expected.blue(), 1);
  // The strip is slightly see-through; the tolerances absorb the rounding to 8-bit channels.
  EXPECT_NEAR(pixel.alphaF(), 0.92, 0.01);
}

TEST(WindowTimelinePainterTest, EveningToMorningStripPicture) {
  auto window = std::make_shared<WeatherWindow>();
  // The altitude falls from 4 to -2 between 18:00 and 19:00 and so crosses zero after 40 minutes,
  // matching the sunset below; sunrise at 29:20 follows likewise.
  const double sun[] = {4, -2, -8, -14, -20, -25, -28, -25, -20, -14, -8, -2, 4};
  for (int i = 0; i < 13; ++i) {
    ForecastHour hour = hourAt(18 + i, sun[i], (i * 23) % 100);
    hour.cloudHigh = (i * 31) % 100;
    hour.cloudMid = (i * 17) % 60;
    hour.cloudLow = i > 8 ? 70 : 0;
    hour.moonAltitude = i > 3 && i < 9 ? 20 : -5;
    hour.moonIllumination = 0.6;
    if (i == 6 || i == 7) hour.cloudSpread = 40;
    window->hours.push_back(hour);
  }
  window->start = at(18);
  window->end = at(30);
  window->sunset = at(18, 40);
  window->sunrise = at(29, 20);
  window->clearWindow = ClearWindowSpan{at(21), at(25)};
  const std::shared_ptr<const WeatherWindow> shown = window;
  // The height adds up the three strips and the gaps of 4 and 2 px between them.
  QImage image(480, 132 + 4 + 8 + 2 + 16, QImage::Format_ARGB32);
  image.fill(common::toQColor(common::currentPalette().surface));
  QPainter painter(&image);
  WindowTimelinePainter{shown, at(23, 30)}.paint(painter, QSizeF(480, 132));
  painter.translate(0, 136);
  WindowSunStripPainter{shown}.paint(painter, QSizeF(480, 8));
  // Translations add up, so this moves the origin from 136 to 146, just below the sun strip and
  // its gap.
  painter.translate(0, 10);
  WindowTimeAxisPainter{14, shown, [](const base::DateTime& t) { return std::to_string(t.hour()); }}.paint(
      painter, QSizeF(480, 16));
  // The painter must let go of the image before it is saved.
  painter.end();
  const QString dir = QDir::currentPath() + "/screens";
  QDir().mkpath(dir);
  // Only the saving is checked; the picture itself is for viewing by eye.
  EXPECT_TRUE(image.save(dir + "/weather_window_timeline.png"));
}

}  // namespace
}  // namespace orvane::weather
