// The Milky Way band painted as the picture stretched over the galactic grid:
// nothing before the picture is there, each part of the picture at its own
// galactic direction, and the quads it leaves out.
#include "planning/eclipse_planner/milky_way_band_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "planning/milky_way/core/galactic_alt_az_grid.h"
#include "planning/milky_way/milky_way_picture.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

const base::ZonedDateTime kTime = base::ZonedDateTime::utc(2026, 7, 20, 5);
constexpr double kLatitude = 32;
constexpr double kLongitude = -111;

// The whole sky as a 360 × 180 chart: azimuth across, altitude 90 at the top.
std::optional<QPointF> chart(double altitude, double azimuth) { return QPointF(azimuth, 90 - altitude); }

// The left half of the picture (galactic longitudes 0 to 180) red, the right half blue.
QCoro::Task<QImage> halves(std::string) {
  QImage image(72, 36, QImage::Format_ARGB32);
  image.fill(0xFF0000FFu);
  for (int y = 0; y < 36; ++y) {
    for (int x = 0; x < 36; ++x) image.setPixel(x, y, 0xFFFF0000u);
  }
  co_return image;
}

QImage canvas() {
  QImage image(360, 180, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

MilkyWayBandRequest request() {
  return {.time = kTime,
          .opacity = 255,
          .project = chart,
          .latitude = kLatitude,
          .longitude = kLongitude,
          .coreAltitude = 20,
          .coreAzimuth = 170,
          .largestTriangle = QSizeF(40, 40)};
}

// The chart point inside the grid quad whose top-left corner is at (l, b).
QPoint inside(double l, double b) {
  const auto grid = galacticAltAzGrid(kTime, 4, 4, kLatitude, kLongitude);
  const auto row = static_cast<std::size_t>((90 - b) / 4);
  const auto column = static_cast<std::size_t>((l + 180) / 4);
  QPointF sum;
  for (const auto& [r, c] : {std::pair{row, column}, {row, column + 1}, {row + 1, column}, {row + 1, column + 1}}) {
    sum += *chart((*grid)[r][c].altitude, (*grid)[r][c].azimuth);
  }
  return (sum / 4).toPoint();
}

bool blank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) return false;
    }
  }
  return true;
}

TEST(MilkyWayBandPainter, WithoutAPictureNothingIsDrawnButTheLoadStartsAndTheCoreIsProjected) {
  std::vector<std::string> asked;
  resetMilkyWayPictureForTesting([&asked](std::string path) {
    asked.push_back(path);
    return halves(path);
  });
  QImage image = canvas();
  QPainter painter(&image);
  const std::optional<QPointF> core = drawMilkyWayTexture(painter, request());
  painter.end();
  ASSERT_TRUE(core);
  EXPECT_EQ(*core, QPointF(170, 70));
  EXPECT_TRUE(blank(image));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "images/milkyway_regular.png");
  EXPECT_NE(currentMilkyWayImage(), nullptr);  // the load ended at once
  resetMilkyWayPictureForTesting();
}

class MilkyWayBandPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetMilkyWayPictureForTesting(halves);
    ASSERT_TRUE(orvane::testing::runTask(milkyWayImageFuture()));
  }
  void TearDown() override { resetMilkyWayPictureForTesting(); }
};

TEST_F(MilkyWayBandPainterTest, EachPartOfThePictureLandsAtItsGalacticDirection) {
  QImage image = canvas();
  QPainter painter(&image);
  drawMilkyWayTexture(painter, request());
  painter.end();
  // Galactic longitude 40 lies in the red half, −40 in the blue.
  EXPECT_EQ(image.pixel(inside(40, 4)), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(inside(-44, 4)), 0xFF0000FFu);
  EXPECT_EQ(image.pixel(inside(100, -20)), 0xFFFF0000u);
}

TEST_F(MilkyWayBandPainterTest, TheOpacityScalesThePicture) {
  QImage image = canvas();
  QPainter painter(&image);
  MilkyWayBandRequest faint = request();
  faint.opacity = 102;
  drawMilkyWayTexture(painter, faint);
  painter.end();
  EXPECT_NEAR(qAlpha(image.pixel(inside(40, 4))), 102, 1);
}

TEST_F(MilkyWayBandPainterTest, QuadsSpanningMoreThanTheLargestTriangleAreLeftOut) {
  QImage image = canvas();
  QPainter painter(&image);
  MilkyWayBandRequest tiny = request();
  tiny.largestTriangle = QSizeF(0.5, 0.5);
  drawMilkyWayTexture(painter, tiny);
  painter.end();
  EXPECT_TRUE(blank(image));
}

TEST_F(MilkyWayBandPainterTest, LiftedCornersKeepTheBandAboveTheHorizon) {
  QImage lifted = canvas();
  QPainter painter(&lifted);
  MilkyWayBandRequest lift = request();
  lift.liftBelowHorizon = true;
  drawMilkyWayTexture(painter, lift);
  painter.end();
  QImage plain = canvas();
  QPainter plainPainter(&plain);
  drawMilkyWayTexture(plainPainter, request());
  plainPainter.end();
  // Below the horizon (chart rows under 90) only the unlifted band reaches.
  int below = 0;
  int plainBelow = 0;
  for (int y = 92; y < 180; ++y) {
    for (int x = 0; x < 360; ++x) {
      below += qAlpha(lifted.pixel(x, y)) != 0;
      plainBelow += qAlpha(plain.pixel(x, y)) != 0;
    }
  }
  EXPECT_EQ(below, 0);
  EXPECT_GT(plainBelow, 1000);
  EXPECT_EQ(lifted.pixel(inside(40, 4)), plain.pixel(inside(40, 4)));
}

TEST_F(MilkyWayBandPainterTest, AnOpacityFactorScalesEachPixelsAlpha) {
  const auto alphaAt = [](int opacity, double factor) {
    QImage image = canvas();
    QPainter painter(&image);
    MilkyWayBandRequest r = request();
    r.opacity = opacity;
    r.opacityFactor = factor;
    drawMilkyWayTexture(painter, r);
    painter.end();
    return qAlpha(image.pixel(inside(40, 4)));
  };
  // Factor 3 at alpha 85 draws as alpha 255 at factor 1; 300 as 255; −5 invisibly.
  EXPECT_EQ(alphaAt(85, 3), 255);
  EXPECT_EQ(alphaAt(255, 1), 255);
  EXPECT_EQ(alphaAt(300, 1), 255);
  EXPECT_EQ(alphaAt(-5, 1), 0);
  EXPECT_NEAR(alphaAt(102, 0.5), 51, 1);
}

TEST_F(MilkyWayBandPainterTest, KeepCellDrawsOnlyCellsWithAPassingCorner) {
  QImage image = canvas();
  QPainter painter(&image);
  MilkyWayBandRequest left = request();
  left.keepCell = [](const QPointF& p) { return p.x() < 180; };
  const std::optional<QPointF> core = drawMilkyWayTexture(painter, left);
  painter.end();
  EXPECT_EQ(core, QPointF(170, 70));
  int right = 0;
  for (int y = 0; y < 180; ++y) {
    for (int x = 222; x < 360; ++x) right += qAlpha(image.pixel(x, y)) != 0;
  }
  EXPECT_EQ(right, 0);
  EXPECT_FALSE(blank(image));
}

}  // namespace
}  // namespace orvane::planning
