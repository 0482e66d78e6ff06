// The caption band under exported photos: its two columns, their widths and
// cuts, the spreading of lines over the band, and the scale it follows.
#include "common/photo/photo_caption_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>

namespace orvane::common {
namespace {

const QString kEllipsis = QString::fromUtf8("…");

QImage paintBand(const PhotoCaptionPainter& band, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  band.paint(painter, QSizeF(size));
  painter.end();
  return image;
}

// The leftmost and rightmost columns holding light text pixels, or (-1, -1).
std::pair<int, int> inkColumns(const QImage& image) {
  int first = -1;
  int last = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (qGray(image.pixel(x, y)) > 128) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

TEST(PhotoCaption, EmptyOnlyWithoutLinesAndEqualLineByLine) {
  EXPECT_TRUE(isPhotoCaptionEmpty({}));
  EXPECT_FALSE(isPhotoCaptionEmpty({.rightLines = {"24mm"}}));
  EXPECT_FALSE(isPhotoCaptionEmpty({.leftLines = {"Mar 1"}}));
  EXPECT_EQ((PhotoCaption{{"a"}, {"b"}}), (PhotoCaption{{"a"}, {"b"}}));
  EXPECT_NE((PhotoCaption{{"a"}, {"b"}}), (PhotoCaption{{"b"}, {"a"}}));
  const PhotoCaptionPainter band{.caption = {{"a"}, {"b"}}, .referenceSize = 400.0};
  EXPECT_FALSE(band.shouldRepaint(PhotoCaptionPainter{.caption = {{"a"}, {"b"}}, .referenceSize = 400.0}));
  EXPECT_TRUE(band.shouldRepaint(PhotoCaptionPainter{.caption = {{"a"}, {"c"}}, .referenceSize = 400.0}));
  EXPECT_TRUE(band.shouldRepaint(PhotoCaptionPainter{.caption = {{"a"}, {"b"}}, .referenceSize = 401.0}));
  EXPECT_TRUE(band.shouldRepaint(
      PhotoCaptionPainter{.caption = {{"a"}, {"b"}}, .background = Qt::black, .referenceSize = 400.0}));
}

TEST(PhotoCaptionPainter, AnEmptyCaptionPaintsNothing) {
  const QImage image = paintBand({}, {400, 96});
  EXPECT_EQ(qAlpha(image.pixel(10, 10)), 0);
}

TEST(PhotoCaptionPainter, OnlyRightLinesFillTheBandAndStandAtTheRightMargin) {
  // u = 2: margin 28.
  const PhotoCaptionPainter band{.caption = {.rightLines = {"24mm", "Sun 262.0°"}}, .referenceSize = 800.0};
  const QImage image = paintBand(band, {800, 192});
  EXPECT_EQ(QColor(image.pixel(3, 3)), kPhotoCaptionBackground) << "the whole band is filled";
  const auto [first, last] = inkColumns(image);
  ASSERT_GE(first, 0);
  EXPECT_GT(first, 400) << "nothing at the left";
  EXPECT_LE(last, 800 - 28);
  EXPECT_GE(last, 800 - 28 - 3) << "right-aligned to w − m";
}

TEST(PhotoCaptionPainter, RightLinesAreCutWithAnEllipsisAndLeftLinesWithout) {
  const QString longText = QString(60, 'W');
  // u = 1 at w = 400: the right limit is 0.5 w − 18 = 182.
  const CaptionLine right = captionLinePainter(longText, 12, 182, kEllipsis);
  EXPECT_TRUE(right.text.endsWith(kEllipsis));
  EXPECT_LE(right.size.width(), 182);
  EXPECT_GT(right.size.width(), 182 - 24) << "as much as fits";
  const CaptionLine left = captionLinePainter(longText, 12, 182, std::nullopt);
  EXPECT_FALSE(left.text.contains(kEllipsis));
  EXPECT_TRUE(longText.startsWith(left.text));
  EXPECT_LE(left.size.width(), 182);
  const CaptionLine fits = captionLinePainter("24mm", 12, 182, kEllipsis);
  EXPECT_EQ(fits.text, "24mm") << "a short line is kept whole";
  EXPECT_EQ(fits.font.pixelSize(), 12);
  EXPECT_EQ(fits.font.weight(), QFont::DemiBold);
}

TEST(PhotoCaptionPainter, TheLeftColumnTakesTheRoomShortRightLinesLeave) {
  const QString longText = QString(200, 'W');
  // u = 1, w = 800: without right lines the left limit is w − 40u = 760, so
  // the text ends near 14 + 760.
  const QImage alone = paintBand({.caption = {.leftLines = {longText.toStdString()}}, .referenceSize = 400.0}, {800, 96});
  const auto [aloneFirst, aloneLast] = inkColumns(alone);
  EXPECT_NEAR(aloneFirst, 14, 3);
  EXPECT_LE(aloneLast, 14 + 760);
  EXPECT_GT(aloneLast, 14 + 760 - 24);
  // Long right lines hold the left column to its floor: 0.5 w − 18u = 382.
  const QImage crowded = paintBand({.caption = {.leftLines = {longText.toStdString()},
                                                .rightLines = {longText.toStdString()}},
                                    .referenceSize = 400.0},
                                   {800, 96});
  int leftEnd = -1;
  for (int x = 0; x < 400; ++x) {
    for (int y = 0; y < 96; ++y) {
      if (qGray(crowded.pixel(x, y)) > 128) leftEnd = x;
    }
  }
  EXPECT_LE(leftEnd, 14 + 382);
  EXPECT_GT(leftEnd, 14 + 382 - 24);
}

TEST(PhotoCaptionPainter, ColumnLinesSpreadFromEdgeToEdgeOrCentreAlone) {
  QImage image(400, 96, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  const CaptionLine a = captionLinePainter("Mar 1 · 19:30", 12, 300, std::nullopt);
  const CaptionLine b = captionLinePainter("Lake Bled", 12, 300, std::nullopt);
  const std::vector<QPointF> two = layoutCaptionColumn(painter, {a, b}, false, 14, 10, 96);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_DOUBLE_EQ(two[0].y(), 10);
  EXPECT_DOUBLE_EQ(two[1].y(), 96 - 10 - b.size.height());
  EXPECT_DOUBLE_EQ(two[0].x(), 14);
  const std::vector<QPointF> one = layoutCaptionColumn(painter, {a}, true, 386, 10, 96);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_DOUBLE_EQ(one[0].y(), (96 - a.size.height()) / 2);
  EXPECT_DOUBLE_EQ(one[0].x(), 386 - a.size.width()) << "right-aligned: its right edge at x";
  EXPECT_TRUE(layoutCaptionColumn(painter, {}, false, 14, 10, 96).empty());
}

TEST(PhotoCaptionPainter, WithoutAReferenceSizeTheScaleFollowsTheWidth) {
  const PhotoCaption caption{.leftLines = {"Mar 1 · 19:30"}, .rightLines = {"24mm"}};
  EXPECT_EQ(paintBand({.caption = caption}, {400, 96}), paintBand({.caption = caption, .referenceSize = 400.0}, {400, 96}));
  EXPECT_NE(paintBand({.caption = caption}, {800, 96}), paintBand({.caption = caption, .referenceSize = 400.0}, {800, 96}));
}

TEST(PhotoCaptionPainter, Snapshot) {
  const PhotoCaptionPainter band{
      .caption = {.leftLines = {"Sat, Mar 1, 2026 · 19:30", "Lake Bled, 46.3633° N 14.0938° E · 501 m"},
                  .rightLines = {"24mm", "Aim 262.0° / 4.5°", "Sun 262.0° -4.3°", "Moon 110.2° 12.0°"}},
      .referenceSize = 800.0};
  const QString folder = QCoreApplication::applicationDirPath() + "/common_view_snapshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(paintBand(band, {1200, 192}).save(folder + "/photo_caption_band.png"));
}

}  // namespace
}  // namespace orvane::common
