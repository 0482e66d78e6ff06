/*
 * Drives the live view area as the page does: setContent gives it a camera, texts and callbacks,
 * showFrame feeds it JPEG bytes with a reported size, and the tests then read the frame box, the
 * grabbed pixels or the recorded callbacks. Two small camera drivers stand behind it, one with
 * live view and adjustable magnifier readings, one without live view. The rotation and mirror
 * settings and the last magnifier line logged are shared by the whole process, so the tests set
 * them to known values before relying on them.
 */
#include "camera/remote/ui/live_view_area.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "camera/camera_driver.h"
#include "camera/camera_live_view.h"
#include "camera/remote/preview_settings.h"
#include "camera/remote/ui/capture_flash_overlay.h"
#include "camera/remote/ui/live_view_frame.h"
#include "camera/remote/ui/live_view_gesture_layer.h"
#include "camera/remote/ui/live_view_image.h"
#include "camera/remote/ui/live_view_navigator.h"
#include "camera/remote/ui/live_view_placeholder.h"
#include "camera/remote/ui/metering_overlay.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_messages.h"
#include "root/locales/message_classes.h"
#include "support/log_capture.h"

namespace orvane::camera {
namespace {

// A body with live view whose magnifier readings the test sets.
class MagnifyingCamera final : public CameraDriver, public CameraLiveView {
 public:
  CameraBrand brand() const override { return CameraBrand::sony; }
  std::string cameraName() const override { return "Test body"; }
  QCoro::Task<> connect() override { co_return; }
  QCoro::Task<> close() override { co_return; }
  bool connected() const override { return true; }
  QCoro::Task<CameraStatus> readStatus() override { co_return CameraStatus{}; }
  // The body is its own live view, so a test changes `readings` on the camera and the view sees
  // it.
  CameraLiveView* liveView() override { return this; }
  // Starting brings no frames; the tests pass them to the panel themselves.
  QCoro::Task<> startLiveView() override { co_return; }
  QCoro::Task<> stopLiveView() override { co_return; }
  CameraMagnifierReadings magnifierReadings() const override { return readings; }

  // Public, so that a test can change the readings between two frames; by default no magnifier is
  // available.
  CameraMagnifierReadings readings;
};

// A body without live view.
class BlindCamera final : public CameraDriver {
 public:
  // This class has no liveView() override, so the driver's default answer is what marks the body
  // as one without live view.
  CameraBrand brand() const override { return CameraBrand::canon; }
  std::string cameraName() const override { return "Blind body"; }
  QCoro::Task<> connect() override { co_return; }
  QCoro::Task<> close() override { co_return; }
  bool connected() const override { return true; }
  QCoro::Task<CameraStatus> readStatus() override { co_return CameraStatus{}; }
};

// A frame whose left half is red and right half blue, top row of the left
// half green: big flat blocks survive JPEG.
QByteArray jpegFrame(int width, int height) {
  // At 200 × 200 the left 100 columns are green down to row 99 and red below, and the right 100
  // columns stay blue. Three different areas are enough to tell a turn from a mirroring.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width / 2; ++x) image.setPixel(x, y, y < height / 2 ? qRgb(0, 255, 0) : qRgb(255, 0, 0));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  return bytes;
}

// Which of the three colours a pixel is nearest to.
char colourAt(const QImage& image, QPoint at) {
  // The order of the tests matters: green needs a low red as well, so a pixel high in both counts
  // as red. The threshold of 128 leaves room for what JPEG does to the colours; a dark pixel gives
  // a dot.
  const QColor c = image.pixelColor(at);
  if (c.green() > 128 && c.red() < 128) return 'g';
  if (c.red() > 128) return 'r';
  if (c.blue() > 128) return 'b';
  return '.';
}

class LiveViewAreaTest : public ::testing::Test {
 protected:
  // The two settings outlive a test, so they are reset here and again in TearDown: a test neither
  // starts from a turned picture nor leaves one behind.
  void SetUp() override {
    previewRotationSetting().setValue(0);
    previewMirrorSetting().setValue(PreviewMirrorMode::none);
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
  }
  void TearDown() override {
    previewRotationSetting().setValue(0);
    previewMirrorSetting().setValue(PreviewMirrorMode::none);
  }

  // Shown, so that the views lay out their children as on screen.
  LiveViewArea* makeArea(QSize size = {300, 400}) {
    // `window` owns the area. No layout joins them, so both are sized by hand.
    auto* area = new LiveViewArea(&window);
    window.resize(size);
    area->resize(size);
    window.show();
    return area;
  }

  QWidget window;
};

TEST_F(LiveViewAreaTest, PlaceholderTextFollowsTheCameraAndWhereItsLiveViewIs) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(&window));
  EXPECT_EQ(liveViewPlaceholderText(texts, false, false), "Diru view is not available for this camera yet.");
  // The first flag is whether the camera has live view; without it the second, whether the view is
  // on the camera, makes no difference.
  EXPECT_EQ(liveViewPlaceholderText(texts, false, true), "Diru view is not available for this camera yet.");
  EXPECT_EQ(liveViewPlaceholderText(texts, true, true), "Diru view is on the camera. Tap to show it here.");
  EXPECT_EQ(liveViewPlaceholderText(texts, true, false), "Waiting for live view…");

  LiveViewPlaceholder placeholder;
  placeholder.setContent(true, QStringLiteral("waiting"));
  EXPECT_STREQ(placeholder.iconName(), "hourglass_empty");
  placeholder.setContent(false, QStringLiteral("none"));
  EXPECT_STREQ(placeholder.iconName(), "videocam_off");
  // A tap on the placeholder has to reach the gesture layer, which is what brings the view back
  // from the camera.
  EXPECT_TRUE(placeholder.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(LiveViewAreaTest, TheBoxTakesTheNewestFramesProportionsAtTheTop) {
  LiveViewArea* area = makeArea({300, 400});
  auto camera = std::make_shared<MagnifyingCamera>();
  area->setContent({.camera = camera, .placeholderText = QStringLiteral("Waiting")}, {});
  LiveViewFrame* frame = area->panel()->frame();
  // Before the first frame the box is 3:2.
  EXPECT_EQ(frame->frameBox(), QRect(0, 0, 300, 200));
  EXPECT_FALSE(frame->image()->showsFrame());
  EXPECT_TRUE(frame->image()->placeholder()->isVisibleTo(frame));

  // Declared before the content is set, because the callbacks write to them by reference.
  QSize seen;
  QByteArray sunk;
  area->setContent({.camera = camera,
                    .placeholderText = QStringLiteral("Waiting"),
                    .frameSink = [&](const QByteArray& bytes) { sunk = bytes; },
                    .sizeCallback = [&](QSize size) { seen = size; }},
                   {});
  const QByteArray square = jpegFrame(64, 64);
  area->panel()->showFrame(square, QSize(64, 64));
  // The box keeps the full width and takes its height from the proportions: 300 wide is 200 high
  // at 3:2 and 300 high for this square frame.
  EXPECT_EQ(frame->frameBox(), QRect(0, 0, 300, 300));
  EXPECT_TRUE(frame->image()->showsFrame());
  EXPECT_FALSE(frame->image()->placeholder()->isVisibleTo(frame));
  EXPECT_EQ(seen, QSize(64, 64));
  // The sink gets the bytes as they came in, not a picture encoded again.
  EXPECT_EQ(sunk, square);

  // A frame that reports no height gives a square box.
  area->panel()->showFrame(jpegFrame(32, 16), QSize(32, 0));
  // The JPEG itself is 32 × 16, which would give a height of 150, so the box follows the reported
  // size and not the decoded one.
  EXPECT_EQ(frame->frameBox(), QRect(0, 0, 300, 300));

  // Bytes that do not decode leave the last good frame on screen.
  const QImage before = frame->image()->image();
  area->panel()->showFrame(QByteArray("not a picture"), QSize(64, 64));
  EXPECT_TRUE(frame->image()->showsFrame());
  EXPECT_EQ(frame->image()->image(), before);
}

TEST_F(LiveViewAreaTest, WhileLiveViewIsOnTheCameraTheViewShowsThePlaceholderAndATapBringsItBack) {
  LiveViewArea* area = makeArea({300, 400});
  int shownHere = 0;
  auto camera = std::make_shared<MagnifyingCamera>();
  area->setContent({.camera = camera,
                    .placeholderText = QStringLiteral("Diru view is on the camera. Tap to show it here."),
                    .liveViewOnCamera = true,
                    .onShowHere = [&] { ++shownHere; }},
                   {});
  area->panel()->showFrame(jpegFrame(60, 40), QSize(60, 40));
  LiveViewFrame* frame = area->panel()->frame();
  EXPECT_FALSE(frame->image()->showsFrame()) << "frames still arrive, but the camera shows them";
  EXPECT_EQ(frame->image()->placeholder()->text(), QStringLiteral("Diru view is on the camera. Tap to show it here."));
  // The point must lie inside the 300 × 200 box that this 3:2 frame gives.
  QTest::mouseClick(frame->gestureLayer(), Qt::LeftButton, {}, QPoint(250, 150));
  EXPECT_EQ(shownHere, 1);

  // Shown here, a tap does nothing of the kind; the frame the camera showed
  // is not put back, the next one shows.
  area->setContent({.camera = camera, .onShowHere = [&] { ++shownHere; }}, {});
  QTest::mouseClick(frame->gestureLayer(), Qt::LeftButton, {}, QPoint(150, 100));
  EXPECT_EQ(shownHere, 1);
  // Checked before the next frame arrives: the frame received while the view was on the camera
  // must not turn up late as if it were current.
  EXPECT_FALSE(frame->image()->showsFrame());
  area->panel()->showFrame(jpegFrame(60, 40), QSize(60, 40));
  EXPECT_TRUE(frame->image()->showsFrame());
}

TEST_F(LiveViewAreaTest, TheSettingsTurnAndMirrorTheFrameButNotThePlaceholder) {
  // Area and frame are square, so a quarter turn fills the same box and the same sample points
  // stay valid. They lie well away from the borders between the colours.
  LiveViewArea* area = makeArea({200, 200});
  auto camera = std::make_shared<MagnifyingCamera>();
  area->setContent({.camera = camera, .placeholderText = QStringLiteral("Waiting for live view…")}, {});
  area->panel()->showFrame(jpegFrame(200, 200), QSize(200, 200));
  LiveViewImage* image = area->panel()->frame()->image();
  // Upright: green top left, red bottom left, blue on the right.
  QImage shot = image->grab().toImage();
  EXPECT_EQ(colourAt(shot, {20, 20}), 'g');
  EXPECT_EQ(colourAt(shot, {20, 180}), 'r');
  EXPECT_EQ(colourAt(shot, {180, 100}), 'b');

  // A quarter turn clockwise puts the left half on top, green at the top right;
  // mirrored left to right, green comes back to the top left and red to the top right.
  previewRotationSetting().setValue(1);
  // The changed setting shows in the next grab, with neither a new frame nor new content.
  shot = image->grab().toImage();
  EXPECT_EQ(colourAt(shot, {180, 20}), 'g');
  EXPECT_EQ(colourAt(shot, {20, 20}), 'r');
  EXPECT_EQ(colourAt(shot, {100, 180}), 'b');
  previewMirrorSetting().setValue(PreviewMirrorMode::horizontal);
  shot = image->grab().toImage();
  // This fixes the order as turn first, then mirror. Mirrored first, blue would be on the left,
  // and the clockwise turn would bring it to the top, where green and red are expected.
  EXPECT_EQ(colourAt(shot, {20, 20}), 'g');
  EXPECT_EQ(colourAt(shot, {180, 20}), 'r');
  EXPECT_EQ(colourAt(shot, {100, 180}), 'b');

  // Only the two lowest bits of the rotation count: 5 is one quarter turn.
  previewMirrorSetting().setValue(PreviewMirrorMode::none);
  previewRotationSetting().setValue(5);
  shot = image->grab().toImage();
  EXPECT_EQ(colourAt(shot, {180, 20}), 'g');

  // The placeholder is a plain label: it is never turned.
  area->panel()->clearFrame();
  EXPECT_EQ(image->placeholder()->findChild<QLabel*>(QStringLiteral("placeholderText"))->text(),
            QStringLiteral("Waiting for live view…"));
  EXPECT_TRUE(image->placeholder()->isVisibleTo(image));
}

TEST_F(LiveViewAreaTest, TheMagnifierIsLoggedOncePerChange) {
  LiveViewArea* area = makeArea();
  auto camera = std::make_shared<MagnifyingCamera>();
  // The last line logged is process-wide: start from readings no other test uses.
  camera->readings = {77, {77}, {}, {}, false};
  // Set before the log capture starts, so a line about level 77 is not among those collected.
  area->setContent({.camera = camera}, {});
  testing::LogCapture log;
  camera->readings = {50, {10, 20, 50}, {}, {}, true};
  area->panel()->showFrame(jpegFrame(30, 20), QSize(30, 20));
  // The same readings a second time: no new line.
  area->panel()->showFrame(jpegFrame(30, 20), QSize(30, 20));
  // The level alone changes, which is enough for one more line.
  camera->readings.level = 20;
  area->panel()->showFrame(jpegFrame(30, 20), QSize(30, 20));
  // Readings gone, then two frames: again one line and not two. Five frames give three lines in
  // all.
  camera->readings = {};
  area->panel()->showFrame(jpegFrame(30, 20), QSize(30, 20));
  area->panel()->showFrame(jpegFrame(30, 20), QSize(30, 20));
  std::vector<std::string> magnifierLines;
  for (const std::string& line : log.lines()) {
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // prefix test.
    if (line.rfind("ridizu: camera magnifier", 0) == 0) magnifierLines.push_back(line);
  }
  EXPECT_EQ(magnifierLines, (std::vector<std::string>{"ridizu: camera magnifier available — at 50, levels [10, 20, 50]",
                                                      "ridizu: camera magnifier available — at 20, levels [10, 20, 50]",
                                                      "ridizu: camera magnifier absent — at null, levels []"}));
}

TEST_F(LiveViewAreaTest, WithTheCameraMagnifierGesturesStepAndMoveTheBodysMagnifier) {
  LiveViewArea* area = makeArea({300, 400});
  auto camera = std::make_shared<MagnifyingCamera>();
  // Level 20 with 10 as the lowest is a twofold magnification, and the point (320, 240) in an area
  // of 640 × 480 is the middle, 0.5 and 0.5. The numbers below rest on these two facts.
  camera->readings = {20, {10, 20, 50}, {{640, 480}}, {{320, 240}}, true};
  std::vector<std::int64_t> levels;
  std::vector<NormalisedPoint> positions;
  // The callbacks record and do not touch `readings`, so the body stays at level 20 through the
  // wheel and the double tap, and the drag is still worked out for that level.
  area->setContent({.camera = camera,
                    .onMagnifierLevel = [&](std::int64_t level) { levels.push_back(level); },
                    .onMagnifierPosition = [&](NormalisedPoint at) { positions.push_back(at); }},
                   {});
  area->panel()->showFrame(jpegFrame(300, 200), QSize(300, 200));
  LiveViewFrame* frame = area->panel()->frame();
  QWidget* layer = frame->gestureLayer();

  // Ctrl and the wheel pinch: one notch in is one level up.
  QWheelEvent in(QPointF(150, 100), layer->mapToGlobal(QPointF(150, 100)), {}, QPoint(0, 120), Qt::NoButton,
                 Qt::ControlModifier, Qt::NoScrollPhase, false);
  // One notch is an angle of 120 upwards. From 20 the next level in the list is 50.
  QApplication::sendEvent(layer, &in);
  EXPECT_EQ(levels, (std::vector<std::int64_t>{50}));
  QTest::mouseDClick(layer, Qt::LeftButton, {}, QPoint(150, 100));
  EXPECT_EQ(levels, (std::vector<std::int64_t>{50, 10})) << "a double tap goes to the first level";

  // A drag of a third of the layer to the right at level 20 moves the area a sixth to the left.
  QTest::mousePress(layer, Qt::LeftButton, {}, QPoint(100, 100));
  // 100 of 300 pixels is a third of the layer. At twofold magnification that is a sixth of the
  // frame, and the area moves against the drag: 0.5 − 1/6 is about 0.333.
  QTest::mouseMove(layer, QPoint(200, 100));
  QTest::mouseRelease(layer, Qt::LeftButton, {}, QPoint(200, 100));
  ASSERT_FALSE(positions.empty());
  EXPECT_NEAR(positions.back().x, 0.5 - 1.0 / 6, 1e-9);
  EXPECT_NEAR(positions.back().y, 0.5, 1e-9);
  EXPECT_EQ(frame->zoomScale(), 1.0) << "the view does not zoom itself over a camera magnifier";

  // The navigator shows half the frame at level 20, centred on the body's point.
  LiveViewNavigator* navigator = frame->navigator();
  ASSERT_TRUE(navigator->isVisibleTo(frame));
  ASSERT_TRUE(navigator->geometryShown().has_value());
  // The navigator is 96 wide, so a 3:2 frame makes it 64 high, and the twofold magnification makes
  // the marked region 96 / 2 = 48 wide.
  EXPECT_NEAR(navigator->geometryShown()->height, 64, 1e-9);
  EXPECT_NEAR(navigator->geometryShown()->regionWidth, 48, 1e-9);
  // Centred over the box, 102 from the left, and 8 below the top.
  EXPECT_EQ(navigator->pos(), QPoint((300 - 96) / 2, 8));

  // At level 10 the whole frame shows: no navigator.
  camera->readings.level = 10;
  // The changed level is picked up with the next frame, so one has to be shown before the check.
  area->panel()->showFrame(jpegFrame(300, 200), QSize(300, 200));
  EXPECT_FALSE(navigator->isVisibleTo(frame));
}

TEST_F(LiveViewAreaTest, WithoutAMagnifierTheViewZoomsItselfAndADoubleTapResetsIt) {
  LiveViewArea* area = makeArea({300, 400});
  // This camera has live view, but its default readings offer no magnifier, and that is what hands
  // the gestures to the view's own zoom.
  area->setContent({.camera = std::make_shared<MagnifyingCamera>()}, {});
  area->panel()->showFrame(jpegFrame(300, 200), QSize(300, 200));
  LiveViewFrame* frame = area->panel()->frame();
  QWidget* layer = frame->gestureLayer();
  // Three separate events of one notch each, since the zoom has to build up from one to the next.
  for (int notch = 0; notch < 3; ++notch) {
    QWheelEvent in(QPointF(150, 100), layer->mapToGlobal(QPointF(150, 100)), {}, QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(layer, &in);
  }
  EXPECT_GT(frame->zoomScale(), 2.0);
  EXPECT_TRUE(frame->navigator()->isVisibleTo(frame));
  QTest::mouseDClick(layer, Qt::LeftButton, {}, QPoint(150, 100));
  // Compared exactly: the double tap sets the scale back and does not step down towards it.
  EXPECT_EQ(frame->zoomScale(), 1.0);
  EXPECT_FALSE(frame->navigator()->isVisibleTo(frame));
}

TEST_F(LiveViewAreaTest, SideControlsStackAtTheTopRightAndTheFlashTakesNoTouches) {
  LiveViewArea* area = makeArea({300, 400});
  // Made without a parent; setContent takes them into the area, which is why their geometry is
  // measured from the area's corner.
  auto* first = new QWidget;
  first->setFixedSize(40, 40);
  auto* second = new QWidget;
  second->setFixedSize(44, 30);
  auto* flash = new CaptureFlashOverlay;
  area->setContent({.camera = std::make_shared<BlindCamera>(),
                    .placeholderText = QStringLiteral("Diru view is not available for this camera yet."),
                    .overlays = {flash}},
                   {first, second});
  // Each control keeps 8 to the right edge by its own width: the first starts at x = 252, the
  // wider second at 248. The second lies 6 below the first, at y = 54.
  EXPECT_EQ(first->geometry(), QRect(300 - 8 - 40, 8, 40, 40));
  EXPECT_EQ(second->geometry(), QRect(300 - 8 - 44, 8 + 40 + 6, 44, 30));
  EXPECT_EQ(flash->geometry(), area->panel()->frame()->frameBox());
  EXPECT_TRUE(flash->testAttribute(Qt::WA_TransparentForMouseEvents));
  flash->setFlash(2.0);
  // Values outside 0 to 1 are held at the nearer end, so 2.0 gives 1 and -1 gives 0.
  EXPECT_EQ(flash->flash(), 1.0);
  flash->setFlash(-1);
  EXPECT_EQ(flash->flash(), 0.0);

  LiveViewImage* image = area->panel()->frame()->image();
  EXPECT_STREQ(image->placeholder()->iconName(), "videocam_off");
  window.grab().save(common::testing::snapshotDir() + "/live_view_no_live_view.png");
}

TEST_F(LiveViewAreaTest, TheMeteringOverlayTakesNoTouchesAndRepaintsOnlyForAMovedOrBrighterSpot) {
  MeteringOverlay overlay;
  EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
  overlay.setSpots(DetectedSpot{200, 0.3, 0.3, 0.05}, std::nullopt);
  EXPECT_EQ(overlay.repaintsAsked(), 1);
  overlay.setSpots(DetectedSpot{200, 0.3, 0.3, 0.2}, std::nullopt);
  // The last value of the spot alone went from 0.05 to 0.2, so the overlay asks for no repaint.
  // The counter is never reset here, so it stays at 1 until the added reading makes it 2.
  EXPECT_EQ(overlay.repaintsAsked(), 1);
  overlay.setSpots(DetectedSpot{200, 0.3, 0.3, 0.2}, SpotReading{10, 120, 0.7, 0.6, 0.04});
  EXPECT_EQ(overlay.repaintsAsked(), 2);
}

TEST_F(LiveViewAreaTest, Pictures) {
  LiveViewArea* area = makeArea({360, 420});
  auto camera = std::make_shared<MagnifyingCamera>();
  // Level 50 over a lowest level of 10 is fivefold, and the point (480, 120) in 640 × 480 is at
  // 0.75 and 0.25, so the navigator's region sits towards the upper right.
  camera->readings = {50, {10, 50, 100}, {{640, 480}}, {{480, 120}}, true};
  auto* flash = new CaptureFlashOverlay;
  // A partial flash, so that the frame and the metering marks still show through in the picture.
  flash->setFlash(0.3);
  auto* metering = new MeteringOverlay;
  metering->setSpots(DetectedSpot{230, 0.7, 0.3, 0.06}, SpotReading{9.5, 120, 0.25, 0.7, 0.04});
  auto* control = new QLabel(QStringLiteral("●"));
  control->setFixedSize(40, 40);
  control->setAlignment(Qt::AlignCenter);
  control->setStyleSheet(QStringLiteral("background: rgba(0,0,0,140); color: white; border-radius: 20px;"));
  area->setContent({.camera = camera, .overlays = {metering, flash}}, {control});
  area->panel()->showFrame(jpegFrame(300, 200), QSize(300, 200));
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/live_view_magnified.png"));
  area->setContent({.camera = camera, .placeholderText = QStringLiteral("Waiting for live view…")}, {});
  // New content does not by itself stand for an empty view; the frame is cleared so that the
  // waiting text is what gets saved.
  area->panel()->clearFrame();
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/live_view_waiting.png"));
}

}  // namespace
}  // namespace orvane::camera
