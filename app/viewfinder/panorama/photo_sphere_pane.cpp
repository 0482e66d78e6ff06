#include "viewfinder/panorama/photo_sphere_pane.h"

#include <QFile>

#include "viewfinder/panorama/core/panorama_script_call.h"

namespace orvane::viewfinder {

PhotoSpherePane::PhotoSpherePane(Setup setup, QWidget* parent)
    : PanoramaPane(QString::fromLatin1(kPageAsset), kErrorText, parent), setup_(std::move(setup)) {
  setObjectName(QStringLiteral("photoSpherePane"));
  buildPage();
}

void PhotoSpherePane::pageLoaded() {
  QFile file(QString::fromStdString(setup_.pictureFile));
  if (!file.open(QIODevice::ReadOnly)) {
    logLine("cannot read " + setup_.pictureFile + ": " + file.errorString().toStdString());
    reportError(kUnreadableText);
    return;
  }
  const QByteArray bytes = file.readAll();
  const PhotoSpherePov pov = lastPov_.value_or(PhotoSpherePov{setup_.heading, setup_.pitch, setup_.fieldOfView});
  sendScript(panoramaScriptCall(
      "psInit", {jsonStringLiteral(photoSphereDataUrl(setup_.pictureFile, std::string_view(bytes.data(), bytes.size()))),
                 panoramaScriptNumber(pov.heading), panoramaScriptNumber(pov.pitch),
                 panoramaScriptNumber(pov.fieldOfView), panoramaScriptNumber(setup_.extra)}));
}

void PhotoSpherePane::pageMessage(const PanoramaPageMessage& message) {
  if (message.type == "ready") {
    if (!page()) return;
    const std::shared_ptr<PanoramaPageHandle> handle = makeHandle();
    if (setup_.onReady) setup_.onReady(handle);
  } else if (message.type == "pov") {
    const std::optional<PhotoSpherePov> pov = photoSpherePovOf(message.data);
    if (!pov) return;
    lastPov_ = pov;
    if (setup_.onPov) setup_.onPov(pov->heading, pov->pitch, zoomOfFieldOfView(pov->fieldOfView));
  } else if (message.type == "error") {
    reportError(panoramaErrorTextOf(message.data, kErrorText));
  }
}

void PhotoSpherePane::reportError(const std::string& message) {
  if (setup_.onError) setup_.onError(message);
}

}  // namespace orvane::viewfinder
