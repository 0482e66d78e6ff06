/*
 * Ties listeners, a timer and notifiers to the lifetime of two view states. In the device list,
 * bridge, provider, camera event and timer signals all meet in onChange(), which refreshes before
 * it notifies. Both classes use their notifier pointer as the mark of being disposed, so dispose()
 * can be called early and again by the destructor.
 */
#include "weather/shared_views/camera_remote_view_states.h"

namespace orvane::weather {

CameraDeviceListState::CameraDeviceListState(
    platform::Listenable& sharpCapBridge, platform::Listenable& nativeAstroSources,
    const std::function<platform::ListenerHandle(std::function<void()>)>& subscribeCameraEvents,
    std::function<void()> refresh)
    : refresh_(std::move(refresh)),
      timer_(std::make_unique<QTimer>()),
      controller_(std::make_unique<common::CoalescedNotifier>()) {
  bridgeListener_ = sharpCapBridge.addListener([this] { onChange(); });
  providerListener_ = nativeAstroSources.addListener([this] { onChange(); });
  if (subscribeCameraEvents) cameraEvents_ = subscribeCameraEvents([this] { onChange(); });
  timer_->setInterval(kRefreshIntervalMs);
  // The connection ends with the timer, which this object owns, so the captured pointer does not
  // outlive it.
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { onChange(); });
  timer_->start();
}

CameraDeviceListState::~CameraDeviceListState() { dispose(); }

void CameraDeviceListState::onChange() {
  if (disposed()) return;
  if (refresh_) refresh_();
  controller_->notifyChanged();
}

void CameraDeviceListState::dispose() {
  if (disposed()) return;
  bridgeListener_.remove();
  providerListener_.remove();
  cameraEvents_.remove();
  if (timer_) {
    timer_->stop();
    timer_.reset();
  }
  // Reset last, since a null controller is what makes disposed() true.
  controller_.reset();
}

CameraFocusSourceState::CameraFocusSourceState(bool offersCameraForFocus)
    : offersCamera_(offersCameraForFocus), notifier_(std::make_unique<common::CoalescedNotifier>()) {}

CameraFocusSourceState::~CameraFocusSourceState() { dispose(); }

void CameraFocusSourceState::dispose() {
  // The null test also ensures that the offer is withdrawn only once.
  if (!notifier_) return;
  if (offersCamera_) {
    if (const auto& withdraw = cameraViewsCameraPort.get().setFocusCameraSource) withdraw(std::nullopt);
  }
  notifier_.reset();
}

}  // namespace orvane::weather
