#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "camera/core/preview_mirror_mode.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::viewfinder {

// A camera's open preview: its stream of JPEG frames, closed when done.
class OpenCameraPreview {
 public:
  virtual ~OpenCameraPreview() = default;
  // Subscribes to the frames; the handle cancels the subscription.
  virtual platform::ListenerHandle listen(std::function<void(const QByteArray& jpeg)> onFrame,
                                          std::function<void()> onEnd,
                                          std::function<void(const std::string& error)> onError) = 0;
  virtual void close() = 0;
};

// The active capture source as the live preview sees it.
class LivePreviewCamera {
 public:
  virtual ~LivePreviewCamera() = default;
  virtual std::string displayName() const = 0;
  // Whether it can give a preview now.
  virtual bool supportsLiveView() const = 0;
  // The opened preview; none when the source gives none. Fails with the
  // source's own error.
  virtual QCoro::Task<std::unique_ptr<OpenCameraPreview>> openPreview() = 0;
};

// The camera services and settings the controller follows: the connection
// manager and the SharpCap bridge client (each only notifies), the active
// camera, and the live-view rotation (quarter turns) and mirror settings;
// `logTag` names the view in the log lines ("ridizu[<tag>]: ...").
struct LivePreviewServices {
  platform::Listenable* connectionManager = nullptr;
  platform::ValueNotifier<std::shared_ptr<LivePreviewCamera>>* activeCamera = nullptr;
  platform::Listenable* sharpCapClient = nullptr;
  platform::ValueNotifier<int>* rotationQuarterTurns = nullptr;
  platform::ValueNotifier<camera::PreviewMirrorMode>* mirror = nullptr;
  std::string logTag = "live";
};

// Opens the active camera's preview, decodes its frames and keeps the newest;
// stops by itself, asking the owning page to refresh, when the camera goes or
// loses live-view support. Notifies its listeners on every new frame, on the
// settings' changes and when it stops. UI thread only.
class LivePreviewController : public platform::Listenable {
 public:
  // `refreshOwner` asks the owning page to refresh (it then shows its
  // live-view mode as off).
  LivePreviewController(LivePreviewServices services, std::function<void()> refreshOwner);
  ~LivePreviewController() override;

  // Starts the stream of the active camera; answers whether a preview now
  // runs: false when no camera is active, it has no live view, its preview
  // could not be opened or the controller was stopped while it opened.
  QCoro::Task<bool> start();
  // Ends the stream, the listeners and the frame; only the first call after
  // a start has an effect.
  void stop();
  // Stops and lets the listeners go; the controller stays silent after.
  void dispose();
  // Removes the settings and camera-service registrations once.
  void removeListeners();
  // Stops when the active camera is gone or has no live view.
  void checkAvailability();

  bool running() const { return running_; }
  bool listening() const { return listening_; }
  bool decoding() const { return decoding_; }
  const std::optional<QImage>& image() const { return image_; }
  // Frames given up: dropped while one was decoding, or not decodable.
  // Frames decode off the UI thread; the newest decoded one is kept.
  int droppedFrames() const { return droppedFrames_; }
  int rotationQuarterTurns() const;
  camera::PreviewMirrorMode mirror() const;

  platform::ListenerHandle addListener(std::function<void()> listener) override;

 private:
  void onFrame(const QByteArray& jpeg);
  static QCoro::Task<> decode(std::weak_ptr<LivePreviewController*> self, int run, QByteArray jpeg);
  // The stream's end, after an error too: the owner shows live view off.
  void onEnd();
  void notify() { listeners_.notify(); }
  std::string logPrefix() const { return "ridizu[" + services_.logTag + "]: "; }

  LivePreviewServices services_;
  std::function<void()> refreshOwner_;
  std::unique_ptr<OpenCameraPreview> openPreview_;
  platform::ListenerHandle frameSubscription_;
  std::optional<QImage> image_;
  bool decoding_ = false;
  bool running_ = false;
  bool listening_ = false;
  int droppedFrames_ = 0;
  // Counts starts, so that an open or a decode that outlives its run is
  // recognised; `self_` lets them see a controller that went.
  int run_ = 0;
  std::shared_ptr<LivePreviewController*> self_ = std::make_shared<LivePreviewController*>(this);
  platform::ListenerHandle settingsListening_;
  platform::ListenerHandle availabilityListening_;
  platform::ListenerList<> listeners_;
};

}  // namespace orvane::viewfinder
