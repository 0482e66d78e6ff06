/*
 * Tests the camera view inside a real window, with a simulated camera service in place of the
 * device. A test prepares the service, installs it with setDeviceCameraService, and only then
 * calls open(), since the view looks for its camera while opening. settle() runs the queued work,
 * after which the test reads state(), the message panel or the log. Deleting the view starts the
 * release of the camera, which also needs a settle() before it can be checked.
 */
#include "viewfinder/ar/ui/ar_camera_preview.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/app_lifecycle.h"
#include "support/log_capture.h"
#include "support/solid_widget.h"
#include "simulated_device_camera.h"
#include "viewfinder/ar/ar_photo_capture.h"
#include "viewfinder/ar/ports.h"
#include "viewfinder/ar/ui/ar_message_panel.h"
#include "viewfinder/ar/ui/ar_photo_action.h"

namespace orvane::viewfinder {
namespace {

using testing::SimulatedCamera;
using testing::SimulatedCameraService;

class ArCameraPreviewTest : public ::testing::Test {
 protected:
  // Texts are provided on the window, the parent of the later preview, so they must be in place
  // before open(). Resumed is reported here so that a test starts from an app in front.
  ArCameraPreviewTest() {
    window.resize(360, 640);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    // The application is in front before the view opens, as when the user opens it.
    window.show();
    settle();
    platform::services::AppLifecycle::instance().report(platform::services::AppLifecycleState::resumed);
  }
  // The view goes first, while its camera service is still installed, and settle() lets the
  // release finish. Clearing the service afterwards keeps it from reaching the next test. Tests
  // that close the view themselves set preview to null, which makes this delete do nothing.
  ~ArCameraPreviewTest() override {
    delete preview;
    settle();
    setDeviceCameraService(nullptr);
  }

  // The window becomes the parent of the view, and preview only points to the latest one. A test
  // that opens twice must delete the earlier view first, or both stay in the layout.
  ArCameraPreview* open(ArCameraPreviewConfig config = {}) {
    preview = new ArCameraPreview(std::move(config), &window);
    window.layout()->addWidget(preview);
    window.show();
    settle();
    return preview;
  }
  // One round is not enough, because a microtask can post an event whose handler queues another
  // microtask. Deferred deletes are sent explicitly since processEvents() does not deliver them.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  // Gives an empty string when no panel is shown, so comparing with an expected text also proves
  // that the panel exists. Call it only after open().
  QString panelText() const {
    auto* panel = dynamic_cast<ArMessagePanel*>(preview->messagePanel());
    return panel ? panel->message() : QString();
  }
  void snapshot(const char* name) {
    window.grab().save(common::testing::snapshotDir() + "/" + name + ".png");
  }

  std::shared_ptr<SimulatedCameraService> camera = std::make_shared<SimulatedCameraService>();
  QWidget window;
  ArCameraPreview* preview = nullptr;
};

// No service is installed here, so this covers what the view shows without one.
TEST_F(ArCameraPreviewTest, TheDesktopBuildHasNoCamera) {
  open();
  EXPECT_EQ(preview->state().error, ArCameraError::noCamera);
  EXPECT_EQ(panelText(), "No camera is available on this phone.");
  snapshot("ar_camera_preview_no_camera");
}

TEST_F(ArCameraPreviewTest, TheBackCameraIsChosenElseAnyZoomedToTheWantedLens) {
  struct Case {
    const char* name;
    std::vector<DeviceCameraDescription> cameras;
    std::string chosen;
  };
  // In the first case the back camera is listed second, so taking simply the first entry would
  // fail.
  const Case cases[] = {
      {"back first", {{"f", "front", CameraFacing::front}, {"b", "back", CameraFacing::back}}, "b"},
      {"only a front camera", {{"f", "front", CameraFacing::front}}, "f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh service for each case starts its disposal count at zero, which the check for exactly
    // one disposal relies on.
    camera = std::make_shared<SimulatedCameraService>();
    camera->cameras = c.cameras;
    setDeviceCameraService(camera);
    QSize published;
    std::shared_ptr<ArCameraController> handed;
    // The lens is looked up by camera id: the chosen camera has 26 mm, so 52 / 26 gives zoom 2.
    // The tele entry comes first but belongs to another id; using it would give 52 / 70, about
    // 0.74.
    open({.focalLength = 52,
          .deviceLenses = {{.cameraId = "tele", .focalLength = 70}, {.cameraId = c.chosen, .focalLength = 26, .wide = true}},
          .onController = [&](std::shared_ptr<ArCameraController> controller) { handed = controller; },
          .onPreviewSize = [&](QSize size) { published = size; }});
    ASSERT_TRUE(camera->last);
    EXPECT_EQ(camera->last->description().id, c.chosen);
    EXPECT_DOUBLE_EQ(camera->last->zoom_, 2) << "52 mm over the wide lens's 26 mm";
    EXPECT_EQ(published, QSize(1920, 1080));
    EXPECT_EQ(handed.get(), camera->last);
    EXPECT_FALSE(preview->messagePanel()) << "a failing preview stream does not keep the picture away";
    snapshot("ar_camera_preview_picture");
    delete preview;
    // Must be cleared after the delete, or the fixture's destructor would delete the same view
    // again.
    preview = nullptr;
    settle();
    EXPECT_EQ(camera->disposals, 1) << "closing the view releases the camera";
    EXPECT_EQ(handed, nullptr) << "and tells its owner to stop using it";
  }
}

TEST_F(ArCameraPreviewTest, TheLivePictureOffersTheShutterAndLendsItsCameraToTheArPhoto) {
  camera->cameras = {{"b", "back", CameraFacing::back}};
  setDeviceCameraService(camera);
  int shutters = 0;
  // Stands in for the shutter effect: it counts the press and then awaits the capture it was
  // handed. The lambda holds shutters by reference, so the port has to be cleared before this test
  // returns.
  arCapturePort.fill({.playShutterCapture = [&](QWidget*, std::function<QCoro::Task<>()> capture) -> QCoro::Task<> {
    ++shutters;
    co_await capture();
  }});
  open();
  ASSERT_NE(preview->shutterButton(), nullptr);
  // The photo code takes its camera from these shared sources, so the open view must have put its
  // own controller there.
  EXPECT_EQ(arCaptureSources().controller.get(), camera->last);
  snapshot("ar_camera_preview_shutter");

  {
    // The simulated camera takes no still pictures: the shutter plays, nothing is offered.
    orvane::testing::LogCapture log;
    QTest::mouseClick(dynamic_cast<QAbstractButton*>(preview->shutterButton()), Qt::LeftButton);
    settle();
    EXPECT_EQ(shutters, 1);
    EXPECT_TRUE(log.contains("camera takePicture capture failed: "));
  }
  arCapturePort.clear();
  delete preview;
  preview = nullptr;
  settle();
  EXPECT_EQ(arCaptureSources().controller, nullptr) << "a closed view lends no camera";
  // Each part is padded with zeros to a fixed width: 4 March at 5:06:07 becomes 20260304 and
  // 050607.
  EXPECT_EQ(arPhotoFileName(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))), "ar_photo_20260304_050607.png");
}

TEST_F(ArCameraPreviewTest, ARefusedPermissionOffersSettingsAndRetriesOnReturn) {
  camera->permission = CameraPermissionStatus::denied;
  camera->cameras = {{"b", "back", CameraFacing::back}};
  setDeviceCameraService(camera);
  // Capturing starts before open(), since the refusal is logged while the view opens.
  orvane::testing::LogCapture log;
  open();
  EXPECT_EQ(preview->state().error, ArCameraError::permission);
  EXPECT_EQ(camera->requests, 1);
  EXPECT_TRUE(log.contains("Camera unavailable: requested=denied, status=denied"));
  EXPECT_EQ(panelText(), "Camera permission is needed for AR.");
  const auto buttons = preview->messagePanel()->findChildren<ArPanelButton*>();
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(buttons[0]->text(), "Open Settings");
  EXPECT_EQ(buttons[1]->text(), "Retry");
  snapshot("ar_camera_preview_permission");
  buttons[0]->click();
  EXPECT_EQ(camera->settingsOpened, 1);

  // Granted in the system settings; coming back starts the camera by itself.
  camera->permission = CameraPermissionStatus::granted;
  auto& lifecycle = platform::services::AppLifecycle::instance();
  // The fixture left the app resumed, so the trip to the system settings is played as paused and
  // then resumed. No button is pressed in between, so the return alone must bring the camera up.
  lifecycle.report(platform::services::AppLifecycleState::paused);
  lifecycle.report(platform::services::AppLifecycleState::resumed);
  settle();
  EXPECT_FALSE(preview->state().error);
  ASSERT_TRUE(camera->last);
  EXPECT_TRUE(preview->state().controller);
  EXPECT_FALSE(preview->messagePanel());
}

TEST_F(ArCameraPreviewTest, RetryAndACustomPermissionMessage) {
  camera->permission = CameraPermissionStatus::permanentlyDenied;
  // The answer to the request is set as well as the current status, so that asking again on Retry
  // is refused too.
  camera->answerToRequest = CameraPermissionStatus::permanentlyDenied;
  setDeviceCameraService(camera);
  open({.permissionMessage = QString("Allow the camera to see the sky.")});
  EXPECT_EQ(panelText(), "Allow the camera to see the sky.");
  EXPECT_EQ(preview->state().detail, "requested=permanentlyDenied, status=permanentlyDenied");
  // Index 1 is Retry, in the button order the previous test pins down. The second request counted
  // below comes from this click, the first from open().
  preview->messagePanel()->findChildren<ArPanelButton*>()[1]->click();
  settle();
  EXPECT_EQ(camera->requests, 2);
  EXPECT_EQ(preview->state().error, ArCameraError::permission);
}

TEST_F(ArCameraPreviewTest, AFailedReleaseIsLogged) {
  camera->cameras = {{"b", "back", CameraFacing::back}};
  // Makes the release itself fail. By then the view is gone and has no panel to show the error, so
  // the log line is the only trace to check.
  camera->failDispose = true;
  setDeviceCameraService(camera);
  orvane::testing::LogCapture log;
  open();
  delete preview;
  preview = nullptr;
  settle();
  EXPECT_TRUE(log.contains("Camera dispose failed: busy"));
}

}  // namespace
}  // namespace orvane::viewfinder
