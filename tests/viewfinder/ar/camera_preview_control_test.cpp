/*
 * Exercises the start and disposal of the camera preview against a simulated camera service. A
 * start gets permission, picks a camera, opens a controller, sets zoom and orientation, and then
 * stores the controller in the state and hands it to the view's callback. The tests break that
 * path at different points and check what is left: an issue in the state, a log line, or a
 * controller that has been disposed. The fixture holds the service, the preferences and the
 * controllers handed out, so these carry over between starts within one test.
 */
#include "viewfinder/ar/camera_preview_control.h"

#include <gtest/gtest.h>

#include "platform/core/async.h"
#include "simulated_device_camera.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

using testing::SimulatedCameraService;

class CameraPreviewControlTest : public ::testing::Test {
 protected:
  // Member initializers run before this body, so `service` is already set although it is declared
  // further down.
  CameraPreviewControlTest() { setDeviceCameraService(service); }
  ~CameraPreviewControlTest() override { setDeviceCameraService(nullptr); }

  // Runs a start to its end and returns the state it filled. Any onControllerReady in the given
  // view is replaced by one that collects into `ready`, so a test that needs its own callback has
  // to build the state itself.
  std::shared_ptr<CameraPreviewState> start(CameraPreviewView view = {}) {
    auto state = std::make_shared<CameraPreviewState>();
    state->view = std::move(view);
    state->view.onControllerReady = [this](std::shared_ptr<ArCameraController> controller) {
      ready.push_back(std::move(controller));
    };
    orvane::testing::runTask(startCameraPreview(state, preferences));
    return state;
  }

  std::shared_ptr<SimulatedCameraService> service = std::make_shared<SimulatedCameraService>();
  OverlayPreferences preferences;
  std::vector<std::shared_ptr<ArCameraController>> ready;
};

TEST_F(CameraPreviewControlTest, TheDesktopBuildReportsNoCamera) {
  // Takes out the service that the fixture has just installed. Having none is an ordinary case,
  // reported as an issue but without the log line that a refused permission gets.
  setDeviceCameraService(nullptr);
  orvane::testing::LogCapture log;
  const auto state = start();
  EXPECT_EQ(state->issue, CameraPreviewIssue::noCamera);
  EXPECT_FALSE(state->controller);
  EXPECT_FALSE(log.contains("Camera unavailable"));
  EXPECT_TRUE(ready.empty());
}

TEST_F(CameraPreviewControlTest, PrefersTheBackCameraElseTheFirst) {
  struct Case {
    std::vector<DeviceCameraDescription> cameras;
    std::string chosen;
  };
  // The third case has no back camera, so the external one wins by coming first, although a front
  // camera follows it.
  const std::vector<Case> cases = {
      {{{"front", "Front", CameraFacing::front}, {"back", "Back", CameraFacing::back}}, "back"},
      {{{"front", "Front", CameraFacing::front}}, "front"},
      {{{"usb", "USB", CameraFacing::external}, {"front", "Front", CameraFacing::front}}, "usb"},
  };
  for (const Case& c : cases) {
    service->cameras = c.cameras;
    // The fixture's list grows with each start, so it is emptied to let the size check below count
    // this case alone.
    ready.clear();
    const auto state = start();
    ASSERT_TRUE(state->controller) << c.chosen;
    EXPECT_EQ(state->controller->description().id, c.chosen);
    EXPECT_FALSE(state->issue);
    EXPECT_FALSE(state->startRun);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0], state->controller);
    EXPECT_EQ(service->lastOptions, CameraControllerOptions{});
    EXPECT_EQ(service->last->locked, CaptureOrientation::portraitUp);
  }
  // A completed start records the preview size in the preferences; one cut short leaves it unset,
  // as a later test checks.
  EXPECT_EQ(preferences.cameraPreviewSize, QSize(1920, 1080));
}

// The zoom is target length over reference length, kept within the camera's range. The target is
// the wanted focal length, else the length of the view's lens. The reference is the view's lens if
// it belongs to the opened camera, else the device's wide lens, else its first lens, else the
// view's lens after all. With 52 mm wanted on a 26 mm lens the zoom is 2, or 1.5 where the camera
// ends there. Without a usable target or reference it stays 1.
TEST_F(CameraPreviewControlTest, ZoomsToTheWantedFocalLengthWithinTheCameraRange) {
  struct Case {
    const char* name;
    CameraPreviewView view;
    std::vector<OverlayPreferences::DeviceLens> lenses;
    double minZoom, maxZoom;
    double zoom;
  };
  const auto lens = [](std::string cameraId, double mm) { return CameraPreviewView::Lens{std::move(cameraId), mm}; };
  const std::vector<Case> cases = {
      {"52 mm on a 26 mm wide lens", {.focalLength = 52}, {{"ultraWide", 13}, {"wide", 26}}, 1, 8, 2},
      {"capped at the maximum", {.focalLength = 52}, {{"wide", 26}}, 1, 1.5, 1.5},
      {"13 mm clamped up to the minimum", {.focalLength = 13}, {{"wide", 26}}, 1, 8, 1},
      {"without a wide lens the first", {.focalLength = 100}, {{"telephoto", 50}, {"tele2", 77}}, 1, 8, 2},
      {"the view's lens on its own camera", {.lens = lens("back", 28), .focalLength = 56}, {{"wide", 26}}, 1, 8, 2},
      {"the lens's own length as target", {.lens = lens("other", 78)}, {{"wide", 26}}, 1, 8, 3},
      {"no lenses: the view's lens", {.lens = lens("other", 20), .focalLength = 60}, {}, 1, 8, 3},
      {"no target", {}, {{"wide", 26}}, 1, 8, 1},
      {"no reference", {.focalLength = 50}, {}, 1, 8, 1},
      {"a zero target", {.focalLength = 0}, {{"wide", 26}}, 1, 8, 1},
  };
  service->cameras = {{"back", "Back", CameraFacing::back}};
  for (const Case& c : cases) {
    preferences.lenses = c.lenses;
    // Replaced in every round because it refers to the loop's current case. It sets the range on
    // the camera before the zoom is worked out.
    service->prepare = [&](testing::SimulatedCamera& camera) {
      camera.minZoom = c.minZoom;
      camera.maxZoom = c.maxZoom;
    };
    const auto state = start(c.view);
    ASSERT_TRUE(state->controller) << c.name;
    EXPECT_DOUBLE_EQ(service->last->zoom_, c.zoom) << c.name;
  }
}

TEST_F(CameraPreviewControlTest, ZoomAndOrientationFailuresLeaveThePreviewRunning) {
  service->cameras = {{"back", "Back", CameraFacing::back}};
  // A 26 mm lens and a wanted 52 mm call for zoom 2, so the failing zoom call is really reached.
  preferences.lenses = {{"wide", 26}};
  service->prepare = [](testing::SimulatedCamera& camera) {
    camera.failZoom = true;
    camera.failOrientation = true;
  };
  const auto state = start({.focalLength = 52});
  EXPECT_TRUE(state->controller);
  EXPECT_FALSE(state->issue);
}

TEST_F(CameraPreviewControlTest, ARefusedPermissionIsAnIssueWithItsDetail) {
  service->cameras = {{"back", "Back", CameraFacing::back}};
  service->permission = CameraPermissionStatus::denied;
  // The answer to the request differs from the status on purpose, so the detail shows which value
  // came from where.
  service->answerToRequest = CameraPermissionStatus::permanentlyDenied;
  orvane::testing::LogCapture log;
  const auto state = start();
  EXPECT_EQ(state->issue, CameraPreviewIssue::permission);
  EXPECT_EQ(state->permissionDetail, "requested=permanentlyDenied, status=denied");
  EXPECT_TRUE(log.contains("Camera unavailable: requested=permanentlyDenied, status=denied"));
  EXPECT_FALSE(state->controller);
  // A refusal ends the start before any controller is created, so there is nothing to dispose.
  EXPECT_EQ(service->last, nullptr);
}

TEST_F(CameraPreviewControlTest, APermissionGrantedOnRequestIsNotReadAgain) {
  service->cameras = {{"back", "Back", CameraFacing::back}};
  service->permission = CameraPermissionStatus::denied;
  service->answerToRequest = CameraPermissionStatus::granted;
  const auto state = start();
  EXPECT_TRUE(state->controller);
  EXPECT_EQ(service->checks, 1);
  EXPECT_EQ(service->requests, 1);
  EXPECT_FALSE(state->permissionDetail);
}

TEST_F(CameraPreviewControlTest, AStateGoneWhileTheCameraOpensDisposesTheNewController) {
  service->cameras = {{"back", "Back", CameraFacing::back}};
  auto state = std::make_shared<CameraPreviewState>();
  bool called = false;
  state->view.onControllerReady = [&](std::shared_ptr<ArCameraController>) { called = true; };
  // The state is unmounted from inside the camera's initialization, at the moment when the start
  // is waiting for it. The hook needs the state in advance, which is why start() is not used here.
  service->prepare = [&](testing::SimulatedCamera& camera) { camera.onInitialize = [&] { state->mounted = false; }; };
  orvane::testing::runTask(startCameraPreview(state, preferences));
  EXPECT_FALSE(state->controller);
  EXPECT_FALSE(called);
  // The controller never reaches the state or the callback, so nobody else could dispose it; the
  // start has to do so itself.
  EXPECT_EQ(service->disposals, 1);
  EXPECT_FALSE(preferences.cameraPreviewSize);
}

TEST_F(CameraPreviewControlTest, ACameraThatWillNotOpenCountsAsNoneAndIsReleased) {
  service->cameras = {{"back", "Back", CameraFacing::back}};
  service->prepare = [](testing::SimulatedCamera& camera) { camera.failInitialize = true; };
  const auto state = start();
  EXPECT_EQ(state->issue, CameraPreviewIssue::noCamera);
  // Even a controller that failed to initialize is disposed, so a failed opening does not keep the
  // device.
  EXPECT_EQ(service->disposals, 1);
  EXPECT_TRUE(ready.empty());
}

TEST_F(CameraPreviewControlTest, DisposingLogsAFailureAndIgnoresNone) {
  service->cameras = {{"back", "Back", CameraFacing::back}};
  service->failDispose = true;
  auto state = start();
  // The capture begins after the start, so it holds only what disposing logs.
  orvane::testing::LogCapture log;
  orvane::testing::runTask(disposeCameraController(nullptr));
  EXPECT_EQ(service->disposals, 0);
  // The failure is logged and does not leave the task, so a caller can dispose without handling
  // errors.
  orvane::testing::runTask(disposeCameraController(state->controller));
  EXPECT_EQ(service->disposals, 1);
  EXPECT_TRUE(log.contains("Camera dispose failed: busy"));
}

}  // namespace
}  // namespace orvane::viewfinder
