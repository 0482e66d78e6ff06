/*
 * Renders the comet overlay icon offscreen and compares it pixel by pixel with the shared meteor
 * and comet painter in its comet form.
 */
#include "viewfinder/overlays/ui/comet_overlay_icon.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "common/widgets/painters/meteor_comet_icon_painter.h"
#include "common/widgets/view_test_support.h"

namespace orvane::viewfinder {
namespace {

// Leaves out the window background flag, so pixels the icon does not touch stay transparent and
// can be compared and counted.
QImage drawn(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(CometOverlayIcon, TheCometGlyphFillsItsSquare) {
  CometOverlayIcon icon(24, QColor(0xFF4FC3F7));
  EXPECT_EQ(icon.size(), QSize(24, 24));
  const QImage image = drawn(icon);
  QImage expected(24, 24, QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the image is compared. Antialiasing has to be on
    // here, since the comparison is exact down to the edge pixels.
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    common::MeteorCometIconPainter{.color = QColor(0xFF4FC3F7), .isComet = true}.paint(painter, QSizeF(24, 24));
  }
  EXPECT_EQ(image, expected) << "the overlay symbol in its comet form, not the meteor one";
  // Two blank images would also be equal, so the count of non-transparent pixels shows that
  // something was drawn.
  int inked = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) inked += qAlpha(image.pixel(x, y)) > 0;
  }
  EXPECT_GT(inked, 40);
  EXPECT_TRUE(image.scaled(96, 96).save(common::testing::snapshotDir() + "/comet_overlay_icon.png"));

  CometOverlayIcon none(0, Qt::white);
  EXPECT_EQ(none.size(), QSize(0, 0));
}

}  // namespace
}  // namespace orvane::viewfinder
