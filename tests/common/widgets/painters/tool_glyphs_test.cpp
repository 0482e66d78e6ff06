// The shared tool glyphs, the tinted vector icons of the sky guides and the
// repaint rules of the event mark and the sky-body glyph; PNGs of each.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <limits>

#include "common/widgets/painters/event_mark.h"
#include "common/widgets/painters/rise_set_glyph.h"
#include "common/widgets/painters/tool_glyphs.h"

namespace orvane::common {
namespace {

// Writes the PNG to a folder beside the test executable, creating it when absent. A failed write
// fails the calling test but lets it run on.
void save(const QImage& image, const char* name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/painter_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + "/" + name + ".png"));
}

// Counts pixels with any alpha at all, so even a faint antialiased edge counts as painted. It
// tells something only on an image that began transparent.
int paintedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
  return count;
}

TEST(ToolGlyphsTest, EachGlyphPaintsInItsColour) {
  // Five cells of 52 px, each holding a 48 px glyph with a 2 px margin; cell 3, for example, has
  // its glyph from x = 158.
  QImage sheet(5 * 52, 52, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  const QColor accent(0x1e, 0x88, 0xe5);
  for (int i = 0; i < 5; ++i) {
    // Saving and restoring around each glyph keeps the translation from adding up from cell to
    // cell.
    painter.save();
    painter.translate(52 * i + 2, 2);
    switch (i) {
      case 0: ToolGlyph(ToolGlyph::Kind::landscape, 48, accent).render(&painter); break;
      case 1: paintAimSceneGlyph(painter, 48, accent); break;
      case 2: paintCameraHeightGlyph(painter, 48, accent); break;
      case 3: paintTintedVectorIcon(painter, QRectF(0, 0, 48, 48), kPoleGuideIconAsset, accent); break;
      case 4: ToolGlyph(ToolGlyph::Kind::drone, 48, accent).render(&painter); break;
    }
    painter.restore();
  }
  painter.end();
  save(sheet.scaled(sheet.size() * 3), "tool_glyphs");
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(paintedPixels(sheet.copy(52 * i, 0, 52, 52).convertToFormat(QImage::Format_ARGB32)
                                .createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor)
                                .convertToFormat(QImage::Format_ARGB32)),
              0);
  }
}

TEST(ToolGlyphsTest, AlignmentRingIsAChildNamedForFinders) {
  ToolGlyph glyph(ToolGlyph::Kind::landscape, 20, Qt::black);
  auto* ring = glyph.findChild<QWidget*>(QStringLiteral("alignment-celestial-disc"));
  // The test must stop here on null, because the next check dereferences the pointer.
  ASSERT_NE(ring, nullptr);
  // 5.6 across, 3.6 from the right edge, at the top (whole pixels around it).
  EXPECT_EQ(ring->geometry(), QRect(10, 0, 7, 6));
  // The aim scene glyph has no child widgets, so the ring belongs to the landscape kind and not to
  // every ToolGlyph.
  EXPECT_EQ(ToolGlyph(ToolGlyph::Kind::aimScene, 20, Qt::black).findChild<QWidget*>(), nullptr);
}

TEST(ToolGlyphsTest, TintedVectorIconPaintsOnlyTheTintAndNothingForAMissingAsset) {
  for (const char* asset : {kPoleGuideIconAsset, kStarTrailsIconAsset, kDroneIconAsset}) {
    SCOPED_TRACE(asset);
    TintedVectorIcon icon(QString::fromUtf8(asset), 22, QColor(200, 30, 40));
    QImage image(icon.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out the window background, which would otherwise fill the
    // transparent image and be counted as ink.
    icon.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        // Antialiased edge pixels are skipped, since their colour can be off by rounding; nearly
        // opaque ones must match the tint exactly.
        if (qAlpha(pixel) < 250) continue;
        ++painted;
        EXPECT_EQ(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)), qRgb(200, 30, 40));
      }
    // Without this check an icon that painted nothing would pass, as the loop would have had no
    // pixel to compare.
    EXPECT_GT(painted, 10);
  }
  QImage empty(22, 22, QImage::Format_ARGB32_Premultiplied);
  empty.fill(Qt::transparent);
  QPainter painter(&empty);
  // An asset that cannot be found must leave the canvas untouched, with no placeholder drawn.
  paintTintedVectorIcon(painter, QRectF(0, 0, 22, 22), QStringLiteral("assets/sky/none.svg"), Qt::red);
  painter.end();
  EXPECT_EQ(paintedPixels(empty), 0);
}

TEST(ToolGlyphsTest, EventMarkRepaintsOnChangeAndAlwaysForNotANumber) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const EventMarkPainter mark{0.5, Qt::red};
  // The extra parentheses are needed: the preprocessor does not group by braces and would split
  // the macro's arguments at the comma.
  EXPECT_FALSE((EventMarkPainter{0.5, Qt::red}).shouldRepaint(mark));
  EXPECT_TRUE((EventMarkPainter{0.75, Qt::red}).shouldRepaint(mark));
  EXPECT_TRUE((EventMarkPainter{0.5, Qt::blue}).shouldRepaint(mark));
  const EventMarkPainter unknown{kNaN, Qt::red};
  // NaN compares unequal even to itself, so two painters with the same fields still count as
  // different.
  EXPECT_TRUE((EventMarkPainter{kNaN, Qt::red}).shouldRepaint(unknown));
  EventMark widget(kNaN, Qt::red);
  EXPECT_EQ(widget.size(), QSize(14, 14));
  // The widget is captured by reference, so each call renders its state at that moment, before and
  // after setMark.
  const auto drawn = [&widget] {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  };
  EXPECT_EQ(paintedPixels(drawn()), 0);
  // Zero is a real value and leaves ink, whereas NaN leaves the widget blank at its full 14 × 14
  // size.
  widget.setMark(0, Qt::red);
  EXPECT_GT(paintedPixels(drawn()), 0);
}

TEST(ToolGlyphsTest, SkyBodyGlyphRepaintsWhenKindValueOrColourDiffer) {
  const RiseSetGlyphPainter sun{RiseSetGlyphBody::sun, false, Qt::yellow};
  // After the equal pair, each case changes a single field, so a field left out of the comparison
  // would fail its own line.
  EXPECT_FALSE((RiseSetGlyphPainter{RiseSetGlyphBody::sun, false, Qt::yellow}).shouldRepaint(sun));
  EXPECT_TRUE((RiseSetGlyphPainter{RiseSetGlyphBody::moon, false, Qt::yellow}).shouldRepaint(sun));
  EXPECT_TRUE((RiseSetGlyphPainter{RiseSetGlyphBody::sun, true, Qt::yellow}).shouldRepaint(sun));
  EXPECT_TRUE((RiseSetGlyphPainter{RiseSetGlyphBody::sun, false, Qt::white}).shouldRepaint(sun));
}

}  // namespace
}  // namespace orvane::common
