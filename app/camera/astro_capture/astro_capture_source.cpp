#include "camera/astro_capture/astro_capture_source.h"

#include "base/unicode_text.h"

namespace orvane::camera {
namespace {

QCoro::Task<> refuse(const AstroCaptureSource& source, const char* operation) {
  throw CaptureSourceError(CaptureSourceErrorKind::notAvailable,
                           source.linkLabel() + " capture: " + operation + " is not available in this build");
  co_return;
}

}  // namespace

QCoro::Task<> AstroCaptureSource::applyExposure(common::ExposureSetting, std::optional<common::ExposureSetting>) {
  return refuse(*this, "exposure write");
}

QCoro::Task<> AstroCaptureSource::saveToCardOnly() { return refuse(*this, "card-only saving"); }

QCoro::Task<> AstroCaptureSource::endRun() { co_return; }

QCoro::Task<> AstroCaptureSource::fire(common::ExposureSetting, std::function<void()>, std::function<void()>) {
  return refuse(*this, "frame");
}

QCoro::Task<std::optional<int>> AstroCaptureSource::fireBracket(common::ExposureSetting, int, std::function<void()>,
                                                                double) {
  co_return std::nullopt;
}

QCoro::Task<> UnlinkedCaptureSource::disconnect() { co_return; }
QCoro::Task<> UnlinkedCaptureSource::fireTestShot() { return refuse(*this, "test shot"); }
QCoro::Task<> UnlinkedCaptureSource::startBurst() { return refuse(*this, "start burst"); }
QCoro::Task<> UnlinkedCaptureSource::stopBurst() { return refuse(*this, "stop burst"); }
QCoro::Task<> UnlinkedCaptureSource::startRecording() { return refuse(*this, "start recording"); }
QCoro::Task<> UnlinkedCaptureSource::stopRecording() { return refuse(*this, "stop recording"); }

std::string NativeAstroCaptureSource::sourceId() const {
  std::string id = "native-astro:";
  // One "_" per character, so a name in another script keeps its length.
  for (const char32_t c : base::decodeUtf8(camera_)) {
    const bool kept = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_' ||
                      c == U'.' || c == U'-';
    id.push_back(kept ? static_cast<char>(c) : '_');
  }
  return id;
}

platform::ValueNotifier<std::shared_ptr<AstroCaptureSource>>& activeCaptureSource() {
  static platform::ValueNotifier<std::shared_ptr<AstroCaptureSource>> source;
  return source;
}

}  // namespace orvane::camera
