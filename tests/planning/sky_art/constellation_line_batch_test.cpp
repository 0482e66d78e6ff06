/*
 * Pins the geometry and the painting of the glowing constellation lines. Segments go one by one
 * into a batch that keeps a path and an empty flag, and the whole batch is then stroked onto a
 * small transparent image whose pixels are read back. The geometry tests look only at the path's
 * elements, while the painting test compares alpha and colour at chosen pixels. Its last part
 * writes a picture to disk for the eye, and only the saving is checked.
 */
#include "planning/sky_art/constellation_line_batch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

// The directory is made on demand beside the test binary, because QImage::save does not create
// missing directories.
QString shotPath(const char* name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/planning_view_snapshots");
  QDir().mkpath(dir);
  return dir + "/" + name + ".png";
}

QImage canvasImage() {
  QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Starts from a fresh transparent canvas each time, so two results can be compared as whole images
// with ==.
QImage drawn(const ConstellationLineBatch& batch, double opacity, double width = 0.7) {
  QImage image = canvasImage();
  QPainter painter(&image);
  drawConstellationLines(batch, painter, opacity, width);
  painter.end();
  return image;
}

bool allTransparent(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) return false;
    }
  }
  return true;
}

TEST(ConstellationLineBatch, ShortSegmentsAreLeftOutAndEndsStopShortOfTheStars) {
  // The inset at each end is 12 % of the length, capped at 1.5: 3 gives 0.36, 10 gives 1.2, and
  // 12.5 is where the cap begins. Length 3 itself still counts as long enough.
  const struct {
    double length;
    bool added;
    double inset;
  } cases[] = {{2.9, false, 0}, {3, true, 0.36}, {10, true, 1.2}, {12.5, true, 1.5}, {20, true, 1.5}, {80, true, 1.5}};
  for (const auto& c : cases) {
    ConstellationLineBatch batch;
    const QPointF a(10, 30), b(10 + c.length, 30);
    addConstellationSegment(batch, a, b);
    EXPECT_EQ(!batch.empty, c.added) << c.length;
    if (!c.added) {
      EXPECT_EQ(batch.path.elementCount(), 0);
      continue;
    }
    // One moveTo and one lineTo. The assertion must stop the test here, since elementAt below
    // needs both elements to exist.
    ASSERT_EQ(batch.path.elementCount(), 2);
    const QPointF start = batch.path.elementAt(0), end = batch.path.elementAt(1);
    EXPECT_NEAR(std::hypot(start.x() - a.x(), start.y() - a.y()), c.inset, 1e-9) << c.length;
    EXPECT_NEAR(std::hypot(b.x() - end.x(), b.y() - end.y()), c.inset, 1e-9) << c.length;
  }
}

TEST(ConstellationLineBatch, NonFiniteEndsAreSkippedWithoutHarmingTheOthers) {
  // Both kinds are needed: an infinite length would pass a plain minimum-length comparison, while
  // NaN makes such comparisons false.
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  ConstellationLineBatch batch;
  addConstellationSegment(batch, QPointF(inf, 0), QPointF(10, 10));
  addConstellationSegment(batch, QPointF(0, 0), QPointF(10, nan));
  EXPECT_TRUE(batch.empty);
  // The good segment lies between bad ones, so the two elements at the end show that a later bad
  // one neither adds to the path nor clears it.
  addConstellationSegment(batch, QPointF(10, 10), QPointF(50, 10));
  addConstellationSegment(batch, QPointF(nan, nan), QPointF(50, 50));
  EXPECT_FALSE(batch.empty);
  EXPECT_EQ(batch.path.elementCount(), 2);
}

TEST(ConstellationLineBatch, DrawsThreeGlowPassesInTheFigureColour) {
  ConstellationLineBatch none;
  EXPECT_TRUE(allTransparent(drawn(none, 1))) << "no segment, nothing drawn";
  ConstellationLineBatch batch;
  // y = 30.5 is the middle of pixel row 30, so the stroke lies evenly about that row.
  addConstellationSegment(batch, QPointF(10, 30.5), QPointF(110, 30.5));
  EXPECT_TRUE(allTransparent(drawn(batch, 0))) << "opacity 0";
  EXPECT_TRUE(allTransparent(drawn(batch, 1, 0))) << "width 0";
  // Three pixels wide, so that the narrow pass covers the core's pixels whole.
  const QImage full = drawn(batch, 1, 3);
  EXPECT_EQ(drawn(batch, 2, 3), full) << "the opacity is clamped to 1";
  // The core of the line: the narrow pass over the two glows.
  const QColor core = full.pixelColor(60, 30);
  // Passes painted over each other multiply what they leave transparent: 1 - 0.955 x 0.925 x 0.34
  // is about 0.70.
  const double expectedAlpha = 1 - (1 - 0.045) * (1 - 0.075) * (1 - 0.66);
  EXPECT_NEAR(core.alphaF(), expectedAlpha, 0.08);
  EXPECT_NEAR(core.red(), 139, 8);
  EXPECT_NEAR(core.green(), 203, 8);
  EXPECT_NEAR(core.blue(), 185, 8);
  // Above the core only the glows reach.
  const QColor glow = full.pixelColor(60, 28);
  EXPECT_GT(glow.alpha(), 0);
  // The narrow pass covers y 29 to 32 and misses row 28. The two glows together reach at most 1 -
  // 0.955 x 0.925, about 0.12.
  EXPECT_LT(glow.alphaF(), 0.2);
  // The ends stop short of their stars: nothing at the star itself.
  EXPECT_EQ(full.pixelColor(4, 30).alpha(), 0);
  const QImage half = drawn(batch, 0.5, 3);
  // With each pass at half strength the core's alpha is 1 - 0.9775 x 0.9625 x 0.67, about 0.37,
  // roughly 0.53 of the full one; the factor 0.7 leaves room for rounding.
  EXPECT_LT(half.pixelColor(60, 30).alphaF(), core.alphaF() * 0.7);

  // A small figure on a night ground to look at.
  QImage shot(200, 120, QImage::Format_ARGB32_Premultiplied);
  shot.fill(QColor(8, 12, 28));
  ConstellationLineBatch figure;
  // (110, 70) appears twice because the stars are joined as one chain: the line comes back to it
  // before branching down to (120, 105).
  const QPointF stars[] = {{30, 90}, {70, 60}, {110, 70}, {150, 30}, {180, 50}, {110, 70}, {120, 105}};
  for (std::size_t i = 0; i + 1 < std::size(stars); ++i) addConstellationSegment(figure, stars[i], stars[i + 1]);
  QPainter painter(&shot);
  drawConstellationLines(figure, painter, 1, 0.75);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  for (const QPointF& star : stars) painter.drawEllipse(star, 1.6, 1.6);
  painter.end();
  EXPECT_TRUE(shot.save(shotPath("constellation_glow_lines")));
}

}  // namespace
}  // namespace orvane::planning
