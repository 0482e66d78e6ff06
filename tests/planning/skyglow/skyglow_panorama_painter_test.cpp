// The skyglow panorama read back from its pixels: the sky, the warm band, the
// glow cells and their threshold, the terrain with its clamping, the Milky Way
// and its absence without a place, the baseline and the cardinal ticks.
#include "planning/skyglow/ui/skyglow_panorama_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>

#include "common/widgets/view_test_support.h"
#include "planning/milky_way/milky_way_picture.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "platform/core/async.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

constexpr int kWidth = 900;  // cells of 10 × 5 px
const base::DateTime kTime = base::DateTime::utc(2026, 7, 20, 5);

// A solid green picture: wherever the Milky Way lands the strip turns green.
QCoro::Task<QImage> greenPicture(std::string) {
  QImage image(72, 36, QImage::Format_ARGB32);
  image.fill(0xFF00FF00u);
  co_return image;
}

class SkyglowPanoramaPictureTest : public ::testing::Test {
 protected:
  SkyglowPanoramaPictureTest() { SkyglowLayerState::instance().brightness.setValue(20.0); }  // level 1
  ~SkyglowPanoramaPictureTest() override {
    SkyglowLayerState::instance().brightness.setValue(before_);
    resetMilkyWayPictureForTesting();
  }

  QImage paint(SkyglowPanoramaInputs inputs, const char* shot = nullptr) {
    SkyglowPanoramaPainter panorama(std::move(inputs));
    panorama.resize(kWidth, SkyglowPanoramaPainter::kHeight);
    const QImage image = panorama.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (shot) image.save(common::testing::snapshotDir() + "/" + shot + ".png");
    return image;
  }

  static std::shared_ptr<const SkyglowDome> dome(double localGlow, std::vector<double> horizon = {}) {
    auto d = std::make_shared<SkyglowDome>();
    d->localGlow = localGlow;
    d->horizonProfile = std::move(horizon);
    return d;
  }

 private:
  std::optional<double> before_ = SkyglowLayerState::instance().brightness.value();
};

// A pixel that the green test picture coloured.
bool green(QRgb p) { return qGreen(p) > 40 && qGreen(p) > 2 * qRed(p) + 10 && qGreen(p) > 2 * qBlue(p); }

int distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST_F(SkyglowPanoramaPictureTest, TheSkyGradientRunsFromTheTopColourToTheBottomColour) {
  const QImage image = paint({});
  EXPECT_LE(distance(image.pixel(500, 0), 0xFF05070F), 1);
  EXPECT_LE(distance(image.pixel(500, 147), 0xFF0C1428), 2);
  EXPECT_EQ(image.width(), kWidth);
  EXPECT_EQ(image.height(), 150);
}

TEST_F(SkyglowPanoramaPictureTest, GlowCellsShowAboveTheThresholdInTheirColours) {
  auto d = std::make_shared<SkyglowDome>();
  d->glowGrid[45][10] = 1;     // u = 1: the pale peak, x 450..460.5, y 95..100.5
  d->glowGrid[60][10] = 0.07;  // exactly the threshold: no cell
  d->glowGrid[70][10] = 0.07 + 0.93 * std::pow(0.5, 1 / 2.2);  // u = 0.5: full orange
  const QImage image = paint({.dome = d});
  EXPECT_EQ(image.pixel(455, 97), 0xFFFFF0C0u);
  EXPECT_LE(distance(image.pixel(705, 97), 0xFFB35A00u), 2);
  const QImage plain = paint({});
  EXPECT_EQ(image.pixel(605, 97), plain.pixel(605, 97));
  // At sky brightness level 0 no cell shows.
  SkyglowLayerState::instance().brightness.setValue(0.0);
  EXPECT_EQ(paint({.dome = d}).pixel(455, 97), plain.pixel(455, 97));
}

TEST_F(SkyglowPanoramaPictureTest, TheWarmBandRisesFromTheHorizonWithTheLocalGlow) {
  const QImage plain = paint({.dome = dome(0)});
  const QImage band = paint({.dome = dome(1)});
  // Alpha 0.5 of orange over the sky just above the baseline, fading out at 0.3 h.
  EXPECT_GT(qRed(band.pixel(300, 146)), qRed(plain.pixel(300, 146)) + 60);
  EXPECT_EQ(band.pixel(300, 40), plain.pixel(300, 40));
  // level × glow exactly 0.04: no band.
  EXPECT_EQ(paint({.dome = dome(0.04)}).pixel(300, 146), plain.pixel(300, 146));
}

TEST_F(SkyglowPanoramaPictureTest, TerrainIsClampedIntoTheStripAndOnlyDrawnWhenItRises) {
  const QRgb terrain = 0xFF05070Au;
  // 10 degrees all round: the ridge at y = 116.7.
  const QImage ridge = paint({.dome = dome(0, std::vector<double>(360, 10))});
  EXPECT_EQ(ridge.pixel(450, 130), terrain);
  EXPECT_NE(ridge.pixel(450, 110), terrain);
  // 50 degrees is drawn at the top edge; a flat horizon (0.3) draws none.
  const QImage wall = paint({.dome = dome(0, std::vector<double>(360, 50))});
  EXPECT_EQ(wall.pixel(450, 20), terrain);
  const QImage flat = paint({.dome = dome(0, std::vector<double>(360, 0.3))});
  EXPECT_NE(flat.pixel(450, 148), terrain);
  // A negative sample lies on the bottom edge: the first half below, the second at 20 degrees.
  std::vector<double> half(360, -5);
  std::fill(half.begin() + 180, half.end(), 20);
  const QImage sunk = paint({.dome = dome(0, half)});
  EXPECT_NE(sunk.pixel(200, 140), terrain);
  EXPECT_EQ(sunk.pixel(700, 140), terrain);
}

TEST_F(SkyglowPanoramaPictureTest, TheMilkyWayNeedsThePlaceAndIsClippedToTheStrip) {
  resetMilkyWayPictureForTesting(greenPicture);
  // Before the picture is loaded nothing of it shows; the load starts.
  const QImage before = paint({.dome = dome(0), .time = kTime, .latitude = 32.0, .longitude = -111.0});
  ASSERT_TRUE(orvane::testing::runTask(milkyWayImageFuture()));
  const auto greenPixels = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += green(image.pixel(x, y));
    }
    return count;
  };
  EXPECT_EQ(greenPixels(before), 0);
  const QImage placed = paint({.dome = dome(0), .time = kTime, .latitude = 32.0, .longitude = -111.0});
  EXPECT_GT(greenPixels(placed), 10000);
  EXPECT_EQ(greenPixels(paint({.dome = dome(0), .time = kTime})), 0);
  // Without the seam limit a wrapping cell would stretch across the strip; no row is green from edge to edge.
  for (int y = 0; y < 150; y += 5) {
    int run = 0;
    for (int x = 0; x < kWidth; ++x) run += green(placed.pixel(x, y));
    EXPECT_LT(run, kWidth) << y;
  }
}

TEST_F(SkyglowPanoramaPictureTest, BaselineAltitudeLinesAndCardinalTicks) {
  const QImage image = paint({});
  // The baseline along y = h − 1 and the east tick at x = 225 are lighter than the sky beside them.
  EXPECT_GT(qGreen(image.pixel(600, 149)), qGreen(image.pixel(600, 140)) + 20);
  EXPECT_GT(qGreen(image.pixel(225, 146)), qGreen(image.pixel(232, 140)) + 20);
  // The 30-degree line at y = 50 is faint but there.
  EXPECT_GT(qGreen(image.pixel(600, 50)) + qGreen(image.pixel(600, 49)), qGreen(image.pixel(600, 45)) * 2);
}

TEST_F(SkyglowPanoramaPictureTest, Shots) {
  resetMilkyWayPictureForTesting();
  ASSERT_TRUE(orvane::testing::runTask(milkyWayImageFuture()));
  auto d = std::make_shared<SkyglowDome>();
  d->localGlow = 0.8;
  for (int j = 0; j < SkyglowDome::kAzimuthBins; ++j) {
    for (int k = 0; k < SkyglowDome::kAltitudeBins; ++k) {
      const double centre = std::exp(-std::pow((j - 30) / 6.0, 2)) + 0.6 * std::exp(-std::pow((j - 70) / 4.0, 2));
      d->glowGrid[j][k] = centre * std::exp(-k / 8.0);
    }
  }
  for (int a = 0; a < 360; ++a) d->horizonProfile.push_back(3 + 4 * std::sin(a * 0.05) + 2 * std::sin(a * 0.21));
  paint({.dome = d, .time = kTime, .latitude = 32.0, .longitude = -111.0}, "skyglow_panorama_normal");
  paint({.dome = d, .time = kTime}, "skyglow_panorama_no_place");
  paint({}, "skyglow_panorama_empty");
}

}  // namespace
}  // namespace orvane::planning
