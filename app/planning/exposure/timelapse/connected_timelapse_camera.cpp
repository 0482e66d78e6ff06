/*
 * Turns the connected camera driver into the description and read operation that the sheet's state
 * works with. The driver is looked up once, when the sheet asks for a camera; each later read goes
 * back to that same driver and converts its settings snapshot through readinessOf.
 */
#include "planning/exposure/timelapse/connected_timelapse_camera.h"

#include "camera/camera_driver.h"
#include "camera/camera_error.h"
#include "camera/connections/camera_connection_manager.h"

namespace orvane::planning {

CameraExposureReadiness readinessOf(const camera::CameraSettingsSnapshot& snapshot) {
  CameraExposureReadiness readiness;
  // Without an exposure in the snapshot currentExposure stays none, which findPreparationBlocker
  // reports as manualExposure.
  if (snapshot.exposure) {
    readiness.currentExposure = CameraExposure{.iso = static_cast<int>(snapshot.exposure->iso),
                                               .fNumber = snapshot.exposure->fNumber,
                                               .shutterSeconds = snapshot.exposure->shutterSeconds};
  }
  readiness.exposureModeName = snapshot.exposureModeLabel;
  // An unknown exposure mode counts as not manual, so the test shot stays blocked.
  readiness.manualExposure = snapshot.manualExposure.value_or(false);
  readiness.focusModeName = snapshot.focusModeLabel;
  readiness.manualFocus = snapshot.manualFocus;
  readiness.jpegPhotoReturn = snapshot.capturedFrameReturn;
  return readiness;
}

std::optional<AdaptiveTimelapseCamera> connectedTimelapseCamera(camera::CameraConnectionManager& manager) {
  const std::shared_ptr<camera::CameraDriver> session = manager.driver();
  if (!session || manager.linkState() != camera::CameraLinkState::connected) return std::nullopt;
  // takePretest is left empty here, and runJpegPretest then ends with captureFailed. The read
  // below keeps a plain pointer to the manager, which must outlive it.
  AdaptiveTimelapseCamera camera;
  camera.brand = session->brand();
  camera.brandName = camera::cameraMakerName(session->brand());
  // The session is held weakly: the sheet must not keep a camera that went.
  camera.readReadiness = [manager = &manager, opened = std::weak_ptr<camera::CameraDriver>(
                                                  session)]() -> QCoro::Task<CameraExposureReadiness> {
    // The strong reference lives in the coroutine frame and keeps the driver alive until the
    // snapshot has arrived.
    const std::shared_ptr<camera::CameraDriver> held = opened.lock();
    if (!held) throw camera::CameraError(camera::CameraErrorKind::state, "camera_changed_during_probe");
    co_return readinessOf(co_await camera::readCameraSnapshot(*manager, held));
  };
  return camera;
}

}  // namespace orvane::planning
