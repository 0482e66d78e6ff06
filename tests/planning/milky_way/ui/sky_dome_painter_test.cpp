// The sky dome painter: the terrain ring, the light-pollution glow weighted
// by the place's sky brightness, the core marker only while the core is up,
// the readout kept inside the canvas, and when a new painter repaints.
#include "planning/milky_way/ui/sky_dome_painter.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <stdexcept>

#include "base/zoned_date_time.h"
#include "l10n/generated/cards_locales.h"
#include "planning/milky_way/core/sky_dome_geometry.h"
#include "planning/milky_way/milky_way_picture.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// Paints sky domes into square images and reads pixels back, one layer at a time. The fixture
// replaces the Milky Way picture by a loader that fails and gives its painters one shared dome, so
// a test can edit the dome and paint again with the same painter. The sky brightness and the
// picture loader are shared by the whole process and are put back after each test. The last two
// tests check the readout's placement and the repaint decision without painting a dome.
constexpr int kSide = 400;
const base::DateTime kNight = base::DateTime::utc(2026, 7, 20, 5);  // 22:00 in Tucson, the core up
const base::DateTime kNoon = base::DateTime::utc(2026, 7, 20, 19);  // the core down

QCoro::Task<QImage> noPicture(std::string path) {
  throw std::runtime_error("No packaged asset " + path);
  // Not reached, but its presence makes the function a coroutine. The exception is therefore kept
  // in the task and comes out where the task is awaited, not at the call.
  co_return QImage();
}

class SkyDomePainterTest : public ::testing::Test {
 protected:
  // Without the band, so that each layer shows alone.
  void SetUp() override { resetMilkyWayPictureForTesting(noPicture); }
  void TearDown() override {
    resetMilkyWayPictureForTesting();
    SkyglowLayerState::instance().brightness.setValue(std::nullopt);
  }

  // The painter holds the fixture's dome by shared pointer, so changes made to the dome afterwards
  // show in the next paint.
  SkyDomePainter painter(base::DateTime time = kNight) const {
    return {.cards = cards, .time = time, .latitude = 32, .longitude = -111, .skyglowDome = dome};
  }
  static QImage paint(const SkyDomePainter& p) {
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is cleared to keep stray pixels out of the
    // comparisons.
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    p.paint(canvas, QSizeF(kSide, kSide));
    return image;
  }
  // Turns a direction in the sky into the nearest pixel, using the chart's own geometry for the
  // same square. The result of domePoint is used unchecked, so the direction must lie on the
  // chart; the tests pass altitudes above 0.
  static QPoint at(double altitude, double azimuth) {
    const auto p = domePoint({kSide / 2.0, kSide / 2.0}, skyDomeChartRadius(kSide, kSide), altitude, azimuth);
    return QPoint(static_cast<int>(std::lround(p->x)), static_cast<int>(std::lround(p->y)));
  }
  static int countNear(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Accepts a difference of at most 23 in each channel, so blended edge pixels close to the
        // colour count too.
        n += std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24 &&
             std::abs(c.blue() - colour.blue()) < 24;
      }
    }
    return n;
  }

  std::shared_ptr<const common::AppLocalizations> cards = l10n::cards::makeLocaleMessages("en");
  std::shared_ptr<SkyglowDome> dome = std::make_shared<SkyglowDome>();
};

TEST_F(SkyDomePainterTest, RisingTerrainCoversTheRingUnderItsHorizonLine) {
  // One height per degree of azimuth, all 10 degrees: a point at 5 degrees lies behind the terrain
  // and one at 20 shows the sky.
  dome->horizonProfile.assign(360, 10.0);
  SkyDomePainter p = painter();
  p.terrain = true;
  EXPECT_EQ(paint(p).pixel(at(5, 90)), 0xFF39414Fu);
  EXPECT_NE(paint(p).pixel(at(20, 90)), 0xFF39414Fu);
  // A flat horizon, an empty one or the switch off: no terrain.
  p.terrain = false;
  EXPECT_NE(paint(p).pixel(at(5, 90)), 0xFF39414Fu);
  p.terrain = true;
  // The point at 0.1 degrees is below this line of 0.3, yet no terrain may be drawn: so low a
  // profile counts as flat.
  dome->horizonProfile.assign(360, 0.3);
  EXPECT_NE(paint(p).pixel(at(0.1, 90)), 0xFF39414Fu);
  dome->horizonProfile.clear();
  EXPECT_NE(paint(p).pixel(at(0.1, 90)), 0xFF39414Fu);
}

TEST_F(SkyDomePainterTest, TheGlowWarmsTheLowSkyByThePlacesSkyBrightness) {
  // With 4 degrees of azimuth to a cell, 22 and 23 stand at 88 and 92 and enclose the azimuth 90
  // read below. Only the four lowest altitude cells glow.
  for (int j = 22; j <= 23; ++j) {
    for (int k = 0; k <= 3; ++k) dome->glowGrid[j][k] = 0.4;
  }
  SkyDomePainter p = painter();
  const QColor dark = paint(p).pixelColor(at(4, 90));
  p.lightPollution = true;
  SkyglowLayerState::instance().brightness.setValue(7.13);  // level 1
  const QColor glowing = paint(p).pixelColor(at(4, 90));
  EXPECT_GT(glowing.red(), dark.red() + 8);
  // Red must gain more than blue, so a glow that merely brightened the sky evenly would fail.
  EXPECT_GT(glowing.red() - dark.red(), glowing.blue() - dark.blue());
  // Where no cell glows, the sky stays dark.
  EXPECT_EQ(paint(p).pixel(at(4, 270)), paint(painter()).pixel(at(4, 270)));
  // A natural sky weighs every cell to nothing.
  SkyglowLayerState::instance().brightness.setValue(0.001);
  // The switch is still on, so the pixel matches the one taken with it off purely because of the
  // brightness.
  EXPECT_EQ(paint(p).pixelColor(at(4, 90)), dark);
}

TEST_F(SkyDomePainterTest, TheCoreMarkerAndItsReadoutShowOnlyWhileTheCoreIsUp) {
  const QColor good = platform::ui::Theme::application().colors().statusGood;
  SkyDomePainter night = painter(kNight);
  night.showCoreMarker = true;
  EXPECT_GT(countNear(paint(night), good), 12);
  // The place and the switch are those of the night painter, so the instant alone removes the
  // marker.
  SkyDomePainter noon = painter(kNoon);
  noon.showCoreMarker = true;
  EXPECT_EQ(countNear(paint(noon), good), 0);
}

TEST_F(SkyDomePainterTest, TheReadoutBesideAMarkerNearTheRightEdgeStaysInside) {
  QImage image(300, 200, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter canvas(&image);
  const platform::ui::Theme& theme = platform::ui::Theme::application();
  // The marker is 4 pixels from the right edge, so the readout has to go to its left and end no
  // further right than the marker, centred on its height.
  const QRectF edge = paintMwcReadout(canvas, theme, {300, 200}, {296, 100}, "MWC 25° · South", Qt::green);
  EXPECT_LE(edge.right(), 296.0 + 1e-9);
  EXPECT_NEAR(edge.center().y(), 100, 1);
  // Centring on a marker at height 0 would push the top out of the canvas, so it is held at 4.
  const QRectF corner = paintMwcReadout(canvas, theme, {300, 200}, {0, 0}, "MWC 25° · South", Qt::green);
  EXPECT_DOUBLE_EQ(corner.left(), 8);
  EXPECT_DOUBLE_EQ(corner.top(), 4);
  // A long text wraps to two lines at most within 118 pixels.
  const QRectF wrapped = paintMwcReadout(canvas, theme, {300, 200}, {50, 100},
                                         "MWC 25° · a very long direction name that cannot fit on two lines at all",
                                         Qt::green);
  EXPECT_LE(wrapped.width(), 118);
  // Two and a half line heights leave room for two lines and some padding, but not for a third
  // line.
  EXPECT_LE(wrapped.height(), 2.5 * QFontMetricsF(theme.font(0.72, 700)).height());
}

TEST_F(SkyDomePainterTest, ANewPainterRepaintsForAnotherInstantPlaceDomeOrSwitch) {
  const SkyDomePainter base = painter();
  EXPECT_FALSE(base.shouldRepaint(base));
  SkyDomePainter sameDome = base;
  sameDome.skyglowDome = dome;
  sameDome.cards = l10n::cards::makeLocaleMessages("de");  // the messages are not compared
  EXPECT_FALSE(sameDome.shouldRepaint(base));
  // Copies the base painter, makes one change and asks the copy, so a failure points to the single
  // field that the comparison misses.
  const auto changed = [&base](auto change) {
    SkyDomePainter p = base;
    change(p);
    return p.shouldRepaint(base);
  };
  EXPECT_TRUE(changed([](SkyDomePainter& p) { p.time = p.time + base::Duration::milliseconds(1); }));
  EXPECT_TRUE(changed([](SkyDomePainter& p) { p.latitude += 0.001; }));
  EXPECT_TRUE(changed([](SkyDomePainter& p) { p.longitude += 0.001; }));
  // An equal dome that is another object counts as another dome.
  EXPECT_TRUE(changed([](SkyDomePainter& p) { p.skyglowDome = std::make_shared<SkyglowDome>(*p.skyglowDome); }));
  EXPECT_TRUE(changed([](SkyDomePainter& p) { p.lightPollution = true; }));
  EXPECT_TRUE(changed([](SkyDomePainter& p) { p.terrain = true; }));
  EXPECT_TRUE(changed([](SkyDomePainter& p) { p.showStars = true; }));
  EXPECT_TRUE(changed([](SkyDomePainter& p) { p.showCoreMarker = true; }));
}

}  // namespace
}  // namespace orvane::planning
