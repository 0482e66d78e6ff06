#pragma once

#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "common/state/coalesced_notifier.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "weather/shared_views/ports.h"

namespace orvane::weather {

// The camera device list of the camera-connect dialog. While shown it listens
// to the SharpCap bridge client and the native astro source provider, keeps a
// camera-event subscription and refreshes every 10 seconds; `changes()` tells
// the list view to re-read. Disposal releases all of it.
class CameraDeviceListState {
 public:
  static constexpr int kRefreshIntervalMs = 10'000;

  // `subscribeCameraEvents` may be empty (no camera event stream); `refresh`
  // re-reads the device list and runs on every change, event and tick.
  CameraDeviceListState(platform::Listenable& sharpCapBridge, platform::Listenable& nativeAstroSources,
                        const std::function<platform::ListenerHandle(std::function<void()>)>& subscribeCameraEvents,
                        std::function<void()> refresh);
  ~CameraDeviceListState();
  CameraDeviceListState(const CameraDeviceListState&) = delete;
  CameraDeviceListState& operator=(const CameraDeviceListState&) = delete;

  // Releases, in this order: the bridge and provider listeners, the event
  // subscription, the refresh timer, then the controller. A second call does nothing.
  void dispose();

  bool disposed() const { return controller_ == nullptr; }
  // The list's controller; none once disposed.
  common::CoalescedNotifier* changes() const { return controller_.get(); }
  bool refreshTimerActive() const { return timer_ && timer_->isActive(); }

 private:
  void onChange();

  std::function<void()> refresh_;
  platform::ListenerHandle bridgeListener_;
  platform::ListenerHandle providerListener_;
  platform::ListenerHandle cameraEvents_;
  std::unique_ptr<QTimer> timer_;
  std::unique_ptr<common::CoalescedNotifier> controller_;
};

// A camera-remote view whose settings may offer its camera, with its
// parameters, to focus assistance. Disposal withdraws the offer when the view
// was configured to make it, then disposes the view's notifier.
class CameraFocusSourceState {
 public:
  explicit CameraFocusSourceState(bool offersCameraForFocus);
  ~CameraFocusSourceState();
  CameraFocusSourceState(const CameraFocusSourceState&) = delete;
  CameraFocusSourceState& operator=(const CameraFocusSourceState&) = delete;

  void dispose();

  bool offersCameraForFocus() const { return offersCamera_; }
  common::CoalescedNotifier* changes() const { return notifier_.get(); }

 private:
  bool offersCamera_;
  std::unique_ptr<common::CoalescedNotifier> notifier_;
};

}  // namespace orvane::weather
