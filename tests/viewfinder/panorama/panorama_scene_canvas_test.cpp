/*
 * Checks PanoramaSceneCanvas, which assembles one equirectangular picture from captures of several
 * sample views. A layout tells where each corner of the sphere grid falls in each sample and which
 * sample owns each cell; compositePanoramaSample then copies a capture's pixels into the cells its
 * sample owns. The tests use a layout made by hand and captures whose colours encode their own
 * coordinates, so a finished pixel reveals where it came from. They also follow the picture's
 * life: absent at first, present after a composite, and gone after a failure, a take or a release.
 * The last test reads a skyline from a QImage.
 */
#include "viewfinder/panorama/panorama_scene_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "viewfinder/panorama/core/panorama_sphere_sampling.h"

namespace orvane::viewfinder {
namespace {

// A layout of `samples` samples drawn by hand: every corner (c, r) of the
// grid stands at (c, r) of each sample view, and `owner` gives the cells.
std::shared_ptr<const PanoramaSampleLayout> handLayout(int samples, const std::function<int(int c, int r)>& owner) {
  auto layout = std::make_shared<PanoramaSampleLayout>();
  std::vector<float> points(static_cast<std::size_t>(2 * kSphereGridColumns * kSphereGridRows));
  for (int r = 0; r < kSphereGridRows; ++r) {
    for (int c = 0; c < kSphereGridColumns; ++c) {
      // Points are stored as x, y pairs, row by row, so corner (c, r) has its x at 2 * (r *
      // columns + c) and its y right after it.
      points[static_cast<std::size_t>(2 * (r * kSphereGridColumns + c))] = static_cast<float>(c);
      points[static_cast<std::size_t>(2 * (r * kSphereGridColumns + c) + 1)] = static_cast<float>(r);
    }
  }
  // Each sample gets the same points, so the samples differ only by the cells they own.
  layout->samplePoints.assign(static_cast<std::size_t>(samples), points);
  layout->cellOwner.resize(static_cast<std::size_t>(kSphereCellColumns * kSphereCellRows));
  for (int r = 0; r < kSphereCellRows; ++r) {
    for (int c = 0; c < kSphereCellColumns; ++c) {
      // An owner of -1 marks a cell that belongs to no sample.
      layout->cellOwner[static_cast<std::size_t>(r * kSphereCellColumns + c)] = static_cast<std::int16_t>(owner(c, r));
    }
  }
  return layout;
}

// A 257 x 129 capture whose pixel (x, y) is opaque with red x, green y / 2 and the sample in blue.
QImage codedCapture(int sample) {
  QImage capture(kSphereGridColumns, kSphereGridRows, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < capture.height(); ++y) {
    // Full alpha makes the premultiplied colour equal to the plain one, so the codes can be
    // compared exactly. Red wraps to 0 in the last column, 256.
    for (int x = 0; x < capture.width(); ++x) capture.setPixel(x, y, qRgba(x % 256, y / 2, 40 * sample, 255));
  }
  return capture;
}

// The frame has the same size as the coded capture, so the layout's points land on capture pixels
// one to one.
const SampleCaptureFrame kUnturned{kSphereGridColumns, kSphereGridRows, 0, 1};

TEST(PanoramaSceneCanvasTest, EachCellTakesItsOwnersPixelsAndUnownedCellsStayClear) {
  // Columns 0..99 to sample 0, 100..199 to sample 1, the rest to nobody.
  const auto layout = handLayout(2, [](int c, int) { return c < 100 ? 0 : c < 200 ? 1 : -1; });
  PanoramaSceneCanvas canvas(layout, 512);  // 2 x 2 px a cell
  ASSERT_EQ(canvas.height(), 256);
  // A canvas has no picture until the first composite, not a blank one.
  EXPECT_FALSE(canvas.image().has_value());
  canvas.compositePanoramaSample(0, codedCapture(0), kUnturned);
  canvas.compositePanoramaSample(1, codedCapture(1), kUnturned);
  ASSERT_TRUE(canvas.image().has_value());
  const QImage& image = *canvas.image();
  ASSERT_EQ(image.size(), QSize(512, 256));
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 512; ++x) {
      const int c = x / 2, r = y / 2;
      const QRgb pixel = image.pixel(x, y);
      if (c >= 200) {
        ASSERT_EQ(qAlpha(pixel), 0) << x << "," << y;
        continue;
      }
      // Canvas pixel centre x + 0.5 maps to capture x (x + 0.5) / 2: texel c.
      ASSERT_EQ(pixel, qRgba(c, r / 2, c < 100 ? 0 : 40, 255)) << x << "," << y;
    }
  }
}

TEST(PanoramaSceneCanvasTest, ASampleWithoutCellsLeavesThePictureAndLetsGoOfItsCapture) {
  const auto layout = handLayout(2, [](int, int) { return 0; });
  PanoramaSceneCanvas canvas(layout, 256);
  canvas.compositePanoramaSample(0, codedCapture(0), kUnturned);
  // A deep copy, so that the comparison below would notice pixels changed in place.
  const QImage before = canvas.image()->copy();
  QImage capture = codedCapture(1);
  const QImage probe = capture;  // shares the pixels while anyone else holds them
  // The capture must be moved in: a copy left in this test would keep the pixels shared, and the
  // probe could not become their only holder.
  canvas.compositePanoramaSample(1, std::move(capture), kUnturned);
  EXPECT_TRUE(probe.isDetached()) << "the canvas keeps no hold on the capture";
  EXPECT_EQ(*canvas.image(), before);

  // The first sample owning nothing gives a transparent picture.
  PanoramaSceneCanvas other(layout, 256);
  other.compositePanoramaSample(1, codedCapture(1), kUnturned);
  ASSERT_TRUE(other.image().has_value());
  EXPECT_EQ(qAlpha(other.image()->pixel(10, 10)), 0);
}

TEST(PanoramaSceneCanvasTest, AFailedCompositeLeavesTheCanvasWithoutAPicture) {
  const auto layout = handLayout(1, [](int, int) { return 0; });
  PanoramaSceneCanvas canvas(layout, 256);
  canvas.compositePanoramaSample(0, codedCapture(0), kUnturned);
  ASSERT_TRUE(canvas.image().has_value());
  // A null capture makes the composite throw. The picture from the earlier successful call is
  // dropped too, so no stale one remains.
  EXPECT_THROW(canvas.compositePanoramaSample(0, QImage(), kUnturned), PanoramaCompositeError);
  EXPECT_FALSE(canvas.image().has_value());
}

TEST(PanoramaSceneCanvasTest, TakingOrReleasingThePictureLeavesNone) {
  const auto layout = handLayout(1, [](int, int) { return 0; });
  PanoramaSceneCanvas canvas(layout, 256);
  EXPECT_FALSE(canvas.takeImage().has_value());
  canvas.compositePanoramaSample(0, codedCapture(0), kUnturned);
  const std::optional<QImage> taken = canvas.takeImage();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->size(), QSize(256, 128));
  EXPECT_FALSE(canvas.image().has_value());
  // Taking the picture does not use up the canvas: the next composite makes a new one, which
  // releaseImage then drops.
  canvas.compositePanoramaSample(0, codedCapture(0), kUnturned);
  canvas.releaseImage();
  EXPECT_FALSE(canvas.image().has_value());
  // Widths are made even and kept within 2 .. 4096.
  EXPECT_EQ(PanoramaSceneCanvas(layout, 301).width(), 300);
  EXPECT_EQ(PanoramaSceneCanvas(layout, 9000).width(), 4096);
  EXPECT_EQ(PanoramaSceneCanvas(layout, 1).width(), 2);
}

TEST(PanoramaSceneCanvasTest, SkylineOfAQtLayerReadsItsAlpha) {
  QImage terrain(720, 360, QImage::Format_ARGB32_Premultiplied);
  terrain.fill(Qt::transparent);
  // Black with alpha 200 counts because only the alpha is looked at. Column 21 is in degree 10 at
  // two columns a degree, and row 100 has its centre at 90 - 50.25 = 39.75.
  terrain.setPixel(21, 100, qRgba(0, 0, 0, 200));
  const std::vector<double> profile = extractSkylineProfile(terrain);
  ASSERT_EQ(profile.size(), 360u);
  EXPECT_DOUBLE_EQ(profile[10], 39.75);
  EXPECT_EQ(profile[11], -90.0);
  EXPECT_EQ(extractSkylineProfile(QImage()), std::vector<double>(360, -90.0));
}

}  // namespace
}  // namespace orvane::viewfinder
