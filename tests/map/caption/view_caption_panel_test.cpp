/*
 * Draws caption panels under generated images with the real Qt text layout and checks the size of
 * the result, the choice between wide and compact panel, and what comes back when drawing cannot
 * go ahead. Source images are encoded to PNG bytes, passed in with a caption, an encoder, an
 * optional thumbnail, a badge and a number of quarter turns, and the returned bytes are decoded
 * again. Expected heights come from the same layout classes and the same text measurer, so they
 * hold with whatever font is installed. The last test covers that text layout by itself.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

#include "map/caption/caption_text_layout.h"
#include "map/caption/core/caption_layouts.h"
#include "map/caption/view_caption_panel.h"

namespace orvane::map {
namespace {

// Serves two purposes: it makes the source bytes, and it is handed to drawViewCaptionPanel as the
// encoder of the finished picture.
QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A dusk sky over a dark ridge, w x h.
QImage scene(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(0x1B, 0x2A, 0x4A));
  sky.setColorAt(1, QColor(0xF2, 0x9E, 0x5C));
  painter.fillRect(image.rect(), sky);
  painter.setBrush(QColor(0x20, 0x1A, 0x18));
  painter.setPen(Qt::NoPen);
  // The ridge's corners are fractions of the size, so the same picture can be made as source and
  // as square thumbnail.
  painter.drawPolygon(QPolygonF({QPointF(0, height), QPointF(0, height * 0.7), QPointF(width * 0.35, height * 0.55),
                                 QPointF(width * 0.6, height * 0.72), QPointF(width, height * 0.6), QPointF(width, height)}));
  return image;
}

QImage badge() {
  // The alpha channel is needed here: the corners outside the rounded square stay transparent and
  // let the panel show through.
  QImage image(64, 64, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0x3F, 0xA8, 0x8E));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(image.rect(), 14, 14);
  return image;
}

ViewCaption caption() {
  ViewCaption caption;
  caption.title = "2024-05-01 · 21:30";
  caption.subtitle = "24mm";
  caption.placeLine = "46.55800  7.98500 · 2970 m";
  caption.notes = "Alt 12° · Az 210° SW";
  caption.leadItem = ViewCaptionMetric{"Aim", 0xFF9A9A9Au, "210° SW", "12°"};
  caption.items = {{"Sun", 0xFFBA7517u, "300° NW", "-12°"},
                   {"Moon", 0xFF185FA5u, "120° SE", "25°"},
                   {"Milky Way core", 0xFF1E8A1Eu, "160° S", "18°"}};
  return caption;
}

// Snapshots go beside the test binary for a person to look at; they are not compared with
// anything. The folder is created on demand, since saving into a missing one fails.
QString snapshotPath(const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/map_view_snapshots");
  QDir().mkpath(dir);
  return dir + "/" + name + ".png";
}

TEST(DrawViewCaptionPanel, AddsTheWidePanelUnderAWideImage) {
  const QImage source = scene(1200, 800);
  const QImage thumbnail = scene(300, 300);
  const QByteArray out = drawViewCaptionPanel(png(source), caption(), png, thumbnail, badge(), 0);
  const QImage result = QImage::fromData(out);
  ASSERT_FALSE(result.isNull());
  // The scale is the image's short side over 400, so 800 gives 2.
  const double s = 800 / 400.0;
  // The panel spans the image and its frame of 10 s on both sides: 1200 + 40 = 1240.
  const WideCaptionLayout layout(caption(), s, 1200 + 20 * s, &CaptionTextLayout::measure);
  EXPECT_EQ(result.width(), 1240);
  // The frame adds 20 above the image, and the panel follows directly below it. The sum can be
  // fractional and is rounded up so the last row of the panel is not cut.
  EXPECT_EQ(result.height(), static_cast<int>(std::ceil(10 * s + 800 + layout.panelHeight)));
  EXPECT_EQ(result.pixelColor(2, 2), QColor(Qt::white));  // the white frame
  EXPECT_TRUE(result.save(snapshotPath("caption_wide")));
}

TEST(DrawViewCaptionPanel, TurnsTheImageAndChoosesTheCompactPanel) {
  const QImage source = scene(1200, 800);
  // One quarter turn makes 1200 x 800 into 800 x 1200. No thumbnail is given, and the panel is
  // drawn without it.
  const QByteArray out = drawViewCaptionPanel(png(source), caption(), png, std::nullopt, badge(), 1);
  const QImage result = QImage::fromData(out);
  ASSERT_FALSE(result.isNull());
  // A quarter turn stands the image up: 800 wide, so the compact panel.
  const double s = 800 / 400.0;
  const CompactCaptionLayout layout(caption(), s, 800 + 20 * s, &CaptionTextLayout::measure);
  EXPECT_EQ(result.width(), 840);
  // The turned height of 1200 counts here, while the scale still comes from the short side of 800.
  EXPECT_EQ(result.height(), static_cast<int>(std::ceil(10 * s + 1200 + layout.panelHeight)));
  EXPECT_TRUE(result.save(snapshotPath("caption_compact")));
}

TEST(DrawViewCaptionPanel, FallsBackToWhatItWasGiven) {
  const QByteArray source = png(scene(400, 300));
  ViewCaption untitled = caption();
  untitled.title.clear();
  const QImage alone = QImage::fromData(drawViewCaptionPanel(source, untitled, png, std::nullopt, badge(), 0));
  // Without a title there is nothing to caption: the picture keeps its 400 x 300, with neither
  // frame nor panel.
  EXPECT_EQ(alone.size(), QSize(400, 300));
  // Bytes that do not decode as an image come back unchanged.
  EXPECT_EQ(drawViewCaptionPanel("not an image", caption(), png, std::nullopt, badge(), 0), QByteArray("not an image"));
  // An encoder that yields no bytes stands for a failed save; the caller then gets the source back
  // instead of an empty result.
  const auto failing = [](const QImage&) { return QByteArray(); };
  EXPECT_EQ(drawViewCaptionPanel(source, caption(), failing, std::nullopt, badge(), 0), source);
}

TEST(CaptionTextLayout, CutsTextsIntoTwoLinesWithAnEllipsis) {
  const CaptionText text{{"A long place line that cannot fit in the narrow column at all", 12, 400, 0xFF767676u}};
  const CaptionTextLayout free(text, std::nullopt);
  EXPECT_EQ(free.lineCount(), 1);
  EXPECT_GT(free.size().width, 200.0);  // the whole text on one line
  const CaptionTextLayout narrow(text, 80.0);
  EXPECT_EQ(narrow.lineCount(), 2);
  EXPECT_TRUE(narrow.shownText().endsWith(QStringLiteral("\u2026")));
  EXPECT_LE(narrow.size().width, 80.0);
  // Two lines of 1.2 times the size 12, 28.8 in all. The fixed measurer of the layout tests uses
  // the same factor.
  EXPECT_DOUBLE_EQ(narrow.size().height, 2 * 1.2 * 12);
  // A limit of 0 is a real case, as the compact layout asks for it on very narrow images. The cut
  // has to end there too, with little more than the ellipsis left.
  const CaptionTextLayout collapsed(text, 0.0);
  EXPECT_LE(collapsed.lineCount(), 2);
  EXPECT_TRUE(collapsed.shownText().endsWith(QStringLiteral("\u2026")));
  EXPECT_LE(collapsed.shownText().size(), 3);
  const CaptionTextLayout fits(CaptionText{{"Sun", 11, 600, 0xFFBA7517u}}, 200.0);
  // A text within its limit is shown whole, with no ellipsis.
  EXPECT_EQ(fits.shownText(), "Sun");
}

}  // namespace
}  // namespace orvane::map
