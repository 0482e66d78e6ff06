/*
 * Checks when the forecast row painters ask for a repaint, where the wind arrow points, and what
 * the painted rows look like at chosen pixels. One made-up evening of ten hours, with a gap at
 * hour 5, supplies the data for the pictures. The painters draw into in-memory images, which are
 * probed and then also saved for viewing. Each painter has to be finished before its image is
 * read.
 */
#include "weather/forecast/ui/range_hour_row_painters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <cmath>

namespace orvane::weather {
namespace {

using Hours = std::vector<ForecastHour>;
using SeriesHours = std::vector<std::optional<ForecastHour>>;

// An evening: the Sun sets, rain turns to snow, the freezing level falls.
std::shared_ptr<const SeriesHours> evening() {
  SeriesHours hours;
  for (int j = 0; j < 10; ++j) {
    // The gap tests what is drawn for an hour without data.
    if (j == 5) {
      hours.push_back(std::nullopt);
      continue;
    }
    ForecastHour h;
    // Falls from 12 to -24 degrees and reaches 0 at hour 3. Rain stops after that hour, and snow
    // grows from 0.5 at hour 4 to 3 at hour 9.
    h.sunAltitude = 12 - 4.0 * j;
    h.rain = j < 4 ? 0.6 * j : 0;
    h.snowfall = j >= 4 ? 0.5 * (j - 3) : 0;
    h.showers = j == 3 ? 1.5 : 0;
    h.freezingLevelHeight = 3200 - 250.0 * j;
    h.windDirection = 30.0 * j;
    hours.push_back(h);
  }
  return std::make_shared<const SeriesHours>(std::move(hours));
}

// Writes the picture next to the test program. Only the writing is checked; nothing compares it
// with an earlier picture.
void save(const QImage& image, const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + "/" + name + ".png"));
}

TEST(RangeHourRowPaintersTest, RepaintRulesOfTheFivePainters) {
  HeightAxisLabelsPainter axis{{"0 m", "2 km"}, {1, 0.66}, QFont(), Qt::gray, 1};
  HeightAxisLabelsPainter axisMoved = axis;
  axisMoved.fractions = {0.9, 0.5};
  axisMoved.colour = Qt::white;
  EXPECT_FALSE(axisMoved.shouldRepaint(axis));  // positions and style alone keep the picture
  HeightAxisLabelsPainter axisText = axis;
  axisText.labels[1] = "6500 ft";
  EXPECT_TRUE(axisText.shouldRepaint(axis));
  HeightAxisLabelsPainter axisScaled = axis;
  axisScaled.textScaling = 1.3;
  EXPECT_TRUE(axisScaled.shouldRepaint(axis));

  const auto hours = std::make_shared<const Hours>(3);
  const HourStripPainter strip{hours};
  EXPECT_FALSE(HourStripPainter{hours}.shouldRepaint(strip));
  // An equal copy still asks for a repaint, because the lists are compared by pointer and not by
  // content. Callers that want to avoid repaints have to pass the same shared list again.
  EXPECT_TRUE(HourStripPainter{std::make_shared<const Hours>(*hours)}.shouldRepaint(strip));
  const DaylightTintPainter tint{hours, Qt::gray};
  EXPECT_FALSE((DaylightTintPainter{hours, Qt::red}).shouldRepaint(tint));
  EXPECT_TRUE((DaylightTintPainter{std::make_shared<const Hours>(*hours), Qt::gray}).shouldRepaint(tint));

  const WindArrowPainter wind{270.0, Qt::gray};
  EXPECT_FALSE((WindArrowPainter{270.0, Qt::red}).shouldRepaint(wind));
  EXPECT_TRUE((WindArrowPainter{271.0, Qt::gray}).shouldRepaint(wind));
  EXPECT_TRUE((WindArrowPainter{std::nullopt, Qt::gray}).shouldRepaint(wind));
  const WindArrowPainter nan{std::nan(""), Qt::gray};
  // NaN is unequal to itself, so a painter with such a direction repaints each time.
  EXPECT_TRUE((WindArrowPainter{std::nan(""), Qt::gray}).shouldRepaint(nan));

  const auto series = evening();
  const auto image = std::make_shared<const QImage>(4, 4, QImage::Format_ARGB32);
  const OverheadRowPainter row{series, image, 300, Qt::gray};
  EXPECT_FALSE((OverheadRowPainter{series, image, 300, Qt::red}).shouldRepaint(row));
  EXPECT_TRUE((OverheadRowPainter{series, std::make_shared<const QImage>(*image), 300, Qt::gray}).shouldRepaint(row));
  EXPECT_TRUE((OverheadRowPainter{std::make_shared<const SeriesHours>(*series), image, 300, Qt::gray}).shouldRepaint(row));
  EXPECT_TRUE((OverheadRowPainter{series, image, 301, Qt::gray}).shouldRepaint(row));
}

TEST(RangeHourRowPaintersTest, WindArrowPointsWhereTheWindBlows) {
  const QSizeF box(20, 20);
  const auto west = WindArrowPainter{270.0, Qt::gray}.tip(box);
  ASSERT_TRUE(west);
  // The direction is where the wind comes from, so the tip lies opposite: 0.42 of the box side
  // from the centre, here at x = 18.4.
  EXPECT_NEAR(west->x(), 10 + 0.42 * 20, 1e-9);  // a west wind points right
  EXPECT_NEAR(west->y(), 10, 1e-9);
  const auto north = WindArrowPainter{0.0, Qt::gray}.tip(box);
  EXPECT_NEAR(north->y(), 10 + 0.42 * 20, 1e-9);  // a north wind points down
  EXPECT_FALSE((WindArrowPainter{std::nullopt, Qt::gray}.tip(box)));
}

TEST(RangeHourRowPaintersTest, OverheadRowLeavesAMissingHourEmpty) {
  const auto series = evening();
  // Ten hours on 500 pixels give 50 pixels per hour, which the probe positions below rely on.
  QImage picture(500, 168, QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor(30, 36, 56));
  {
    QPainter p(&picture);
    OverheadRowPainter{series, nullptr, 400, QColor(0x33, 0x3B, 0x58)}.paint(p, picture.size());
  }
  // Hour 5 (x 250 .. 300) has no bar at the bottom; hour 6 has a snow bar.
  const QColor missing = picture.pixelColor(275, 165);
  const QColor snowy = picture.pixelColor(325, 165);
  // The background has a blue of 56, so a value under 80 means that nothing bright was drawn
  // there.
  EXPECT_LT(missing.blue(), 80) << missing.name().toStdString();
  EXPECT_GT(snowy.blue(), 200) << snowy.name().toStdString();
  save(picture, "range_overhead_row");

  QImage strips(500, 60, QImage::Format_ARGB32_Premultiplied);
  strips.fill(QColor(18, 22, 38));
  {
    QPainter p(&strips);
    auto plain = std::make_shared<Hours>();
    // These painters take hours without gaps. The filler's -8 degrees is what the evening's
    // formula gives for hour 5: 12 - 4 × 5.
    for (const auto& h : *series) plain->push_back(h.value_or(ForecastHour{.sunAltitude = -8}));
    HourStripPainter{plain}.paint(p, QSizeF(500, 8));
    // The shifts add up: the strip takes y 0 to 8, the tint 12 to 32 and the arrows 34 to 54 of
    // the 60 pixels.
    p.translate(0, 12);
    DaylightTintPainter{plain, QColor(0x33, 0x3B, 0x58)}.paint(p, QSizeF(500, 20));
    p.translate(0, 22);
    for (int j = 0; j < 10; ++j) {
      p.save();
      // Centres the 20 pixel arrow in its 50 pixel column. Save and restore keep these shifts from
      // adding up over the hours.
      p.translate(j * 50 + 15, 0);
      WindArrowPainter{(*series)[j] ? (*series)[j]->windDirection : std::nullopt, QColor(0x90, 0x98, 0xB5)}.paint(
          p, QSizeF(20, 20));
      p.restore();
    }
  }
  // The middle of hour 0, with the Sun at 12 degrees, against the middle of hour 9, at -24.
  EXPECT_NE(strips.pixelColor(25, 4), strips.pixelColor(475, 4));  // day blue to night
  save(strips, "range_daylight_and_wind");
}

}  // namespace
}  // namespace orvane::weather
