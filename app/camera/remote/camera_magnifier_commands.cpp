/*
 * Sends magnifier changes to the live view of the connected camera. Both public functions build a
 * write coroutine and hand it to runQuietCameraAction, while the write itself runs inside
 * runWithConnectedCamera, which supplies the driver.
 */
#include "camera/remote/camera_magnifier_commands.h"

#include "camera/camera_driver.h"
#include "camera/camera_live_view.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/remote/quiet_camera_action.h"

namespace orvane::camera {

namespace {

CameraLiveView& liveViewOf(CameraDriver& camera) {
  CameraLiveView* live = camera.liveView();
  // The dereference below relies on this call not returning.
  if (live == nullptr) camera.refuseUnsupported("setMagnifier");
  return *live;
}

QCoro::Task<> writeLevel(CameraConnectionManager& manager, std::int64_t level) {
  co_await manager.runWithConnectedCamera<void>(
      [level](CameraDriver& camera) -> QCoro::Task<> { co_await liveViewOf(camera).setMagnifierLevel(level); });
}

QCoro::Task<> writePosition(CameraConnectionManager& manager, NormalisedPoint point) {
  co_await manager.runWithConnectedCamera<void>([point](CameraDriver& camera) -> QCoro::Task<> {
    CameraLiveView& live = liveViewOf(camera);
    // Derived from the readings at the time of the write, so level and position go out together as
    // one matching set; without a target nothing is written.
    const std::optional<MagnifierTarget> target = magnifierTarget(live.magnifierReadings(), point);
    if (!target) camera.refuseUnsupported("setMagnifier");
    co_await live.setMagnifier(target->level, target->x, target->y);
  });
}

}  // namespace

QCoro::Task<> askMagnifierLevel(CameraConnectionManager& manager, std::int64_t level) {
  return runQuietCameraAction(writeLevel(manager, level));
}

QCoro::Task<> askMagnifierPosition(CameraConnectionManager& manager, NormalisedPoint point) {
  return runQuietCameraAction(writePosition(manager, point));
}

}  // namespace orvane::camera
