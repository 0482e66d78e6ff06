/*
 * Registers two ways to the camera remote: a builder that returns a new page and ignores its
 * second flag, and an action that opens the page as a detached task, without waiting for it.
 */
#include "root/startup/install_camera_remote.h"

#include "camera/remote/ui/camera_remote_page.h"
#include "common/widgets/device/ports.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/ports.h"
#include "platform/core/async.h"

namespace orvane::root {

void installCameraRemotePorts() {
  common::dialogsCameraPort.fill({
      .cameraRemotePage = [](bool openOnLiveView, bool) -> QWidget* {
        return new camera::CameraRemotePage(openOnLiveView);
      },
  });
  common::deviceCameraPort.fill({
      .openCameraRemote = [](QWidget* context) { platform::runDetached(common::openCameraRemotePage(context, true)); },
  });
}

}  // namespace orvane::root
