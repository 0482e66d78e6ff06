/*
 * Paints the meteor pictogram into transparent images and probes it at points of its 30-unit
 * design grid, in both variants: meteors by level, and the radiant with its glow. Whole images are
 * compared where two settings must give the same picture, as with clamped levels or a wide cell.
 * The last tests write a sheet for viewing and check which field changes call for a repaint.
 */
#include "common/widgets/painters/meteor_pictogram_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

constexpr int kSide = 120;
const QColor kGold(255, 211, 110);

// Taking the painter type itself, not a template parameter, is what allows the tests to pass plain
// brace lists such as {kGold, false, 1}.
QImage paintCell(const MeteorPictogramPainter& cell, int width = kSide, int height = kSide) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  cell.paint(painter, QSizeF(width, height));
  return image;
}

// The canvas point of a design point in a square cell of kSide.
QPoint designPoint(double x, double y) {
  // The design's y axis points up, so y is flipped: (14.5, 26) lands on pixel (58, 16).
  return QPoint(static_cast<int>(std::lround(x / 30 * kSide)), static_cast<int>(std::lround((1 - y / 30) * kSide)));
}

// Asks for nearly full opacity, so a probe on a soft edge reads as not painted.
bool painted(const QImage& image, double x, double y) { return qAlpha(image.pixel(designPoint(x, y))) > 200; }

TEST(MeteorPictogram, LevelsAddTheSecondMeteorAndTheStreaks) {
  const QImage one = paintCell({kGold, false, 1});
  const QImage two = paintCell({kGold, false, 2});
  const QImage three = paintCell({kGold, false, 3});
  struct Probe {
    const char* what;
    double x, y;
    bool inOne, inTwo, inThree;
  };
  // The sparkle and the first and third heads belong to each level. Level 2 adds the second head
  // and level 3 the right streak, so those two rows are the ones that tell the levels apart.
  const Probe probes[] = {
      {"first head", 4.4, 4.8, true, true, true},
      {"third head", 14.7, 3.8, true, true, true},
      {"second head", 4.8, 12.2, false, true, true},
      // The left streak runs along the second meteor; the right one stands alone.
      {"right streak", 25.0, 14.2, false, false, true},
      {"sparkle", 24.5, 24.5, true, true, true},
      {"empty corner", 2, 28, false, false, false},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(painted(one, p.x, p.y), p.inOne) << p.what;
    EXPECT_EQ(painted(two, p.x, p.y), p.inTwo) << p.what;
    EXPECT_EQ(painted(three, p.x, p.y), p.inThree) << p.what;
  }
  // Every shape is filled in the given colour.
  EXPECT_EQ(QColor(one.pixel(designPoint(4.4, 4.8))), kGold);

  // Levels outside 1..3 are clamped.
  EXPECT_EQ(paintCell({kGold, false, 0}), one);
  EXPECT_EQ(paintCell({kGold, false, -4}), one);
  EXPECT_EQ(paintCell({kGold, false, 9}), three);
}

TEST(MeteorPictogram, RadiantFansOutOverItsGlow) {
  const QImage radiant = paintCell({kGold, true, 1});
  // The three heads must show the pure gold, with none of the darker glow colour mixed in.
  for (const QPointF head : {QPointF(14.5, 26), QPointF(25.5, 16.1), QPointF(26.3, 25.8)}) {
    EXPECT_EQ(QColor(radiant.pixel(designPoint(head.x(), head.y()))), kGold) << head.x() << "," << head.y();
  }
  // The glow around the radiant: the gold blended 28 % towards (179, 107, 0).
  EXPECT_EQ(QColor(radiant.pixel(designPoint(10, 15.5))), QColor(234, 182, 79));
  // Only 4.5 units (18 px) below the glow probe the colour is the unblended gold again, which pins
  // down where the glow ends.
  EXPECT_EQ(QColor(radiant.pixel(designPoint(10, 11))), kGold);
  EXPECT_FALSE(painted(radiant, 28, 3));
}

TEST(MeteorPictogram, CentredInTheCellAtItsSmallerSide) {
  // A wide cell draws the same picture as the square of its height, centred.
  const QImage wide = paintCell({kGold, false, 3}, 2 * kSide, kSide);
  // The square picture is the reference: the wide cell is 240 px across, so its middle 120 px,
  // from x = 60 on, must match it exactly.
  const QImage square = paintCell({kGold, false, 3});
  EXPECT_EQ(wide.copy(kSide / 2, 0, kSide, kSide), square);
  EXPECT_EQ(qAlpha(wide.pixel(kSide / 4, kSide / 2)), 0);

  // No size, nothing drawn.
  const QImage empty = paintCell({kGold, true, 1}, 0, 0);
  EXPECT_TRUE(empty.isNull() || empty.allGray());
}

TEST(MeteorPictogram, Snapshot) {
  // Five columns and two rows of 72 px, with an opaque background so that the glyphs are seen on a
  // dark ground.
  QImage sheet(5 * 72, 2 * 72, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(16, 22, 34));
  QPainter painter(&sheet);
  int column = 0;
  for (const MeteorPictogramPainter cell :
       {MeteorPictogramPainter{kGold, false, 1}, MeteorPictogramPainter{kGold, false, 2},
        MeteorPictogramPainter{kGold, false, 3}, MeteorPictogramPainter{kGold, true, 1},
        MeteorPictogramPainter{QColor(120, 200, 255), true, 1}}) {
    // Saving and restoring gives each column a fresh origin. Within a column the offsets add up,
    // placing the 36 px copy 18 px in from the left and 18 px into the lower row.
    painter.save();
    painter.translate(column * 72, 0);
    cell.paint(painter, QSizeF(72, 72));
    painter.translate(18, 90);
    cell.paint(painter, QSizeF(36, 36));
    painter.restore();
    ++column;
  }
  painter.end();
  const QString path = testing::snapshotDir() + "/meteor_pictograms.png";
  // Nothing is compared here; a failure means that the file could not be saved.
  EXPECT_TRUE(sheet.save(path)) << path.toStdString();
}

TEST(MeteorGlyphRepaint, OnlyAnEqualColourAndVariantSkipsTheRepaint) {
  const MeteorPictogramPainter glyph{.color = QColor(200, 180, 40), .radiant = false, .level = 3};
  MeteorPictogramPainter same = glyph;
  EXPECT_FALSE(meteorGlyphNeedsRepaint(same, glyph));
  MeteorPictogramPainter recoloured = glyph;
  // One step of blue, 40 to 41, is enough to ask for a repaint.
  recoloured.color = QColor(200, 180, 41);
  EXPECT_TRUE(meteorGlyphNeedsRepaint(recoloured, glyph));
  MeteorPictogramPainter level = glyph;
  level.level = 2;
  EXPECT_TRUE(meteorGlyphNeedsRepaint(level, glyph));
  MeteorPictogramPainter radiant = glyph;
  radiant.radiant = true;
  EXPECT_TRUE(meteorGlyphNeedsRepaint(radiant, glyph));
}

}  // namespace
}  // namespace orvane::common
