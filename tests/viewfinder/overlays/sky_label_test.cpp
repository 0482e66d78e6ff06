#include "viewfinder/overlays/sky_label.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "viewfinder/sky/panorama_capture.h"

namespace orvane::viewfinder {
namespace {

// How many pixels a label drawn on a clear picture covers.
int labelPixels() {
  QWidget view;
  QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    drawSkyLabel(painter, &view, QStringLiteral("Jupiter"), SkyLabelAnchor::centre, Qt::white, {100, 30});
  }
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
  }
  return drawn;
}

TEST(SkyLabelTest, NoLabelIsDrawnWhileAPanoramaCaptureIsInProgress) {
  ASSERT_FALSE(panoramaCaptureInProgress());
  EXPECT_GT(labelPixels(), 20);
  setPanoramaCaptureInProgress(true);
  EXPECT_EQ(labelPixels(), 0);
  setPanoramaCaptureInProgress(false);
  EXPECT_GT(labelPixels(), 20);
}

}  // namespace
}  // namespace orvane::viewfinder
