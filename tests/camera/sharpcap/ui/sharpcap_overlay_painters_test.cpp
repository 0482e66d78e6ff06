/*
 * Paints the tuning overlay and the disc marker onto transparent images and reads single pixels
 * back. Test statuses with a known slope go through the overlay's painter, so the shade of a tile
 * and the length of the arrow can be worked out by hand and looked up at fixed points. Both
 * painters scale from the camera frame to the canvas, with the size in the status or location
 * going before the page's. Two overlays are also saved over a drawn disc, for a look.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "camera/sharpcap/ui/disc_marker_painter.h"
#include "camera/sharpcap/ui/tuning_overlay_painter.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::camera {
namespace {

// A 6 × 6 grid of 100 px tiles over a 600 × 600 frame, the disc of radius 200
// in its middle, off band along v = gx·x + gy·y.
std::shared_ptr<TuneStatus> slopedStatus(double gx, double gy) {
  auto status = std::make_shared<TuneStatus>(TuneStatus{.ready = true, .tilesX = 6, .tilesY = 6, .tileSize = 100,
                                                        .discCenterX = 300, .discCenterY = 300, .discRadius = 200,
                                                        .width = 600, .height = 600});
  for (int j = 0; j < 6; ++j) {
    for (int i = 0; i < 6; ++i) {
      // Tile centres, in disc radii from the disc's centre, are −1.25, −0.75, −0.25, 0.25, 0.75
      // and 1.25 in both directions.
      const double x = ((i + 0.5) * 100 - 300) / 200;
      const double y = ((j + 0.5) * 100 - 300) / 200;
      status->texture.push_back(1.0);
      // With the texture at 1.0 throughout, brightness alone carries the slope, at 0.1 for each
      // unit. For gx = 3 and column 5 that is 1 + 0.1 × 3.75 = 1.375.
      status->brightness.push_back(1 + 0.1 * (gx * x + gy * y));
    }
  }
  return status;
}

template <typename Painter>
QImage painted(const Painter& painter, QSize size = {600, 600}) {
  QImage image(size, QImage::Format_ARGB32);
  // Starting from full transparency, an alpha above 0 means that the painter drew there.
  image.fill(Qt::transparent);
  QPainter canvas(&image);
  painter.paint(canvas, QSizeF(size));
  return image;
}

// Looks at every third pixel each way, so true means that none of those points was painted.
bool blank(const QImage& image) {
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) {
      if (image.pixelColor(x, y).alpha() != 0) return false;
    }
  }
  return true;
}

// Meant for the arrow: the outline at alpha 138 and the tile shade at 128 both stay below the
// limit of 200.
bool white(const QColor& c) { return c.alpha() > 200 && c.red() > 220 && c.green() > 220 && c.blue() > 220; }

// For a look: the overlay over a dark frame with a solar disc of radius 200 in its middle.
void save(const QImage& overlay, const char* name) {
  QImage frame(overlay.size(), QImage::Format_ARGB32);
  frame.fill(QColor(20, 20, 24));
  QPainter canvas(&frame);
  canvas.setRenderHint(QPainter::Antialiasing);
  canvas.setPen(Qt::NoPen);
  canvas.setBrush(QColor(170, 60, 30));
  canvas.drawEllipse(QPointF(300, 300), 200, 200);
  canvas.drawImage(0, 0, overlay);
  // The painter is ended before the image is saved, so the file holds all that was drawn.
  canvas.end();
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/camera_view_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(frame.save(dir + "/" + name + ".png"));
}

TEST(TuningOverlayPainter, NothingWithoutAReadyStatusOrAFrameSize) {
  auto status = slopedStatus(1, 0);
  status->ready = false;
  EXPECT_TRUE(blank(painted(TuningOverlayPainter{status, 600, 600})));
  auto unsized = slopedStatus(1, 0);
  unsized->width = 0;
  // Neither the status nor the page gives a width here, so there is no scale to draw with.
  EXPECT_TRUE(blank(painted(TuningOverlayPainter{unsized, 0, 600})));
  EXPECT_TRUE(blank(painted(TuningOverlayPainter{nullptr, 600, 600})));
  // A status without a width takes the page's: a 1200-wide frame halves the scale.
  const QImage half = painted(TuningOverlayPainter{unsized, 1200, 600});
  // At scale 0.5 the disc's centre moves from x = 300 to 150 and its radius from 200 to 100, which
  // puts the right edge of the outline at x = 250.
  EXPECT_GT(half.pixelColor(150 + 100, 300).alpha(), 60) << "the outline at 150 + 100 px";
}

TEST(TuningOverlayPainter, ShadesTheOffBandTilesAndPointsTheArrowAlongTheSlope) {
  const QImage image = painted(TuningOverlayPainter{slopedStatus(3, 0), 0, 0});
  save(image, "tuning_overlay");
  // Tile (5, 2): x = 1.25 → 3.75, clamped to 1: deep orange at 0.5.
  const QColor shaded = image.pixelColor(560, 240);
  EXPECT_NEAR(shaded.alpha(), 128, 2);
  EXPECT_NEAR(shaded.red(), 0xFF, 2);
  EXPECT_NEAR(shaded.green(), 0x57, 2);
  // Tile (0, 2): negative, not shaded.
  EXPECT_EQ(image.pixelColor(40, 240).alpha(), 0);
  // A slope of 3: the arrow reaches 0.8 of the radius (160 px) to the right, not beyond.
  EXPECT_TRUE(white(image.pixelColor(300 + 150, 300)));
  // The slope is limited to 1 for the length. Unlimited, 3 × 0.8 × 200 = 480 px would run off the
  // image.
  EXPECT_FALSE(white(image.pixelColor(300 + 170, 300)));
  EXPECT_FALSE(white(image.pixelColor(300 - 20, 300))) << "nothing on the on-band side";
  // The disc's outline: white at 138/255 on the circle of radius 200.
  EXPECT_NEAR(image.pixelColor(300, 100).alpha(), 138, 40);
}

TEST(TuningOverlayPainter, TheArrowStartsAtASlopeOf0_15) {
  const QImage shallow = painted(TuningOverlayPainter{slopedStatus(0.149, 0), 0, 0});
  // An arrow for 0.149 would be almost 24 px long and so would cross these points. The scan starts
  // 5 px from the centre.
  for (int x = 305; x < 330; ++x) EXPECT_FALSE(white(shallow.pixelColor(x, 300))) << x;
  // 0.15: 0.15 × 0.8 × 200 = 24 px long.
  const QImage steep = painted(TuningOverlayPainter{slopedStatus(0.15, 0), 0, 0});
  EXPECT_TRUE(white(steep.pixelColor(300 + 10, 300)));
  // The tip is expected at x = 324, so 322 is still on the arrow and 328 is past it.
  EXPECT_TRUE(white(steep.pixelColor(300 + 22, 300)));
  EXPECT_FALSE(white(steep.pixelColor(300 + 28, 300)));
}

TEST(TuningOverlayPainter, AFitWithFewerValuesThanTilesShadesOnlyTheTilesWithOne) {
  auto status = slopedStatus(0, 3);  // off band towards the bottom rows
  // Tiles are stored row by row, six to a row, so 30 values fill rows 0 to 4 while the status
  // still speaks of six rows. Row 5 would be the most off band of all, at 3 × 1.25 = 3.75, so only
  // its missing values can keep it clear.
  status->texture.resize(30);
  status->brightness.resize(30);
  const QImage image = painted(TuningOverlayPainter{status, 0, 0});
  EXPECT_GT(image.pixelColor(40, 440).alpha(), 100) << "row 4 has values";
  EXPECT_EQ(image.pixelColor(40, 560).alpha(), 0) << "row 5 has none";
}

TEST(DiscMarkerPainter, RingsTheDiscAtLeastTenPixelsOut) {
  const QColor bad = common::toQColor(common::currentPalette().statusBad);
  // The location brings its own frame size, so the zeros given to the painter below don't matter.
  // A ring drawn at the radius of 2 itself would hardly be seen.
  const auto small = std::make_shared<DiscLocation>(DiscLocation{.x = 300, .y = 300, .radius = 2, .width = 600,
                                                                 .height = 600});
  const QImage ring = painted(DiscMarkerPainter{small, 0, 0});
  save(ring, "disc_marker");
  // Ten pixels right of the centre, where the smallest ring runs.
  const QColor at = ring.pixelColor(310, 300);
  EXPECT_GT(at.alpha(), 200);
  EXPECT_NEAR(at.red(), bad.red(), 30);
  EXPECT_NEAR(at.green(), bad.green(), 30);
  EXPECT_EQ(ring.pixelColor(300, 300).alpha(), 0) << "the disc itself stays clear";
  // The page's frame size scales a location without one: a 1200 × 1200 frame halves it.
  const auto unsized = std::make_shared<DiscLocation>(DiscLocation{.x = 600, .y = 600, .radius = 100});
  const QImage scaled = painted(DiscMarkerPainter{unsized, 1200, 1200});
  // Halved, the centre is at (300, 300) and the radius is 50, so the ring passes through x = 350.
  EXPECT_GT(scaled.pixelColor(350, 300).alpha(), 200);
  EXPECT_TRUE(blank(painted(DiscMarkerPainter{unsized, 0, 0})));
  // The extra parentheses are needed because the preprocessor would otherwise split the macro's
  // argument at the commas inside the braces.
  EXPECT_TRUE((DiscMarkerPainter{unsized, 1200, 1200}.shouldRepaint(DiscMarkerPainter{unsized, 1200, 600})));
  // The same object with the same sizes asks for no repaint. Locations are compared by identity,
  // so a changed one has to come as a new object to be drawn.
  EXPECT_FALSE((DiscMarkerPainter{unsized, 1200, 1200}.shouldRepaint(DiscMarkerPainter{unsized, 1200, 1200})));
  EXPECT_TRUE((DiscMarkerPainter{unsized, 1200, 1200}.shouldRepaint(
      DiscMarkerPainter{std::make_shared<DiscLocation>(*unsized), 1200, 1200})))
      << "another location object, even an equal one";
}

}  // namespace
}  // namespace orvane::camera
