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

// Opens the camera-remote page from the view `context`.
using OpenCameraRemoteHook = std::function<void(QWidget* context)>;

// Raised when a feature hook is called before its feature installed it.
class HookNotInstalled : public std::runtime_error {
 public:
  explicit HookNotInstalled(const char* hookName);
};

// Installs the camera-remote opener (start-up does this once); an empty
// function removes it. Notifies hookInstallNotifier.
void installOpenCameraRemoteHook(OpenCameraRemoteHook hook);
// Whether a camera-remote opener is installed.
bool isOpenCameraRemoteHookInstalled();
// Grows by one whenever the opener is installed or removed.
platform::ValueNotifier<int>& openCameraRemoteHookRevision();
// Opens the camera-remote page; throws HookNotInstalled without an opener.
void openCameraRemote(QWidget* context);

}  // namespace orvane::common::widgets
