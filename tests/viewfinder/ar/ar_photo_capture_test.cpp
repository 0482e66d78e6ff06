/*
 * Tests how an AR photo is made: the camera's picture is scaled to cover the overlay's canvas,
 * optionally turned, and the overlay is drawn on top. The first group calls compositeArPhoto
 * directly with small generated pictures whose colours show where each part ended up. The second
 * goes through captureArPhoto with a camera that returns a prepared picture, and covers the ways a
 * capture ends without a photo. Both report failure as an empty optional instead of an exception.
 */
#include "viewfinder/ar/ar_photo_capture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <qcoro/qcorotask.h>
#include <stdexcept>

#include "common/widgets/view_test_support.h"
#include "simulated_device_camera.h"
#include "support/log_capture.h"
#include "support/solid_widget.h"

namespace orvane::viewfinder {
namespace {

// PNG is lossless and keeps alpha, so the tests can compare exact colours after encoding and
// decoding. The buffer writes straight into bytes.
QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A photo whose left quarter is red and the rest blue: where the red ends on
// the canvas shows how the photo was scaled and turned.
QByteArray quarterPhoto(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  // The temporary painter ends with this statement, so the drawing is finished before the image is
  // encoded. The division is whole: a width of 20 gives 5 red columns, a width of 10 gives 2.
  QPainter(&image).fillRect(0, 0, width / 4, height, Qt::red);
  return png(image);
}

// A clear overlay with one opaque green corner pixel.
QByteArray cornerOverlay(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  image.setPixelColor(width - 1, height - 1, Qt::green);
  return png(image);
}

// Decodes the whole picture on every call, which is fine for a few samples; loops decode once and
// keep the image.
QColor pixel(const QByteArray& bytes, int x, int y) { return QImage::fromData(bytes).pixelColor(x, y); }

TEST(CompositeArPhotoTest, ThePhotoCoversTheOverlaysCanvasScaledAndTurnedAsAsked) {
  struct Case {
    const char* name;
    QSize photo;
    bool rotate180;
    double scale;
    QColor atLeft;   // at (2, 10)
    QColor atRight;  // at (17, 10)
  };
  // The photo is centred and enlarged until it covers the 20 x 20 canvas. At the same size red
  // fills columns 0 to 4, and a half turn moves it to 15 to 19. A scale of 2 makes the photo 40
  // wide, from -10 to 30, so its 10 red columns end at 0, just outside. The 40 x 10 photo grows by
  // 2 to 80 x 20, from -30 to 50, and its red ends at -10.
  const Case cases[] = {
      {"same size", {20, 20}, false, 1.0, Qt::red, Qt::blue},
      {"half turn", {20, 20}, true, 1.0, Qt::blue, Qt::red},
      {"stretched sideways, the red quarter is pushed out", {20, 20}, false, 2.0, Qt::blue, Qt::blue},
      {"a scale of zero counts as one", {20, 20}, false, 0.0, Qt::red, Qt::blue},
      {"a negative scale counts as one", {20, 20}, false, -3.0, Qt::red, Qt::blue},
      {"a small photo is enlarged", {10, 10}, false, 1.0, Qt::red, Qt::blue},
      {"a wide photo is cut at its sides", {40, 10}, false, 1.0, Qt::blue, Qt::blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QByteArray> composed =
        compositeArPhoto(quarterPhoto(c.photo.width(), c.photo.height()), c.rotate180, cornerOverlay(20, 20), c.scale);
    ASSERT_TRUE(composed.has_value());
    const QImage image = QImage::fromData(*composed);
    ASSERT_EQ(image.size(), QSize(20, 20)) << "the overlay gives the size";
    EXPECT_EQ(image.pixelColor(2, 10), c.atLeft);
    EXPECT_EQ(image.pixelColor(17, 10), c.atRight);
    EXPECT_EQ(image.pixelColor(19, 19), QColor(Qt::green)) << "the overlay lies on top";
    // Every pixel must be opaque: the overlay is clear except for its corner, so any spot the
    // photo missed would show as transparent.
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixelColor(x, y).alpha(), 255) << x << "," << y;
    }
  }
}

TEST(CompositeArPhotoTest, ATallPhotoLeavesNoClearBorderAndBrokenPicturesGiveNone) {
  // 10 x 40 under a 40 x 20 overlay: f = 4, the photo spans 40 x 160.
  const std::optional<QByteArray> composed = compositeArPhoto(quarterPhoto(10, 40), false, cornerOverlay(40, 20), 1);
  ASSERT_TRUE(composed.has_value());
  // The 2 red columns of the photo become 8 on the canvas, so column 0 is red and column 39 blue.
  // The height of 160 is centred on 20 rows, from -70 to 90, and leaves no gap.
  EXPECT_EQ(pixel(*composed, 0, 0), QColor(Qt::red));
  EXPECT_EQ(pixel(*composed, 39, 0), QColor(Qt::blue));

  // Both inputs have to decode: the first call breaks the photo, the second the overlay.
  EXPECT_FALSE(compositeArPhoto("not a picture", false, cornerOverlay(20, 20), 1).has_value());
  EXPECT_FALSE(compositeArPhoto(quarterPhoto(20, 20), false, QByteArray(), 1).has_value());
}

// A camera that takes the given photo, or fails.
class StillCamera : public testing::SimulatedCamera {
 public:
  explicit StillCamera(int* disposals) : SimulatedCamera({.id = "back", .name = "Back", .facing = CameraFacing::back}, disposals, false) {}
  bool isTakingPicture() const override { return busy; }
  // The call is counted before it can fail, so pictures tells whether the camera was reached at
  // all. As this is a coroutine, the exception is kept in the task and reaches whoever awaits it.
  QCoro::Task<QByteArray> takePicture() override {
    ++pictures;
    if (failPicture) throw std::runtime_error("shutter jammed");
    co_return QByteArray(photo);  // a copy: co_return moves from a member
  }
  QByteArray photo;
  bool busy = false;
  bool failPicture = false;
  int pictures = 0;
};

class CaptureArPhotoTest : public ::testing::Test {
 protected:
  // The camera is initialized here because a capture refuses one that is not, as the closed camera
  // below shows.
  CaptureArPhotoTest() {
    camera->photo = quarterPhoto(20, 20);
    QCoro::waitFor(camera->initialize());
  }
  // Passes sources as they stand at the call, so a test can change them between two captures. It
  // blocks until the task has finished.
  std::optional<QByteArray> capture() { return QCoro::waitFor(captureArPhoto(sources)); }

  int disposals = 0;
  // The order of these members matters: disposals lends its address to the camera, and sources
  // copies the camera pointer, so each must come after the one it uses.
  std::shared_ptr<StillCamera> camera = std::make_shared<StillCamera>(&disposals);
  ArCaptureSources sources{.controller = camera, .overlayBoundary = {}, .rotate180 = false, .horizontalScale = 1};
};

TEST_F(CaptureArPhotoTest, WithoutAnOverlayThePhotoIsTheCameraPictureUnchanged) {
  // The bytes are compared, not just the pixels, so without an overlay the picture must not be
  // encoded again.
  EXPECT_EQ(capture(), camera->photo);
  EXPECT_EQ(camera->pictures, 1);
}

TEST_F(CaptureArPhotoTest, TheOverlayIsDrawnOverThePhotoAtItsOwnSize) {
  orvane::testing::SolidWidget boundary(QColor(0x20, 0x40, 0x60, 0x80), nullptr);
  boundary.resize(30, 24);
  // A raw pointer to a local widget, which is not shown yet. The first capture therefore returns
  // the plain picture, and the same sources give a composite once the widget is visible.
  sources.overlayBoundary = &boundary;
  EXPECT_EQ(capture(), camera->photo) << "a hidden overlay is left out";
  boundary.show();
  const std::optional<QByteArray> photo = capture();
  ASSERT_TRUE(photo.has_value());
  const QImage image = QImage::fromData(*photo);
  // The canvas is counted in device pixels: a ratio of 2 would turn 30 x 24 into 60 x 48. The 20 x
  // 20 photo is enlarged to fill it.
  EXPECT_EQ(image.size(), QSize(30, 24) * boundary.devicePixelRatio());
  EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/ar_photo_composite.png"));
  EXPECT_NE(*photo, camera->photo);
}

TEST_F(CaptureArPhotoTest, NoCameraAClosedOneABusyOneOrAFailedPictureGiveNone) {
  EXPECT_FALSE(QCoro::waitFor(captureArPhoto(ArCaptureSources{})).has_value());

  int otherDisposals = 0;
  // Never initialized, unlike the fixture's camera, and that alone must stop the capture before
  // takePicture.
  auto closed = std::make_shared<StillCamera>(&otherDisposals);
  EXPECT_FALSE(QCoro::waitFor(captureArPhoto(ArCaptureSources{.controller = closed, .overlayBoundary = {}, .rotate180 = false, .horizontalScale = 1})).has_value());
  EXPECT_EQ(closed->pictures, 0);

  camera->busy = true;
  EXPECT_FALSE(capture().has_value());
  EXPECT_EQ(camera->pictures, 0) << "a second capture never reaches the camera";

  // Has to be reset first; a busy camera would be refused before the failing picture was ever
  // tried.
  camera->busy = false;
  camera->failPicture = true;
  orvane::testing::LogCapture log;
  EXPECT_FALSE(capture().has_value());
  EXPECT_TRUE(log.contains("camera takePicture capture failed: "));
  EXPECT_TRUE(log.contains("shutter jammed"));
}

TEST_F(CaptureArPhotoTest, ACameraWithoutStillPicturesFailsWithALogLine) {
  int otherDisposals = 0;
  auto plain = std::make_shared<testing::SimulatedCamera>(DeviceCameraDescription{.id = "usb", .name = "USB", .facing = CameraFacing::external}, &otherDisposals, false);
  // Initialized so that the capture gets past the check for a closed camera and fails only because
  // this class takes no still pictures.
  QCoro::waitFor(plain->initialize());
  orvane::testing::LogCapture log;
  EXPECT_FALSE(QCoro::waitFor(captureArPhoto(ArCaptureSources{.controller = plain, .overlayBoundary = {}, .rotate180 = false, .horizontalScale = 1})).has_value());
  EXPECT_TRUE(log.contains("camera usb cannot take still pictures"));
}

}  // namespace
}  // namespace orvane::viewfinder
