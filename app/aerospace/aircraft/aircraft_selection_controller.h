#pragma once

#include <memory>

#include "aerospace/aircraft/aircraft_mount_intercept.h"
#include "common/state/coalesced_notifier.h"
#include "platform/core/listener_handle.h"
#include "platform/services/app_lifecycle.h"

namespace orvane::aerospace {

// The controller of the live-aircraft selection on the home map. It owns at
// most one mount intercept and observes the application's lifecycle, so that
// the mount never keeps moving while nobody sees the screen. UI thread only.
class AircraftSelectionController : public common::CoalescedNotifier {
 public:
  explicit AircraftSelectionController(
      platform::services::AppLifecycle& lifecycle = platform::services::AppLifecycle::instance());

  // The current intercept, or null while none has been started.
  std::shared_ptr<AircraftMountIntercept> intercept;

  // Whether the intercept exists and is running (positioning to locked).
  bool interceptActive() const;

  // On paused or hidden, starts stopping a running intercept without waiting
  // for it; a failure of the stop is dropped. Other states change nothing.
  void stopInterceptOnPause(platform::services::AppLifecycleState state);

 private:
  platform::ListenerHandle lifecycleObserver_;
};

// The application's controller, made on first use.
AircraftSelectionController& aircraftSelectionController();

}  // namespace orvane::aerospace
