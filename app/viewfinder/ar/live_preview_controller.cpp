#include "viewfinder/ar/live_preview_controller.h"

#include <vector>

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

LiveViewMirror LivePreviewController::mirror() const {
  return services_.mirror != nullptr ? services_.mirror->value() : LiveViewMirror::none;
}

bool LivePreviewController::start() {
  if (running_) return true;
  const std::shared_ptr<LivePreviewCamera> camera =
      services_.activeCamera != nullptr ? services_.activeCamera->value() : nullptr;
  if (!camera || !camera->supportsLiveView()) return false;
  openPreview_ = camera->openPreview();
  if (!openPreview_) return false;
  running_ = true;
  frameSubscription_ = openPreview_->listen(
      [this](const QByteArray& jpeg) { onFrame(jpeg); },
      // The stream's end and errors stop the preview; the owner shows it off.
      // `self`: stopping may release this callback while it runs.
      [this] {
        LivePreviewController* self = this;
        self->stop();
        if (self->refreshOwner_) self->refreshOwner_();
      },
      [this](const std::string& error) {
        LivePreviewController* self = this;
        platform::logLine("live preview stream failed: " + error);
        self->stop();
        if (self->refreshOwner_) self->refreshOwner_();
      });
  const auto notifyAll = [this] { notify(); };
  settingsListening_ = listenToGiven({services_.rotationQuarterTurns, services_.mirror}, notifyAll);
  availabilityListening_ = listenToGiven(
      {services_.connectionManager, services_.activeCamera, services_.sharpCapClient}, [this] { checkAvailability(); });
  listening_ = true;
  return true;
}

void LivePreviewController::onFrame(const QByteArray& jpeg) {
  if (!running_) return;
  if (decoding_) {
    ++droppedFrames_;
    return;
  }
  decoding_ = true;
  QImage frame = QImage::fromData(jpeg, "JPEG");
  decoding_ = false;
  if (frame.isNull()) {
    ++droppedFrames_;
    return;
  }
  // The older frame is released as the new one takes its place.
  image_ = std::move(frame);
  notify();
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
  stop();
  if (refreshOwner_) refreshOwner_();
}

}  // namespace orvane::viewfinder
