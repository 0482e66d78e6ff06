#include "camera/exposure_probe/exposure_range_probe.h"

#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/core/camera_exposure_ev.h"
#include "camera/drivers/core/exposure_value.h"
#include "platform/core/log.h"

namespace orvane::camera {

QCoro::Task<std::optional<ExposureProbeEnd>> probeEnd(ExposureRangeProbe& probe, std::shared_ptr<CameraDriver> driver,
                                                      int readingCode, std::string endLabel) {
  if (spotReadingInWindow(readingCode)) co_return std::nullopt;
  const std::optional<CameraStatus> status = probe.manager.latestCameraStatus();
  const std::shared_ptr<CameraDriver>& active = probe.manager.driver();
  const std::optional<double> ev =
      active && status ? cameraExposureEv100(active->brand(), *status) : std::optional<double>();
  const bool capture = exposureProbePathFor(readingCode, ev) == ExposureProbePath::capture;
  const ExposureRangeProbe::Path& path = capture ? probe.capture : probe.stepping;
  if (!path) {
    platform::logLine("ridizu[spot]: " + endLabel + " probe not available (no " +
                      (capture ? "capture" : "stepping") + " path)");
    co_return std::nullopt;
  }
  co_return co_await path(probe, std::move(driver), std::move(endLabel));
}

std::optional<double> evAtReadingCode(const ExposureRangeProbe& probe, CameraBrand brand, int code) {
  const std::optional<CameraStatus> status = probe.manager.driver() ? probe.manager.latestCameraStatus() : std::nullopt;
  if (!status) return std::nullopt;
  return evAtSpotCode(brand, code, *status);
}

std::string probeSettingsText(const ExposureRangeProbe& probe) {
  const std::shared_ptr<CameraDriver>& driver = probe.manager.driver();
  const std::optional<CameraStatus> status = driver ? probe.manager.latestCameraStatus() : std::nullopt;
  if (!driver || !status) return "settings unknown";
  return probeSettingsText(driver->brand(), *status);
}

}  // namespace orvane::camera
