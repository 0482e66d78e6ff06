#include "viewfinder/ar/live_preview_controller.h"

#include <QBuffer>
#include <QImageReader>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"

namespace orvane::viewfinder {
namespace {

// One registration over the sources that are given.
platform::ListenerHandle listenToGiven(std::initializer_list<platform::Listenable*> sources,
                                       const std::function<void()>& listener) {
  auto handles = std::make_shared<std::vector<platform::ListenerHandle>>();
  for (platform::Listenable* source : sources) {
    if (source != nullptr) handles->push_back(source->addListener(listener));
  }
  return platform::ListenerHandle([handles] { handles->clear(); });
}

}  // namespace

LivePreviewController::LivePreviewController(LivePreviewServices services, std::function<void()> refreshOwner)
    : services_(services), refreshOwner_(std::move(refreshOwner)) {}

LivePreviewController::~LivePreviewController() { stop(); }

platform::ListenerHandle LivePreviewController::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

int LivePreviewController::rotationQuarterTurns() const {
  const int turns = services_.rotationQuarterTurns != nullptr ? services_.rotationQuarterTurns->value() : 0;
  return ((turns % 4) + 4) % 4;
}

camera::PreviewMirrorMode LivePreviewController::mirror() const {
  return services_.mirror != nullptr ? services_.mirror->value() : camera::PreviewMirrorMode::none;
}

QCoro::Task<bool> LivePreviewController::start() {
  const std::shared_ptr<LivePreviewCamera> camera =
      services_.activeCamera != nullptr ? services_.activeCamera->value() : nullptr;
  if (!camera || !camera->supportsLiveView()) co_return false;
  if (running_) co_return true;
  running_ = true;
  const int run = ++run_;
  const auto notifyAll = [this] { notify(); };
  settingsListening_ = listenToGiven({services_.rotationQuarterTurns, services_.mirror}, notifyAll);
  availabilityListening_ = listenToGiven(
      {services_.connectionManager, services_.activeCamera, services_.sharpCapClient}, [this] { checkAvailability(); });
  listening_ = true;
  notify();

  // The controller may go, or stop and start again, while the preview opens.
  const std::weak_ptr<LivePreviewController*> self = self_;
  std::unique_ptr<OpenCameraPreview> opened;
  try {
    opened = co_await camera->openPreview();
  } catch (const std::exception& error) {
    platform::logLine(logPrefix() + camera->displayName() + " could not open preview: " + error.what());
    if (!self.expired() && run == run_) stop();
    co_return false;
  }
  if (self.expired() || !running_ || run != run_) {
    if (opened) opened->close();
    co_return false;
  }
  if (!opened) {
    platform::logLine(logPrefix() + camera->displayName() + " gave no preview");
    stop();
    co_return false;
  }
  openPreview_ = std::move(opened);
  frameSubscription_ = openPreview_->listen([this](const QByteArray& jpeg) { onFrame(jpeg); }, [this] { onEnd(); },
                                            [this](const std::string& error) {
                                              platform::logLine(logPrefix() + "live view error: " + error);
                                              onEnd();
                                            });
  co_return true;
}

void LivePreviewController::onEnd() {
  if (!running_) return;
  stop();
  if (refreshOwner_) refreshOwner_();
}

void LivePreviewController::onFrame(const QByteArray& jpeg) {
  if (!running_) return;
  // A frame that comes during a decode is dropped, not queued: the view
  // keeps up with the camera instead of falling behind it.
  if (decoding_) {
    ++droppedFrames_;
    return;
  }
  decoding_ = true;
  platform::runDetached(decode(self_, run_, jpeg));
}

QCoro::Task<> LivePreviewController::decode(std::weak_ptr<LivePreviewController*> self, int run, QByteArray jpeg) {
  struct Decoded {
    QImage image;
    QString error;
  };
  Decoded decoded = co_await platform::runInBackground([jpeg] {
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer, "JPEG");
    Decoded result;
    result.image = reader.read();
    if (result.image.isNull()) result.error = reader.errorString();
    return result;
  });
  const std::shared_ptr<LivePreviewController*> alive = self.lock();
  if (!alive) co_return;
  LivePreviewController& controller = **alive;
  // Frames are dropped while this decode runs, also in a later run, so the
  // flag is this decode's; one that outlives its run sets no image.
  controller.decoding_ = false;
  if (!controller.running_ || run != controller.run_) co_return;
  if (decoded.image.isNull()) {
    ++controller.droppedFrames_;
    platform::logLine(controller.logPrefix() + "frame decode failed: " + decoded.error.toStdString());
    co_return;
  }
  // The older frame is released as the new one takes its place.
  controller.image_ = std::move(decoded.image);
  controller.notify();
}

void LivePreviewController::stop() {
  if (!running_) return;
  running_ = false;
  removeListeners();
  frameSubscription_.remove();
  if (openPreview_) {
    openPreview_->close();
    // Released after the current event: a stop from the stream's own end or
    // error callback returns into the preview.
    platform::scheduleMicrotask([closed = std::shared_ptr<OpenCameraPreview>(std::move(openPreview_))] {});
  }
  image_.reset();
  notify();
}

void LivePreviewController::dispose() {
  stop();
  listeners_.clear();
}

void LivePreviewController::removeListeners() {
  if (!listening_) return;
  listening_ = false;
  settingsListening_.remove();
  availabilityListening_.remove();
}

void LivePreviewController::checkAvailability() {
  if (!running_) return;
  const std::shared_ptr<LivePreviewCamera> camera =
      services_.activeCamera != nullptr ? services_.activeCamera->value() : nullptr;
  if (camera && camera->supportsLiveView()) return;
  // A camera that went away stops the preview without an error message.
  onEnd();
}

}  // namespace orvane::viewfinder
