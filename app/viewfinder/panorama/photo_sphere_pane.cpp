/*
 * Shows the user's panorama picture in the web page and passes the page's messages on to the
 * host's callbacks. Each time a page finishes loading, the picture is read on a worker, encoded as
 * a data URL and sent with the starting view. The last view the page reported is remembered, so a
 * page rebuilt after a crash opens where the user was looking.
 */
#include "viewfinder/panorama/photo_sphere_pane.h"

#include <QFile>
#include <QPointer>

#include "platform/core/async.h"
#include "platform/web/web_page_host.h"

#include "viewfinder/panorama/core/panorama_script_call.h"

namespace orvane::viewfinder {

PhotoSpherePane::PhotoSpherePane(Setup setup, QWidget* parent)
    : PanoramaPane(QString::fromLatin1(kPageAsset), kErrorText, parent), setup_(std::move(setup)) {
  setObjectName(QStringLiteral("photoSpherePane"));
  // Done here and not in the base constructor, where setup_ and this class's overrides would not
  // be in place yet.
  buildPage();
}

void PhotoSpherePane::pageLoaded() { platform::runDetached(sendPicture()); }

QCoro::Task<> PhotoSpherePane::sendPicture() {
  // The pane may be deleted during the read, so the worker gets only a copy of the path and the
  // pane is checked again afterwards.
  const QPointer<PhotoSpherePane> self(this);
  // Kept for comparison only and not dereferenced, since the page may be gone by then.
  const platform::web::WebPageHost* loaded = page();
  const std::string path = setup_.pictureFile;
  struct Picture {
    std::optional<std::string> literal;
    std::string problem;
  };
  // A panorama picture may run to tens of megabytes: read and encode it off
  // the UI loop.
  const Picture picture = co_await platform::runInBackground([path] {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return Picture{.problem = file.errorString().toStdString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return Picture{.problem = file.errorString().toStdString()};
    return Picture{.literal = jsonStringLiteral(photoSphereDataUrl(path, std::string_view(bytes.data(), bytes.size())))};
  });
  // A page that crashed meanwhile gets its own start.
  if (!self || page() != loaded) co_return;
  if (!picture.literal) {
    logLine("cannot read " + path + ": " + picture.problem);
    reportError(kUnreadableText);
    co_return;
  }
  const PhotoSpherePov pov = lastPov_.value_or(PhotoSpherePov{setup_.heading, setup_.pitch, setup_.fieldOfView});
  // The picture is already a quoted JSON literal and goes into the call as it is.
  sendScript(panoramaScriptCall("psInit", {*picture.literal, panoramaScriptNumber(pov.heading),
                                           panoramaScriptNumber(pov.pitch), panoramaScriptNumber(pov.fieldOfView),
                                           panoramaScriptNumber(setup_.extra)}));
}

void PhotoSpherePane::pageMessage(const PanoramaPageMessage& message) {
  if (message.type == "ready") {
    // A handle needs a current page, so a message without one is dropped.
    if (!page()) return;
    const std::shared_ptr<PanoramaPageHandle> handle = makeHandle();
    if (setup_.onReady) setup_.onReady(handle);
  } else if (message.type == "pov") {
    const std::optional<PhotoSpherePov> pov = photoSpherePovOf(message.data);
    // Data that does not parse leaves the last good view in place.
    if (!pov) return;
    lastPov_ = pov;
    // The host is given a zoom, while lastPov_ keeps the field of view that psInit takes.
    if (setup_.onPov) setup_.onPov(pov->heading, pov->pitch, zoomOfFieldOfView(pov->fieldOfView));
  } else if (message.type == "error") {
    reportError(panoramaErrorTextOf(message.data, kErrorText));
  }
}

void PhotoSpherePane::reportError(const std::string& message) {
  if (setup_.onError) setup_.onError(message);
}

}  // namespace orvane::viewfinder
