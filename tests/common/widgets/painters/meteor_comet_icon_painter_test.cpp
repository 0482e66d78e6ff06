// The sky object glyphs drawn in code: the meteor radiant by level, the comet,
// the ringed body and the galaxy, probed at the points of their design grids.
#include "common/widgets/painters/meteor_comet_icon_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "common/widgets/painters/deep_sky_icon_painter.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

// 120 px give 4 px per unit on the 30-unit grid and 3.75 px on the 32-unit one.
constexpr int kSide = 120;
const QColor kGold(255, 211, 110);
const QColor kTeal(0x66, 0xE0, 0xC8);

// A template, so that both painter types share it: a glyph needs just a paint() that takes a
// painter and a size.
template <typename Glyph>
QImage paintCell(const Glyph& cell, int width = kSide, int height = kSide) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  cell.paint(painter, QSizeF(width, height));
  return image;
}

// The canvas point of a grid point in a square cell of kSide, for a grid of `units`.
QPoint gridPoint(double x, double y, double units) {
  // Grid y points up and image y points down, hence 1 - y / units. On the 30-unit grid (4.44,
  // 4.83) becomes pixel (18, 101). A coordinate of x = units or y = 0 would give 120, one past the
  // last pixel.
  return QPoint(static_cast<int>(std::lround(x / units * kSide)),
                static_cast<int>(std::lround((1 - y / units) * kSide)));
}

// The high threshold leaves out antialiased edges, so a probe has to sit well inside a shape to
// count as painted.
bool painted(const QImage& image, QPoint at) { return qAlpha(image.pixel(at)) > 200; }

// Counts pixels that are more than half opaque, which approximates the painted area: edge pixels
// just over and just under the limit roughly cancel out.
int paintedCount(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 128;
  }
  return count;
}

TEST(MeteorRadiantIcon, LevelsAddTheSecondMeteorAndTheStreaks) {
  const QImage one = paintCell(MeteorCometIconPainter{kGold, false, 1});
  const QImage two = paintCell(MeteorCometIconPainter{kGold, false, 2});
  const QImage three = paintCell(MeteorCometIconPainter{kGold, false, 3});
  struct Probe {
    const char* what;
    double x, y;
    bool inOne, inTwo, inThree;
  };
  // Each level keeps what the lower one drew. The second head tells level 2 from level 1, the
  // right streak tells level 3 from level 2, and the remaining rows must agree at all three
  // levels.
  const Probe probes[] = {
      {"first head", 4.44, 4.83, true, true, true},
      {"third head", 14.73, 3.84, true, true, true},
      {"second head", 4.87, 12.17, false, true, true},
      // The left streak runs along the second meteor; the right one stands alone.
      {"right streak", 25.0, 14.2, false, false, true},
      {"radiant centre", 21.7, 21.2, true, true, true},
      {"radiant's right point", 25.6, 21.2, true, true, true},
      {"between the radiant's points", 24.5, 24.5, false, false, false},
      {"empty corner", 2, 28, false, false, false},
  };
  for (const Probe& p : probes) {
    const QPoint at = gridPoint(p.x, p.y, 30);
    EXPECT_EQ(painted(one, at), p.inOne) << p.what;
    EXPECT_EQ(painted(two, at), p.inTwo) << p.what;
    EXPECT_EQ(painted(three, at), p.inThree) << p.what;
  }
  // Every shape is filled in the given colour.
  EXPECT_EQ(QColor(one.pixel(gridPoint(4.44, 4.83, 30))), kGold);

  // Levels outside 1..3 are clamped.
  EXPECT_EQ(paintCell(MeteorCometIconPainter{kGold, false, 0}), one);
  EXPECT_EQ(paintCell(MeteorCometIconPainter{kGold, false, -4}), one);
  EXPECT_EQ(paintCell(MeteorCometIconPainter{kGold, false, 5}), three);
}

TEST(CometIcon, HeadWithItsHighlightAndThreeTailsWithEndDots) {
  // The comet is laid out on a grid of 32 units, not 30. The highlight colour expected below is
  // the blend worked out by channel: 255 - 0.28 × 76 = 234, 211 - 0.28 × 104 = 182 and 110 - 0.28
  // × 110 = 79, rounded.
  const QImage comet = paintCell(MeteorCometIconPainter{kGold, true, 1});
  EXPECT_EQ(QColor(comet.pixel(gridPoint(8.07, 8.57, 32))), kGold) << "the head";
  // The highlight: the gold blended 28 % towards #B36B00, inside the head's lower left.
  EXPECT_EQ(QColor(comet.pixel(gridPoint(6.46, 7.22, 32))), QColor(234, 182, 79));
  // Exact equality with the gold needs a fully covered pixel, so these points must stay inside the
  // dots if the artwork is moved.
  for (const QPointF dot : {QPointF(26.32, 25.81), QPointF(25.44, 16.08), QPointF(14.56, 25.84)}) {
    EXPECT_EQ(QColor(comet.pixel(gridPoint(dot.x(), dot.y(), 32))), kGold) << dot.x() << "," << dot.y();
  }
  EXPECT_TRUE(painted(comet, gridPoint(22.8, 22.3, 32))) << "along the first tail";
  EXPECT_FALSE(painted(comet, gridPoint(28, 3, 32)));
  EXPECT_FALSE(painted(comet, gridPoint(3, 28, 32)));
}

TEST(MeteorCometIcon, CentredInTheCellAtItsSmallerSide) {
  // A wide cell draws the same picture as the square of its height, centred.
  for (const bool comet : {false, true}) {
    const QImage wide = paintCell(MeteorCometIconPainter{kGold, comet, 3}, 2 * kSide, kSide);
    const QImage square = paintCell(MeteorCometIconPainter{kGold, comet, 3});
    // In the 240 × 120 cell the centred square begins at x = 60, so this cuts out exactly the part
    // that should equal the square picture.
    EXPECT_EQ(wide.copy(kSide / 2, 0, kSide, kSide), square) << comet;
    // Pixel (30, 60) is in the middle of the empty margin on the left.
    EXPECT_EQ(qAlpha(wide.pixel(kSide / 4, kSide / 2)), 0);
  }
  // No size, nothing drawn.
  const QImage empty = paintCell(MeteorCometIconPainter{kGold, true, 1}, 0, 0);
  // A QImage of 0 × 0 pixels is null and a painter cannot start on it, so the call above mainly
  // shows that paint() returns normally for a zero size.
  EXPECT_TRUE(empty.isNull() || empty.allGray());
}

TEST(DeepSkyIcon, TheFlagChoosesRingedBodyOrGalaxy) {
  const QImage ringed = paintCell(DeepSkyIconPainter{kTeal, false});
  const QImage galaxy = paintCell(DeepSkyIconPainter{kTeal, true});
  const QPoint centre(kSide / 2, kSide / 2);
  // Offsets are fractions of the cell's side, and y grows downwards here, unlike in gridPoint:
  // (0.3, -0.14) is 36 px right of and 17 px above the centre.
  const auto offset = [&](double dx, double dy) {
    return centre + QPoint(static_cast<int>(std::lround(dx * kSide)), static_cast<int>(std::lround(dy * kSide)));
  };
  struct Probe {
    const char* what;
    QPoint at;
    bool inRinged, inGalaxy;
  };
  // The centre is filled in both glyphs and cannot tell them apart. The three rows after it can,
  // as each is painted in just one of the two.
  const Probe probes[] = {
      {"centre: the disc, the sparkle", centre, true, true},
      {"inside the disc, beyond the sparkle", offset(0.18, 0), true, false},
      {"the upper-right star dot", offset(0.3, -0.14), false, true},
      {"the lower-left star dot", offset(-0.3, 0.12), false, true},
      {"a corner", QPoint(2, 2), false, false},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(painted(ringed, p.at), p.inRinged) << p.what;
    EXPECT_EQ(painted(galaxy, p.at), p.inGalaxy) << p.what;
  }
  EXPECT_EQ(QColor(ringed.pixel(centre)), kTeal);
  EXPECT_EQ(QColor(galaxy.pixel(centre)), kTeal);
}

TEST(DeepSkyIcon, StrokesScaleWithTheSize) {
  for (const bool isGalaxy : {false, true}) {
    // The counts are stored as double so that the ratio below is not cut to a whole number.
    const double small = paintedCount(paintCell(DeepSkyIconPainter{kTeal, isGalaxy}, 60, 60));
    const double large = paintedCount(paintCell(DeepSkyIconPainter{kTeal, isGalaxy}, 240, 240));
    // Four times the side means 16 times the area. Strokes of a fixed pixel width would grow only
    // with their length, about 4 times, and pull the ratio well below 16. The tolerance of 2
    // absorbs edge pixels.
    EXPECT_NEAR(large / small, 16, 2) << "every stroke grows with the glyph: " << isGalaxy;
  }
}

TEST(DeepSkyIcon, RepaintsWhenTheColourOrTheFlagDiffers) {
  const DeepSkyIconPainter glyph{kTeal, true};
  EXPECT_FALSE(glyph.shouldRepaint(DeepSkyIconPainter{kTeal, true}));
  // The blue channel differs by a single step, C9 against C8, so the comparison has to be exact.
  EXPECT_TRUE(glyph.shouldRepaint(DeepSkyIconPainter{QColor(0x66, 0xE0, 0xC9), true}));
  EXPECT_TRUE(glyph.shouldRepaint(DeepSkyIconPainter{kTeal, false}));
}

TEST(SkyObjectGlyphs, Snapshot) {
  QImage sheet(7 * 72, 2 * 72, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(16, 22, 34));
  QPainter painter(&sheet);
  // Draws a glyph at 72 px in the upper row and at 36 px in the lower one. The second translate
  // adds to the first: 18 centres 36 px in a 72 px column, and 90 is the row height of 72 plus 18.
  // Without the save and restore the offsets would pile up from cell to cell.
  const auto cell = [&](int column, const auto& glyph) {
    painter.save();
    painter.translate(column * 72, 0);
    glyph.paint(painter, QSizeF(72, 72));
    painter.translate(18, 90);
    glyph.paint(painter, QSizeF(36, 36));
    painter.restore();
  };
  cell(0, MeteorCometIconPainter{kGold, false, 1});
  cell(1, MeteorCometIconPainter{kGold, false, 2});
  cell(2, MeteorCometIconPainter{QColor(0xFD, 0xD8, 0x35), false, 3});
  cell(3, MeteorCometIconPainter{kGold, true, 1});
  cell(4, MeteorCometIconPainter{QColor(120, 200, 255), true, 1});
  cell(5, DeepSkyIconPainter{kTeal, false});
  cell(6, DeepSkyIconPainter{kTeal, true});
  // The painter has to let go of the sheet before it is written to disk.
  painter.end();
  const QString path = testing::snapshotDir() + "/sky_object_glyphs.png";
  // The sheet is for looking at: it is compared with nothing, and the test fails only if the file
  // cannot be written.
  EXPECT_TRUE(sheet.save(path)) << path.toStdString();
}

TEST(MeteorGlyphRepaint, OnlyAnEqualColourAndVariantSkipsTheRepaint) {
  const MeteorCometIconPainter glyph{.color = QColor(200, 180, 40), .isComet = false, .level = 3};
  // Starting from a copy, each variant below changes one field, so a field left out of the
  // comparison shows up as its own failure.
  MeteorCometIconPainter same = glyph;
  EXPECT_FALSE(meteorGlyphNeedsRepaint(same, glyph));
  MeteorCometIconPainter recoloured = glyph;
  recoloured.color = QColor(200, 180, 41);
  EXPECT_TRUE(meteorGlyphNeedsRepaint(recoloured, glyph));
  MeteorCometIconPainter level = glyph;
  level.level = 2;
  EXPECT_TRUE(meteorGlyphNeedsRepaint(level, glyph));
  MeteorCometIconPainter comet = glyph;
  comet.isComet = true;
  EXPECT_TRUE(meteorGlyphNeedsRepaint(comet, glyph));
}

}  // namespace
}  // namespace orvane::common
