/*
 * Probes the highlight and shadow ends of a spot region whose readings fall outside the usable
 * window. run takes the capture lease, notes the current status and hands each end to probeEnd,
 * which picks the capture or the stepping callback stored on the probe. Afterwards run writes the
 * original shutter and ISO back under the same lease, releases it, and only then rethrows a
 * failure.
 */
#include "camera/exposure_probe/exposure_range_probe.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "camera/camera_error.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/camera_lease.h"
#include "camera/drivers/core/camera_exposure_ev.h"
#include "camera/drivers/core/exposure_value.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

// NaN and minus infinity give 0 and plus infinity 255, because lround has no defined result for
// them. Finite values are clamped and then rounded: 127.5 gives 128, 300 gives 255.
int spotReadingCode(const DetectedSpot& spot) {
  if (!std::isfinite(spot.brightness)) return spot.brightness > 0 ? 255 : 0;
  return static_cast<int>(std::lround(std::clamp(spot.brightness, 0.0, 255.0)));
}

QCoro::Task<std::optional<std::vector<std::uint8_t>>> ExposureRangeProbe::settledFrame() const {
  if (!waitForFrames) co_return std::nullopt;
  co_return co_await waitForFrames(kExtraFrames);
}

QCoro::Task<ExposureProbeResult> ExposureRangeProbe::run(SpotRegion spots) {
  const std::shared_ptr<CameraDriver> driver = manager.driver();
  if (!driver) throw CameraError(CameraErrorKind::state, "not connected");
  const std::shared_ptr<CameraLease> lease = manager.acquireCaptureLease(driver, kLeaseOwner);
  lease_ = lease;
  // Copied before any probing, since these are the values written back at the end.
  const std::optional<CameraStatus> original = manager.latestCameraStatus();
  platform::logLine("ridizu[spot]: probe starting from " + probeSettingsText(*this));

  ExposureProbeResult result;
  bool touched = false;
  // C++ allows no co_await inside a catch handler, so the exception is parked here and the
  // restoring writes run after the handler has ended.
  std::exception_ptr failure;
  try {
    const struct {
      std::optional<ExposureProbeEnd> ExposureProbeResult::*slot;
      const DetectedSpot* spot;
      const char* label;
    } ends[] = {{&ExposureProbeResult::highlight, &spots.highlight, "highlight"},
                {&ExposureProbeResult::shadow, &spots.shadow, "shadow"}};
    for (const auto& end : ends) {
      // Asked before each end: a stop after the highlight keeps its result, leaves the shadow
      // empty and still restores the settings.
      if (shouldStop && shouldStop()) break;
      const int code = spotReadingCode(*end.spot);
      // Set before the await, so that a probe that throws halfway still gets its settings
      // restored. When both readings lie in the window it stays false and nothing is written.
      touched = touched || !spotReadingInWindow(code);
      result.*end.slot = co_await probeEnd(*this, driver, code, end.label);
    }
  } catch (...) {
    failure = std::current_exception();
  }

  // Each value is written back on its own, so that a refused one does not
  // keep the other from its original.
  if (touched && original) {
    const struct {
      std::optional<std::int64_t> value;
      QCoro::Task<> (CameraConnectionManager::*write)(std::int64_t, std::shared_ptr<CameraLease>);
      const char* name;
    } restores[] = {{original->shutter, &CameraConnectionManager::setShutterSpeed, "shutter"},
                    {original->iso, &CameraConnectionManager::setIso, "ISO"}};
    for (const auto& restore : restores) {
      if (!restore.value) continue;
      try {
        co_await (manager.*restore.write)(*restore.value, lease);
      } catch (...) {
        platform::logLine(std::string("ridizu[spot]: ") + restore.name +
                          " not restored: " + platform::describeError(std::current_exception()));
        // The first failure wins; a refused restore reaches the caller only when nothing failed
        // before it.
        if (!failure) failure = std::current_exception();
      }
    }
  }
  CameraLeaseTable::releaseCameraLease(lease);
  // Cleared only while it still holds this run's lease, so a lease stored there in the meantime is
  // kept.
  if (lease_ == lease) lease_.reset();
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

// An empty result means that the reading needed no probe or that the chosen path was not
// available; exceptions from a path go on to run.
QCoro::Task<std::optional<ExposureProbeEnd>> probeEnd(ExposureRangeProbe& probe, std::shared_ptr<CameraDriver> driver,
                                                      int readingCode, std::string endLabel) {
  if (spotReadingInWindow(readingCode)) co_return std::nullopt;
  const std::optional<CameraStatus> status = probe.manager.latestCameraStatus();
  const std::shared_ptr<CameraDriver>& active = probe.manager.driver();
  const std::optional<double> ev =
      active && status ? cameraExposureEv100(active->brand(), *status) : std::optional<double>();
  const bool capture = exposureProbePathFor(readingCode, ev) == ExposureProbePath::capture;
  // A forbidden test photo ends the probe for this end; it does not fall back to stepping.
  if (capture && !probe.captureAllowed) {
    platform::logLine("ridizu[spot]: " + endLabel + " probe not available (no test photo allowed)");
    co_return std::nullopt;
  }
  const ExposureRangeProbe::Path& path = capture ? probe.capture : probe.stepping;
  if (!path) {
    platform::logLine("ridizu[spot]: " + endLabel + " probe not available (no " +
                      (capture ? "capture" : "stepping") + " path)");
    co_return std::nullopt;
  }
  co_return co_await path(probe, std::move(driver), std::move(endLabel));
}

// Without a driver the result is empty even if the manager still holds a status.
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
