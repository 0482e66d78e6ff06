#include "camera/astro_capture/capture_sidecars.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/core/log.h"

namespace orvane::camera {
namespace {

struct Pending {
  std::weak_ptr<AstroCaptureSource> source;
  CaptureSidecar sidecar;
};

// The pending sidecars by source; a source that is gone drops its entry.
std::vector<Pending>& pendingSidecars() {
  static std::vector<Pending> pending;
  std::erase_if(pending, [](const Pending& p) { return p.source.expired(); });
  return pending;
}

std::vector<Pending>::iterator findPending(const AstroCaptureSource& source) {
  auto& pending = pendingSidecars();
  return std::find_if(pending.begin(), pending.end(),
                      [&](const Pending& p) { return p.source.lock().get() == &source; });
}

void writeFile(const QString& path, const std::string& text) {
  QSaveFile file(path);
  const QByteArray bytes = QByteArray::fromStdString(text);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
  }
}

}  // namespace

bool isNativeAstroCamera(const AstroCaptureSource& source) { return source.sourceId().starts_with("native-astro:"); }

bool isSharpCapSource(const AstroCaptureSource& source) { return source.sourceId() == "sharpcap"; }

void attachCaptureSidecars(const std::shared_ptr<AstroCaptureSource>& source, std::string folderName,
                           std::string sidecarKey, nlohmann::ordered_json metadata,
                           std::optional<std::string> trackText) {
  if (!source) return;
  CaptureSidecar sidecar{std::move(folderName), std::move(sidecarKey), std::move(metadata), std::move(trackText)};
  if (const auto it = findPending(*source); it != pendingSidecars().end()) {
    it->sidecar = std::move(sidecar);
    return;
  }
  pendingSidecars().push_back({source, std::move(sidecar)});
}

std::optional<CaptureSidecar> pendingCaptureSidecar(const AstroCaptureSource& source) {
  const auto it = findPending(source);
  if (it == pendingSidecars().end()) return std::nullopt;
  return it->sidecar;
}

std::optional<CaptureSidecar> takePendingCaptureSidecar(const AstroCaptureSource& source) {
  const auto it = findPending(source);
  if (it == pendingSidecars().end()) return std::nullopt;
  CaptureSidecar sidecar = std::move(it->sidecar);
  pendingSidecars().erase(it);
  return sidecar;
}

void writeCaptureSidecarFiles(const CaptureSidecar& sidecar, const std::string& folder,
                              const std::string& recordingPath) {
  try {
    const QDir dir(QString::fromStdString(folder));
    writeFile(dir.filePath(kCaptureInfoFileName), captureInfoText(sidecar.metadata, recordingPath));
    if (sidecar.trackText) writeFile(dir.filePath(kFlightTrackFileName), *sidecar.trackText);
  } catch (const std::exception& error) {
    platform::logLine(std::string("astrocam: sidecar not written: ") + error.what());
  }
}

}  // namespace orvane::camera
