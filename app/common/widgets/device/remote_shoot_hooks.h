#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/core/listenable.h"
#include "platform/core/value_notifier.h"

class QWidget;

namespace orvane::common::inline widgets {

// A remote-shoot controller as the device pages see it: the camera-remote
// feature implements it and notifies its listeners when isActive changes.
class RemoteShootController : public platform::Listenable {
 public:
  // Whether the controller is shooting or armed right now.
  virtual bool isActive() const = 0;
};

// The application-wide current remote-shoot controller; null while the
// camera-remote feature has none (or is not part of the build).
platform::ValueNotifier<std::shared_ptr<RemoteShootController>>& remoteShootController();

// Raised when a feature's hook is called while the feature is not there.
class HookNotInstalled : public std::runtime_error {
 public:
  explicit HookNotInstalled(const char* hookName);
};

// Whether the camera-remote feature can open its page (DeviceCameraPort).
bool isOpenCameraRemoteHookInstalled();
// Opens the camera-remote page from the view `context`; throws
// HookNotInstalled without the camera-remote feature.
void openCameraRemote(QWidget* context);

}  // namespace orvane::common::widgets
