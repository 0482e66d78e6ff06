#include "camera/astro_capture/astro_capture_control.h"

#include <QDir>
#include <QSaveFile>
#include <stdexcept>

#include "platform/core/log.h"

namespace orvane::camera {
namespace {

void writeFile(const QString& path, const std::string& text) {
  QSaveFile file(path);
  const QByteArray bytes = QByteArray::fromStdString(text);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
  }
}

}  // namespace

bool isNativeAstroCamera(const AstroCaptureControl& control) {
  return dynamic_cast<const NativeAstroCaptureSource*>(&control.source()) != nullptr;
}

bool isSharpCapSource(const AstroCaptureControl& control) {
  return dynamic_cast<const SharpCapCaptureSource*>(&control.source()) != nullptr;
}

platform::ValueNotifier<std::shared_ptr<AstroCaptureControl>>& activeCaptureSource() {
  static platform::ValueNotifier<std::shared_ptr<AstroCaptureControl>> source;
  return source;
}

void attachCaptureSidecars(AstroCaptureControl& source, std::string folderName, std::string sidecarKey,
                           nlohmann::ordered_json metadata, std::optional<std::string> trackText) {
  source.setPendingSidecar({std::move(folderName), std::move(sidecarKey), std::move(metadata), std::move(trackText)});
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
