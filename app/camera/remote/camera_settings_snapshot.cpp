/*
 * Refreshes the status of one given camera session and turns what it last reported into a plain
 * snapshot, checking before and after the refresh that the manager still holds that same session.
 */
#include "camera/remote/camera_settings_snapshot.h"

#include "camera/camera_capture_fetch.h"
#include "camera/camera_driver.h"
#include "camera/camera_error.h"
#include "camera/camera_focus_control.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/remote/camera_mode_names.h"
#include "camera/remote/camera_shoot_controller.h"

namespace orvane::camera {

QCoro::Task<CameraSettingsSnapshot> readCameraSnapshot(CameraConnectionManager& manager,
                                                       std::shared_ptr<CameraDriver> session) {
  const auto changed = [] { return CameraError(CameraErrorKind::state, "camera_changed_during_probe"); };
  co_await manager.runWithConnectedCamera<void>([session, changed](CameraDriver& current) -> QCoro::Task<> {
    // The manager supplies the camera current when the task runs, so another one is refused before
    // this refresh reads anything.
    if (&current != session.get()) throw changed();
    co_await session->readStatus();
  });
  // The exposure is read from the manager's camera: one that took over
  // during the refresh must not lend its values.
  if (manager.driver() != session) throw changed();
  CameraSettingsSnapshot snapshot;
  // Nothing is awaited after the check above, so this coroutine does not give way between it and
  // the reads that follow.
  snapshot.exposure = CameraShootController(manager).currentExposure();
  const CameraStatus& status = session->latestStatus();
  if (status.exposureProgram) {
    snapshot.exposureModeLabel = exposureModeName(session->brand(), *status.exposureProgram);
    snapshot.manualExposure = *snapshot.exposureModeLabel == "M";
  }
  if (status.focusMode) snapshot.focusModeLabel = focusModeName(session->brand(), *status.focusMode);
  const CameraFocusControl* focus = session->focusControl();
  // False also covers a body that has no focus control at all.
  snapshot.manualFocus = focus != nullptr && focus->manualFocusActive();
  const CameraCaptureFetch* fetch = session->captureFetch();
  snapshot.capturedFrameReturn = fetch != nullptr && fetch->canFetchCaptures();
  co_return snapshot;
}

}  // namespace orvane::camera
