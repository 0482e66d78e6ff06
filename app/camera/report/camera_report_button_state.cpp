/*
 * Runs one report send from tap to result. It resolves the sender's identity, gathers the sources,
 * builds the text and awaits the installed sender, while the notifier moves from sending to sent
 * or failed. Each wait may outlive the button, so a guarded pointer to it is checked before
 * members are used for the result.
 */
#include "camera/report/camera_report_button_state.h"

#include <exception>
#include <stdexcept>
#include <optional>
#include <string>
#include <utility>

#include "camera/camera_driver.h"
#include "camera/report/camera_report.h"
#include "camera/report/ports.h"
#include "common/net/network_time.h"
#include "platform/core/log.h"
#include "platform/services/report_identity.h"

namespace orvane::camera {

bool CameraReportButtonState::reportSenderAvailable() {
  return cameraReportPort.filled() && static_cast<bool>(cameraReportPort.get().cameraReportSender);
}

QCoro::Task<> CameraReportButtonState::sendCameraReport() {
  if (state_.value() == SendLogState::sending) co_return;
  // Set before the first wait, so a second tap during any of the waits below meets the check
  // above.
  state_.setValue(SendLogState::sending);
  // This state lives with the button; once the button is gone, `this` is not touched again.
  const QPointer<QWidget> shown = context_;
  // Becomes true only after the sender has finished; an exception from any step leaves it false
  // and ends in failed.
  bool sent = false;
  try {
    auto resolving = platform::services::resolveReportIdentity();
    const std::optional<platform::services::ReportIdentity> identity = co_await std::move(resolving);
    // Taken once, so the report and its file name carry the same instant.
    const base::DateTime now = common::syncedNowUtc();
    // Read after the identity wait, and nothing suspends from here until the sender is called, so
    // the raw driver pointer is not carried across a wait before its brand and name are read.
    const CameraReportSources sources = sources_ ? sources_() : currentCameraReportSources();
    const std::optional<CameraConnectionAttempt> attempt = attempt_ ? attempt_() : std::nullopt;
    std::string report = buildCameraReport(identity, hostPlatformName(), sources, now, attempt);
    // The page closed meanwhile: nothing is sent.
    if (shown.isNull()) co_return;
    if (!reportSenderAvailable()) throw std::runtime_error("no report sender is installed");
    const CameraDriver* driver = sources.driver;
    auto sending = cameraReportPort.get().cameraReportSender(shown.data(), std::move(report), cameraReportFileName(now),
                                                             driver ? cameraMakerName(driver->brand()) : std::string(),
                                                             driver ? driver->cameraName() : std::string());
    co_await std::move(sending);
    sent = true;
  } catch (const std::exception& error) {
    platform::logLine(std::string("ridizu: sending the report failed — ") + error.what());
  } catch (...) {
    platform::logLine("ridizu: sending the report failed — unknown error");
  }
  if (shown.isNull()) co_return;
  state_.setValue(sent ? SendLogState::sent : SendLogState::failed);
}

}  // namespace orvane::camera
