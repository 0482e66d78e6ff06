#include "viewfinder/painter/degree_tape_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "common/widgets/view_test_support.h"

namespace orvane::viewfinder {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 44;
const QColor kBackground(10, 14, 28);

QImage paintTape(const DegreeTapeScale& scale) {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(kBackground);
  QPainter painter(&image);
  DegreeTapePainter(scale).paint(painter, QSizeF(kWidth, kHeight), platform::ui::ThemeColors{});
  painter.end();
  return image;
}

bool drawnAt(const QImage& image, int x, int y) { return image.pixelColor(x, y) != kBackground; }

TEST(DegreeTapePainter, TicksStandOnTheBaseAndLabelsReplaceThem) {
  // Centre 100° at x 160, 4 px per degree: 110° (major tick, x 200), 105°
  // (minor tick, x 180), 120° (label, x 240).
  const QImage image = paintTape({.centre = 100, .first = 0, .last = 360, .pixelsPerDegree = 4, .majorStep = 10,
                                  .labelStep = 30});
  const int base = kHeight - 5;
  EXPECT_TRUE(drawnAt(image, 200, base - 15));   // inside the 20 px major tick
  EXPECT_FALSE(drawnAt(image, 200, base - 23));  // above it
  EXPECT_TRUE(drawnAt(image, 180, base - 5));    // inside the 9 px minor tick
  EXPECT_FALSE(drawnAt(image, 180, base - 13));
  EXPECT_FALSE(drawnAt(image, 180, base + 3));   // nothing below the base
  // A label's glyphs lie above the base, around its x.
  bool label = false;
  for (int x = 228; x <= 252; ++x) {
    for (int y = base - 14; y < base; ++y) label = label || drawnAt(image, x, y);
  }
  EXPECT_TRUE(label);
  EXPECT_EQ(paintTape({.centre = 100, .first = 300, .last = 360, .pixelsPerDegree = 4, .majorStep = 10,
                       .labelStep = 30}),
            paintTape({.centre = 100, .first = 400, .last = 420, .pixelsPerDegree = 4, .majorStep = 10,
                       .labelStep = 30}));  // both wholly off the canvas: nothing drawn
}

TEST(DegreeTapePainter, Snapshot) {
  const QImage image = paintTape({.centre = 137, .first = 0, .last = 360, .pixelsPerDegree = 6, .majorStep = 10,
                                  .labelStep = 30});
  const QString path = common::testing::snapshotDir() + "/viewfinder_degree_tape.png";
  EXPECT_TRUE(image.save(path)) << path.toStdString();
}

}  // namespace
}  // namespace orvane::viewfinder
