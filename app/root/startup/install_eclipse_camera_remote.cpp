/*
 * Joins the eclipse planner to the process-wide shoot controller and the camera connection
 * manager. A listener on the manager keeps the active capture source in step with the connection,
 * and the planner's own listeners are added to the same manager. The planner's link is read from
 * the controller at the time of the call, and its runs are built over that same controller, so
 * link, capture source and runs all refer to one camera object.
 */
#include "root/startup/install_eclipse_camera_remote.h"

#include <memory>
#include <utility>

#include "camera/astro_capture/astro_capture_source.h"
#include "camera/connections/camera_clock.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/remote/camera_shoot_controller.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"

namespace orvane::root {
namespace {

// With no camera connected there is no link at all, so a returned link has connected set to true.
// The overhead and the bracket keep the link's defaults when the controller reports none.
std::optional<planning::EclipseCameraLink> shootControllerLink() {
  const std::shared_ptr<camera::CameraShootController>& controller = camera::processShootController();
  if (!controller->isConnected()) return std::nullopt;
  planning::EclipseCameraLink link;
  link.identity = controller->cameraKey();
  link.connected = true;
  if (const auto overhead = controller->averageOverheadMs()) link.perFrameMs = static_cast<double>(*overhead);
  if (const auto bracket = controller->cameraBracket())
    link.bracket = planning::CameraBracket{bracket->first, bracket->second};
  link.savesEveryFrameToHost = controller->deliversToComputer();
  return link;
}

// A connected camera becomes the capture source unless another one is
// chosen, and stops being it once no camera is connected.
void followConnectedCamera() {
  auto& active = camera::activeCaptureSource();
  const std::shared_ptr<camera::AstroCaptureSource> controller = camera::processShootController();
  const bool connected = camera::CameraConnectionManager::instance().driver() != nullptr;
  // A source that is already active is left alone. The disconnect branch below compares with the
  // controller for the same reason: losing the camera must not clear a source of another kind.
  if (connected && !active.value()) active.setValue(controller);
  if (!connected && active.value() == controller) active.setValue(nullptr);
}

}  // namespace

void installEclipseCameraRemotePorts() {
  auto& manager = camera::CameraConnectionManager::instance();
  // Kept for the process, like the manager it listens to.
  [[maybe_unused]] static const auto* follower = new platform::ListenerHandle(manager.addListener(followConnectedCamera));
  // Brings the source in line with a camera that is already connected, without waiting for the
  // manager's next change.
  followConnectedCamera();
  planning::cameraRemoteHooksPort.fill({
      .currentCameraLink = shootControllerLink,
      .listenToCameraLink =
          [](std::function<void()> listener) {
            return camera::CameraConnectionManager::instance().addListener(std::move(listener));
          },
      .createScheduleRun = [](const planning::EclipseCameraLink&, std::function<base::DateTime()> clock,
                              std::vector<common::ExposureSetting> shots) -> std::unique_ptr<planning::ScheduleRun> {
        // The link argument is ignored: the run fires through the process's controller whichever
        // link the planner passes.
        return std::make_unique<planning::ShootPlanRunner>(camera::processShootController(), std::move(clock),
                                                           camera::loopCameraClock(), std::move(shots));
      },
      .isShootController =
          [](const camera::AstroCaptureSource& source) {
            // The pointer form of the cast yields null for another kind of source, where the
            // reference form would throw.
            return dynamic_cast<const camera::CameraShootController*>(&source) != nullptr;
          },
  });
}

}  // namespace orvane::root
