#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::viewfinder {

// How the user mirrors a camera's live view.
enum class LiveViewMirror { none, horizontal, vertical, both };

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

// The connected camera as the live preview sees it.
class LivePreviewCamera {
 public:
  virtual ~LivePreviewCamera() = default;
  virtual bool supportsLiveView() const = 0;
  virtual std::unique_ptr<OpenCameraPreview> openPreview() = 0;
};

// The camera services and settings the controller follows: the connection
// manager and the SharpCap bridge client (each only notifies), the active
// camera, and the live-view rotation (quarter turns) and mirror settings.
struct LivePreviewServices {
  platform::Listenable* connectionManager = nullptr;
  platform::ValueNotifier<std::shared_ptr<LivePreviewCamera>>* activeCamera = nullptr;
  platform::Listenable* sharpCapClient = nullptr;
  platform::ValueNotifier<int>* rotationQuarterTurns = nullptr;
  platform::ValueNotifier<LiveViewMirror>* mirror = nullptr;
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

  // Starts the stream of the active camera; false (and nothing started) when
  // no camera is active or it has no live view.
  bool start();
  // Ends the stream, the listeners and the frame; only the first call after
  // a start has an effect.
  void stop();
  // Removes the settings and camera-service registrations once.
  void removeListeners();
  // Stops when the active camera is gone or has no live view.
  void checkAvailability();

  bool running() const { return running_; }
  bool listening() const { return listening_; }
  bool decoding() const { return decoding_; }
  const std::optional<QImage>& image() const { return image_; }
  // Frames given up: dropped while one was decoding, or not decodable.
  int droppedFrames() const { return droppedFrames_; }
  int rotationQuarterTurns() const;
  LiveViewMirror mirror() const;

  platform::ListenerHandle addListener(std::function<void()> listener) override;

 private:
  void onFrame(const QByteArray& jpeg);
  void notify() { listeners_.notify(); }

  LivePreviewServices services_;
  std::function<void()> refreshOwner_;
  std::unique_ptr<OpenCameraPreview> openPreview_;
  platform::ListenerHandle frameSubscription_;
  std::optional<QImage> image_;
  bool decoding_ = false;
  bool running_ = false;
  bool listening_ = false;
  int droppedFrames_ = 0;
  platform::ListenerHandle settingsListening_;
  platform::ListenerHandle availabilityListening_;
  platform::ListenerList<> listeners_;
};

}  // namespace orvane::viewfinder
