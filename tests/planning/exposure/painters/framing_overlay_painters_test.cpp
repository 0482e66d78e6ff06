// The framing overlays drawn into images of a fixed size.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "planning/exposure/painters/framing_guide_painter.h"
#include "planning/exposure/painters/thirds_grid_painter.h"

namespace orvane::planning {
namespace {

// Opaque colours, so the low alpha values read back below come from the opacity the painters
// apply, not from these.
const QColor kAccent(0x3F, 0xE3, 0xB4);
const QColor kBorder(Qt::white);

// Takes a painter whose paint() accepts a QPainter and a size. The canvas starts fully
// transparent, so alpha 0 at a pixel means nothing visible was drawn there, and the tests can read
// alpha instead of colour.
template <typename Painter>
QImage draw(const Painter& painter, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter canvas(&image);
  painter.paint(canvas, QSizeF(width, height));
  canvas.end();
  return image;
}

void save(const QImage& image, const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/framing_painter_snapshots");
  QDir().mkpath(dir);
  // The result of mkpath is not looked at; a folder that could not be made shows up here as a
  // failed save.
  EXPECT_TRUE(image.scaled(image.size() * 3).save(dir + "/" + name + ".png"));
}

int alphaAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

TEST(ThirdsGridPainter, GridUnderTheSubjectTint) {
  // The subject covers x 120..180 and y 30..120. In a 300 × 150 frame the thirds fall at x = 100
  // and 200 and at y = 50 and 100, so both horizontal lines cross the subject and neither vertical
  // one does.
  const ThirdsGridPainter painter{QRectF(120, 30, 60, 90), kAccent, kBorder};
  const QImage image = draw(painter, 300, 150);
  save(image, "thirds_grid");
  // The tint alone inside the subject, nothing outside it off the lines.
  const int tint = alphaAt(image, 150, 40);
  // 0.08 × 255 = 20.4, so alphas from 19 to 22 pass.
  EXPECT_NEAR(tint, 0.08 * 255, 2);
  EXPECT_EQ(alphaAt(image, 50, 20), 0);
  // The lines at a third of each side: the tint lies over them inside the box.
  EXPECT_GT(alphaAt(image, 100, 20), 0) << "vertical line at w/3";
  EXPECT_GT(alphaAt(image, 20, 50), 0) << "horizontal line at h/3";
  EXPECT_GT(alphaAt(image, 20, 100), 0) << "horizontal line at 2h/3";
  EXPECT_GT(alphaAt(image, 150, 50), tint) << "the grid shows darker inside the tinted box";
  EXPECT_EQ(alphaAt(image, 20, 75), 0) << "no line at the middle";

  ThirdsGridPainter recoloured = painter;
  recoloured.fillColor = Qt::red;
  recoloured.lineColor = Qt::blue;
  // A caller that changes nothing but the colours gets false here and has to trigger the redraw
  // some other way.
  EXPECT_FALSE(recoloured.shouldRepaint(painter)) << "colours alone do not repaint";
  ThirdsGridPainter moved = painter;
  moved.subjectRect.translate(1, 0);
  EXPECT_TRUE(moved.shouldRepaint(painter));
}

TEST(FramingGuidePainter, OutlineBracketsMarginAndFrameCorners) {
  // Subject 40..160 × 30..70 in a 200 × 100 frame.
  const FramingGuidePainter withMargin{QRectF(QPointF(40, 30), QPointF(160, 70)), 0.1, kAccent, kBorder};
  const QImage image = draw(withMargin, 200, 100);
  save(image, "framing_guide_margin");
  EXPECT_GT(alphaAt(image, 100, 30), 150) << "subject outline";
  EXPECT_GT(alphaAt(image, 40, 50), 150) << "subject outline, left side";
  // Left guide from x = 40 to 0 at y = 50: dashes 40..36, 33..29, ...
  EXPECT_GT(alphaAt(image, 37, 50), 20) << "first dash at the subject's edge";
  // A dash of 4 and a gap of 3 repeat every 7 px outwards from the subject, so column 34 falls in
  // the gap 36..33.
  EXPECT_EQ(alphaAt(image, 34, 50), 0) << "the gap after it";
  EXPECT_GT(alphaAt(image, 31, 50), 20) << "the second dash";
  EXPECT_GT(alphaAt(image, 100, 28), 20) << "top guide, first dash";
  // The top guide runs up from y = 30 with dashes 30..26, 23..19, 16..12 and 9..5.
  EXPECT_EQ(alphaAt(image, 100, 10), 0) << "top guide, a gap (12..9)";
  // The frame's corner brackets, 3 inside, arms 0.15 × 94 = 14.1 long.
  EXPECT_GT(alphaAt(image, 10, 3), 60) << "top-left frame arm";
  // This corner lies at (197, 97) and its upright arm reaches up to about y = 82.9, so row 90 is
  // on it.
  EXPECT_GT(alphaAt(image, 196, 90), 60) << "bottom-right frame arm";
  EXPECT_EQ(alphaAt(image, 100, 3), 0) << "no frame line between the brackets";

  FramingGuidePainter tight = withMargin;
  tight.margin = 0.01;
  const QImage tightImage = draw(tight, 200, 100);
  save(tightImage, "framing_guide_tight");
  // Columns 31 and 37 lie on dashes when the guides are shown, so they are the ones that would
  // catch a guide here. The limit is exclusive: a margin of exactly 0.01 draws none.
  for (int x : {5, 12, 20, 31, 37}) EXPECT_EQ(alphaAt(tightImage, x, 50), 0) << "no guide at " << x;
  tight.margin = 0.0101;
  EXPECT_GT(alphaAt(draw(tight, 200, 100), 37, 50), 20) << "0.0101 shows the guides";

  EXPECT_TRUE(tight.shouldRepaint(withMargin));
  FramingGuidePainter recoloured = withMargin;
  recoloured.accentColor = Qt::red;
  EXPECT_FALSE(recoloured.shouldRepaint(withMargin));
}

TEST(FramingGuidePainter, ASubjectTouchingTheFrameDrawsNoGuideThere) {
  // The subject spans the full width, which leaves 0 px at the left and right but 30 px above and
  // below.
  const FramingGuidePainter painter{QRectF(QPointF(0, 30), QPointF(200, 70)), 0.2, kAccent, kBorder};
  const QImage image = draw(painter, 200, 100);
  // The top guide still shows; the side guides have no length.
  EXPECT_GT(alphaAt(image, 100, 28), 20);
  EXPECT_EQ(alphaAt(image, 100, 50), 0) << "nothing inside the subject";
}

}  // namespace
}  // namespace orvane::planning
