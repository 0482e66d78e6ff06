#include "common/widgets/device/remote_shoot_hooks.h"

#include <string>

namespace orvane::common::inline widgets {
namespace {

OpenCameraRemoteHook& cameraRemoteHook() {
  static OpenCameraRemoteHook hook;
  return hook;
}

}  // namespace

HookNotInstalled::HookNotInstalled(const char* hookName)
    : std::runtime_error(std::string("not available: ") + hookName + " is not installed") {}

platform::ValueNotifier<std::shared_ptr<RemoteShootController>>& remoteShootController() {
  static platform::ValueNotifier<std::shared_ptr<RemoteShootController>> notifier;
  return notifier;
}

platform::ValueNotifier<int>& openCameraRemoteHookRevision() {
  static platform::ValueNotifier<int> revision;
  return revision;
}

void installOpenCameraRemoteHook(OpenCameraRemoteHook hook) {
  cameraRemoteHook() = std::move(hook);
  openCameraRemoteHookRevision().setValue(openCameraRemoteHookRevision().value() + 1);
}

bool isOpenCameraRemoteHookInstalled() { return static_cast<bool>(cameraRemoteHook()); }

void openCameraRemote(QWidget* context) {
  if (!cameraRemoteHook()) throw HookNotInstalled("openCameraRemoteHook");
  cameraRemoteHook()(context);
}

}  // namespace orvane::common::widgets
