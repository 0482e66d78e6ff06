#include "common/widgets/device/remote_shoot_hooks.h"

#include <string>

#include "common/widgets/device/ports.h"

namespace orvane::common::inline widgets {

HookNotInstalled::HookNotInstalled(const char* hookName)
    : std::runtime_error(std::string("not available: ") + hookName + " is not installed") {}

platform::ValueNotifier<std::shared_ptr<RemoteShootController>>& remoteShootController() {
  static platform::ValueNotifier<std::shared_ptr<RemoteShootController>> notifier;
  return notifier;
}

bool isOpenCameraRemoteHookInstalled() { return static_cast<bool>(deviceCameraPort.get().openCameraRemote); }

void openCameraRemote(QWidget* context) {
  const auto& open = deviceCameraPort.get().openCameraRemote;
  if (!open) throw HookNotInstalled("openCameraRemoteHook");
  open(context);
}

}  // namespace orvane::common::widgets
