/*
 * Paints single weather cells into small images and checks them by colour and geometry.
 * paintCell() renders a WeatherCellPainter on a transparent image, near() judges one pixel,
 * boxOf() gathers the matching pixels into a bounding box, and shows() asks whether there were
 * any. The tests compare these boxes with sizes worked out from the cell's width and height, so a
 * change to a layout constant in the painter needs the same change here. The last test paints a
 * sheet of sample cells and saves it as a picture.
 */
#include "weather/forecast/ui/weather_cell_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/view_test_support.h"

namespace orvane::weather {
namespace {

// The default cell size in pixels. Several expected positions below are derived from it, with the
// centre at (28, 22).
constexpr int kWidth = 56;
constexpr int kHeight = 44;

QImage paintCell(const WeatherCellPainter& cell, int width = kWidth, int height = kHeight) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so it is cleared first. The transparent ground also
  // lets the alpha limits tell painted pixels from untouched ones.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  cell.paint(painter, QSizeF(width, height));
  return image;
}

// Pixels are compared unpremultiplied, so that translucent shapes and
// antialiased glyphs read back as their colour.
bool near(QRgb premultiplied, const QColor& colour, int tolerance, int minAlpha = 200) {
  // Premultiplied channels are scaled by alpha: pure red at alpha 128 is stored as 128 and reads
  // back as 255 here. At low alpha this division gets coarse, which is one reason for the minAlpha
  // limit.
  const QRgb pixel = qUnpremultiply(premultiplied);
  return qAlpha(pixel) >= minAlpha && std::abs(qRed(pixel) - colour.red()) <= tolerance &&
         std::abs(qGreen(pixel) - colour.green()) <= tolerance && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// The box of the pixels close to `colour`; text glyphs are thin, so their
// checks accept fainter pixels.
QRect boxOf(const QImage& image, const QColor& colour, int tolerance = 8, int minAlpha = 200) {
  // Starts as a null rectangle. Uniting with a null rectangle yields the other one, so the first
  // match becomes the box, and with no match the result stays empty. The box spans from the
  // outermost matches, so gaps inside it do not reduce its size.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (near(image.pixel(x, y), colour, tolerance, minAlpha)) box |= QRect(x, y, 1, 1);
  return box;
}

bool shows(const QImage& image, const QColor& colour, int tolerance = 8, int minAlpha = 200) {
  return !boxOf(image, colour, tolerance, minAlpha).isEmpty();
}

// Colours of the weather-code pictures: the sun's rim, the light cloud, the
// rain streaks and the lightning bolt.
const QColor kSunRim(255, 178, 56);
const QColor kLightCloud(232, 236, 242);
const QColor kRain(80, 160, 255);
const QColor kBolt(255, 214, 64);

TEST(WeatherCellPainter, WeatherCodeDrawsTheCodesIconLayers) {
  struct Case {
    const char* what;
    int code;
    // Altitudes of the Sun and Moon; the day cases have a positive sun value and the night case a
    // negative one.
    double sun, moon;
    bool sunShown, cloud, rain, bolt;
  };
  // Codes 81 and 61 share the same sky, yet the showers keep the sun and the light cloud while the
  // rain shows neither. This pair guards the choice of layers by code and not by sun altitude
  // alone.
  const Case cases[] = {
      {"clear day", 0, 30, -10, true, false, false, false},
      {"partly cloudy night, Moon up", 2, -10, 20, false, true, false, false},
      {"overcast by day", 3, 30, 20, false, true, false, false},
      {"showers by day", 81, 30, -10, true, true, true, false},
      {"rain by day hides the sun", 61, 30, -10, false, false, true, false},
      {"thunderstorm", 95, 30, -10, false, false, true, true},
  };
  for (const Case& c : cases) {
    const QImage image = paintCell({.hour = {.weatherCode = c.code, .sunAltitude = c.sun, .moonAltitude = c.moon},
                                    .kind = WeatherCellKind::weatherCode});
    EXPECT_EQ(shows(image, kSunRim, 24), c.sunShown) << c.what;
    EXPECT_EQ(shows(image, kLightCloud, 6), c.cloud) << c.what;
    EXPECT_EQ(shows(image, kRain, 24), c.rain) << c.what;
    EXPECT_EQ(shows(image, kBolt, 20), c.bolt) << c.what;
  }
  // The icon's 34:30 box sits centred in the cell.
  const QImage overcast = paintCell({.hour = {.weatherCode = 3}, .kind = WeatherCellKind::weatherCode});
  // The wide tolerance and low alpha limit take in the cloud's soft edges, so the box covers more
  // of the picture than its brightest part.
  const QRect cloud = boxOf(overcast, kLightCloud, 40, 40);
  EXPECT_NEAR(cloud.center().x(), kWidth / 2, 5);
  EXPECT_NEAR(cloud.center().y(), kHeight / 2, 6);
}

TEST(WeatherCellPainter, MissingValuesShowTheDashLabel) {
  const QColor dim = common::toQColor(common::currentPalette().dimText);
  // The hour is left empty, so the wind cell has no direction to draw.
  const QImage image = paintCell({.kind = WeatherCellKind::windDirection});
  const QRect box = boxOf(image, dim, 40, 100);
  ASSERT_FALSE(box.isEmpty());
  EXPECT_NEAR(box.center().x(), kWidth / 2, 2);
  // A width under 14 px keeps the match down to a short dash; an arrow or a longer label would be
  // wider.
  EXPECT_LT(box.width(), 14);
  // A weather code without a picture (or no code) leaves the cell empty.
  for (const std::optional<int> code : {std::optional<int>(), std::optional<int>(4), std::optional<int>(50)}) {
    // A tolerance of 255 accepts any colour and an alpha limit of 1 accepts the faintest pixel, so
    // an empty box means that nothing at all was painted.
    const QImage none = paintCell({.hour = {.weatherCode = code}, .kind = WeatherCellKind::weatherCode});
    EXPECT_TRUE(boxOf(none, dim, 255, 1).isEmpty()) << code.value_or(-1);
  }
}

TEST(WeatherCellPainter, BadgeWidthFollowsTheLabelAndTheCell) {
  struct Case {
    const char* label;
    int cellWidth;
    int badgeWidth;
  };
  // In a 56 px cell the label sets the width: 30 px for one character, 36 for four. In narrow
  // cells the cell sets it, at 4 px less than its own width: 20 gives 16 and 30 gives 26.
  const Case cases[] = {{"7", 56, 30}, {"12.5", 56, 36}, {"7", 20, 16}, {"12.5", 30, 26}};
  const QColor fill(40, 90, 160);
  for (const Case& c : cases) {
    const QImage image = paintCell(
        {.kind = WeatherCellKind::badge, .cell = {.shortText = c.label, .colour = fill.rgba()}}, c.cellWidth, kHeight);
    // The tight tolerance of 2 leaves out the label's ink and blended edge pixels, so the box
    // measures the fill.
    const QRect box = boxOf(image, fill, 2);
    EXPECT_NEAR(box.width(), c.badgeWidth, 1) << c.label << " in " << c.cellWidth;
    EXPECT_NEAR(box.height(), 22, 1) << c.label << " box " << box.top() << ".." << box.bottom();
  }
  // No label, no badge.
  const QImage empty = paintCell({.kind = WeatherCellKind::risk, .cell = {}});
  EXPECT_TRUE(boxOf(empty, QColor(160, 160, 160), 255).isEmpty());
}

TEST(WeatherCellPainter, BadgeAndScoreColourAndInk) {
  // Without a colour the score ramp gives it: grey at 0, blue at 50 (also
  // with no score), green at 100.
  struct Case {
    std::optional<int> score;
    QColor fill;
  };
  const Case cases[] = {{0, QColor(160, 160, 160)}, {std::nullopt, QColor(92, 163, 195)}, {100, QColor(0, 200, 0)}};
  for (const Case& c : cases) {
    const QImage badge = paintCell({.kind = WeatherCellKind::badge, .cell = {.shortText = "5", .barPercent = c.score}});
    // Samples (16, 23), 12 px left of the centre: inside a badge about 30 px wide, yet clear of
    // the single digit in its middle.
    EXPECT_TRUE(near(badge.pixel(kWidth / 2 - 12, kHeight / 2 + 1), c.fill, 2)) << c.score.value_or(-1);
    const QImage score = paintCell({.kind = WeatherCellKind::score, .cell = {.shortText = "5", .barPercent = c.score}});
    const QRect disc = boxOf(score, c.fill, 2);
    // The disc's radius is 0.36 of the cell height, so 44 px gives a diameter of 31.68.
    EXPECT_NEAR(disc.width(), 2 * 0.36 * kHeight, 2);
  }
  // Dark ink on a light badge, white ink on a dark one.
  const QImage light = paintCell({.kind = WeatherCellKind::badge, .cell = {.shortText = "88", .colour = 0xFFF0F0F0}});
  EXPECT_TRUE(shows(light, Qt::black, 60, 100));
  const QImage dark = paintCell({.kind = WeatherCellKind::badge, .cell = {.shortText = "88", .colour = 0xFF202060}});
  EXPECT_TRUE(shows(dark, Qt::white, 60, 100));
}

TEST(WeatherCellPainter, WindArrowPointsDownwind) {
  const QColor text = common::toQColor(common::currentPalette().text);
  const QColor accent = common::toQColor(common::currentPalette().accent);
  // A north wind blows south: the arrow's head is at the bottom.
  const QImage north = paintCell({.hour = {.windDirection = 0}, .kind = WeatherCellKind::windDirection});
  const QRect shaft = boxOf(north, text, 30);
  ASSERT_FALSE(shaft.isEmpty());
  EXPECT_GT(shaft.width(), 10) << "the head spreads at the bottom";
  // The copy starts at row 28 and reaches past the image's bottom; QImage fills the part outside
  // with transparent pixels, which boxOf() skips.
  QRect lowerHalf = boxOf(north.copy(0, kHeight / 2 + 6, kWidth, kHeight), text, 30);
  EXPECT_GT(lowerHalf.width(), 10);
  // Rows 0 to 17 hold just the thin shaft, so a width under 5 here and over 10 below tells the
  // head's end from the tail's.
  QRect upperHalf = boxOf(north.copy(0, 0, kWidth, kHeight / 2 - 4), text, 30);
  EXPECT_LT(upperHalf.width(), 5);
  // An east wind blows west: the head is at the left; emphasised in the accent colour.
  const QImage east =
      paintCell({.hour = {.windDirection = 90}, .kind = WeatherCellKind::windDirection, .emphasised = true});
  // Emphasis replaces the text colour instead of adding to it, so no trace of that colour may
  // remain.
  EXPECT_FALSE(shows(east, text, 10));
  const QRect leftPart = boxOf(east.copy(0, 0, kWidth / 2 - 6, kHeight), accent, 30);
  EXPECT_GT(leftPart.height(), 8);
}

TEST(WeatherCellPainter, TemperatureColumnStacksExcessBlocks) {
  const QColor red(211, 47, 47);
  const QColor green(0, 200, 0);
  const QImage image = paintCell({.hour = {.apparentTemperature = 38}, .kind = WeatherCellKind::temperatureBars});
  const double d = kHeight - 3;
  // The height is shared by 6.5 steps, each nine tenths block and one tenth gap. With a 44 px cell
  // d is 41, a step is 34 / 6.5 = 5.23, the gap 0.52 and the block 4.71. The green base of 1.5
  // blocks is then about 7.1 px high.
  const double gap = 0.1 * (d - 7) / 6.5;
  const double block = (d - 7 - 6.5 * gap) / 6.5;
  const QRect base = boxOf(image, green, 2);
  EXPECT_NEAR(base.height(), 1.5 * block, 1);
  const QRect warm = boxOf(image, red, 2);
  // Two full blocks, their gaps and 0.6 of a block.
  EXPECT_NEAR(warm.height(), 2.6 * block + 2 * gap, 1.5);
  // The red stack stands one gap above the base: 41 - 7.06 - 0.52 puts its lower edge near 33.4.
  EXPECT_NEAR(warm.bottom(), d - 1.5 * block - gap, 1.5);
  EXPECT_LT(warm.right(), kWidth / 2) << "only the first column has a value";
}

TEST(WeatherCellPainter, CloudBarsFillSegmentsToThePercent) {
  const QColor total(180, 197, 200);
  const QImage image = paintCell({.hour = {.cloudTotal = 35}, .kind = WeatherCellKind::cloudCoverBars}, 108, kHeight);
  const QRect filled = boxOf(image, total, 2);
  const double barWidth = 100;
  const double segment = (barWidth - 9) / 10;
  EXPECT_NEAR(filled.left(), 4, 1);
  // 35 % fills three segments and half of the fourth. Each is 9.1 px wide with a 1 px gap, so the
  // fill ends at 4 + 30.3 + 4.55 = 38.85. The 1 is added because QRect::right() is the last pixel
  // inside the box.
  EXPECT_NEAR(filled.right() + 1, 4 + 3 * (segment + 1) + 0.5 * segment, 1.5);
}

TEST(WeatherCellPainter, ConvectiveMarksAndFills) {
  const QColor fillBlue(0, 176, 240);
  const QImage image = paintCell(
      {.hour = {.convectiveInhibition = -120, .liftedIndex = -3, .vapourPressureDeficit = 1.75},
       .kind = WeatherCellKind::convective});
  const double f = (kWidth - 12) / 3.0;
  const double o = 0.68 * (kHeight - 10);
  // Measures the fill in a one-pixel slice through the middle of column j, at x = 11, 28 and 44
  // for this width. A full column is 0.68 * 34 = 23.1 px, so the three expected heights are about
  // 4.6, 13.7 and 23.1.
  const auto filledHeight = [&](int j) {
    const int x = static_cast<int>(4 + j * (f + 2) + f / 2);
    return boxOf(image.copy(x, 0, 1, kHeight), fillBlue, 2).height();
  };
  EXPECT_NEAR(filledHeight(0), 0.2 * o, 1.5);
  EXPECT_NEAR(filledHeight(1), (1 - 9.0 / 22) * o, 1.5);
  EXPECT_NEAR(filledHeight(2), o, 1.5);
  EXPECT_TRUE(shows(image, QColor(0, 255, 0), 60, 100)) << "the favourable marks";
  EXPECT_TRUE(shows(image, Qt::white, 60, 100)) << "the marginal mark";
  // The lower alpha limit of 60 makes this absence check stricter than the two presence checks
  // above.
  EXPECT_FALSE(shows(image, QColor(255, 0, 0), 60, 60));
}

// The sheet is meant for the eye: the one expectation is that the file can be saved.
TEST(WeatherCellPainter, Snapshot) {
  const common::ThemePalette& palette = common::currentPalette();
  const std::vector<WeatherCellPainter> row1{
      {.hour = {.weatherCode = 0, .sunAltitude = 30}, .kind = WeatherCellKind::weatherCode},
      {.hour = {.weatherCode = 2, .sunAltitude = -10, .moonAltitude = 20}, .kind = WeatherCellKind::weatherCode},
      {.hour = {.weatherCode = 1, .sunAltitude = -10, .moonAltitude = -5}, .kind = WeatherCellKind::weatherCode},
      {.hour = {.weatherCode = 3}, .kind = WeatherCellKind::weatherCode},
      {.hour = {.weatherCode = 81, .sunAltitude = 30}, .kind = WeatherCellKind::weatherCode},
      {.hour = {.weatherCode = 73}, .kind = WeatherCellKind::weatherCode},
      {.hour = {.weatherCode = 95}, .kind = WeatherCellKind::weatherCode},
      {.hour = {}, .kind = WeatherCellKind::weatherCode},
  };
  const std::vector<WeatherCellPainter> row2{
      {.hour = {.dewPoint = 12, .apparentTemperature = 38, .wetBulbTemperature = 8},
       .kind = WeatherCellKind::temperatureBars},
      {.hour = {.cloudLow = 12, .cloudMid = 40, .cloudHigh = 95, .cloudTotal = 64},
       .kind = WeatherCellKind::cloudCoverBars},
      {.hour = {.rain = 2.4, .showers = 0, .snowfall = 3.5}, .kind = WeatherCellKind::precipitationBars},
      {.hour = {.pm2_5 = 20, .pm10 = 140, .dust = 30}, .kind = WeatherCellKind::airQualityBars},
      {.hour = {.windDirection = 225}, .kind = WeatherCellKind::windDirection},
      {.hour = {.windDirection = 90}, .kind = WeatherCellKind::windDirection, .emphasised = true},
      {.hour = {}, .kind = WeatherCellKind::windDirection},
      {.hour = {.convectiveInhibition = -120, .liftedIndex = -3, .vapourPressureDeficit = 1.75},
       .kind = WeatherCellKind::convective},
  };
  const std::vector<WeatherCellPainter> row3{
      {.kind = WeatherCellKind::badge, .cell = {.shortText = "7", .barPercent = 80}},
      {.kind = WeatherCellKind::badge, .cell = {.shortText = "12.5", .colour = 0xFFFFD700}},
      {.kind = WeatherCellKind::risk, .cell = {.shortText = "35%", .colour = riskColour(35)}},
      {.kind = WeatherCellKind::risk, .cell = {.shortText = "90%", .colour = riskColour(90)}},
      {.kind = WeatherCellKind::score, .cell = {.shortText = "64", .barPercent = 64}},
      {.kind = WeatherCellKind::score, .cell = {.shortText = "100%", .barPercent = 100}},
      {.kind = WeatherCellKind::badge, .cell = {}},
      {.hour = {}, .kind = WeatherCellKind::convective},
  };
  // Eight columns by three rows, matching the eight cells in each list. A longer row would be
  // painted outside the image and lost.
  QImage sheet(8 * kWidth, 3 * kHeight, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(common::toQColor(palette.surface));
  QPainter painter(&sheet);
  int y = 0;
  for (const auto* row : {&row1, &row2, &row3}) {
    int x = 0;
    for (const WeatherCellPainter& cell : *row) {
      // Translations add up, so the state is restored after each cell; this also keeps one cell's
      // pen, brush or clip from reaching the next.
      painter.save();
      painter.translate(x, y);
      cell.paint(painter, QSizeF(kWidth, kHeight));
      painter.restore();
      x += kWidth;
    }
    y += kHeight;
  }
  // Painting must be finished before the sheet is scaled and written.
  painter.end();
  const QString path = common::testing::snapshotDir() + "/weather_cells.png";
  EXPECT_TRUE(sheet.scaled(sheet.size() * 2).save(path)) << path.toStdString();
}

}  // namespace
}  // namespace orvane::weather
