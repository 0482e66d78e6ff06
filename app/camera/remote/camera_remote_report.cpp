// The camera page's report: the connection with its failed attempt, handed
// to the feedback flow as a text file.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "camera/camera_driver.h"
#include "camera/remote/camera_remote_page_state.h"
#include "camera/remote/core/camera_report_file_name.h"
#include "camera/report/camera_report.h"
#include "camera/report/ports.h"
#include "camera/report/report_header.h"
#include "common/net/network_time.h"
#include "platform/services/report_identity.h"

namespace orvane::camera {
namespace {

// The endpoint of an attempt: the host, else the Bluetooth remote id.
std::optional<std::string> attemptEndpoint(const SavedCamera& camera) {
  if (camera.host) return camera.host;
  return camera.bleRemoteId;
}

// Only what identifies the camera and the link: never its access credentials.
CameraConnectionAttempt attemptBlock(const SavedCamera& camera, const std::string& error) {
  return {.cameraLabel = camera.model,
          .brand = camera.brand,
          .linkLabel = savedCameraLinkLabel(camera),
          .endpoint = attemptEndpoint(camera),
          .error = error};
}

}  // namespace

QCoro::Task<> CameraRemotePageState::sendCameraReport(QWidget* context) {
  if (!cameraReportPort.filled() || !cameraReportPort.get().cameraReportSender || reportBusy_) co_return;
  const std::shared_ptr<bool> alive = alive_;
  const QPointer<QWidget> from = context;
  reportBusy_ = true;
  notify();
  // Clears the flag on every way out, failures included, while the page lives.
  const auto finish = [this, alive] {
    if (!*alive || !shown()) return;
    reportBusy_ = false;
    notify();
  };
  try {
    // The session of now stays readable while the identity resolves.
    const std::shared_ptr<CameraDriver> session = manager_->driver();
    const std::optional<SavedCamera> attempted = connectionError_ ? attemptCamera_ : std::nullopt;
    const std::optional<std::string> error = connectionError_;
    auto resolving = platform::services::resolveReportIdentity();
    const std::optional<platform::services::ReportIdentity> identity = co_await std::move(resolving);
    const std::optional<CameraConnectionAttempt> attempt =
        attempted ? std::optional(attemptBlock(*attempted, *error)) : std::nullopt;
    CameraReportSources sources = cameraReportSourcesOf(*manager_);
    sources.driver = session.get();
    const base::DateTime now = common::syncedNowUtc();
    std::string report = buildCameraReport(identity, hostPlatformName(), sources, now, attempt);

    const CameraDriver* driver = session.get();
    std::string model = "camera";
    std::optional<CameraBrand> brand;
    if (attempted) {
      model = attempted->model;
      brand = attempted->brand;
    } else if (driver != nullptr) {
      model = driver->cameraName();
      brand = driver->brand();
    }
    // The page went away while the identity resolved: there is no view to open the composer from.
    if (from.isNull()) {
      finish();
      co_return;
    }
    std::string fileName = cameraReportFileNameFor(utcNowIso(now), model);
    auto sending = cameraReportPort.get().cameraReportSender(from.data(), std::move(report), std::move(fileName),
                                                             brand ? cameraMakerName(*brand) : std::string(),
                                                             model == "camera" ? std::string() : model);
    co_await std::move(sending);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace orvane::camera
