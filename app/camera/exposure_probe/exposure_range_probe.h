#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/core/camera_brand.h"
#include "camera/remote/core/metering_spots.h"

namespace orvane::camera {

class CameraConnectionManager;
class CameraDriver;
class CameraLease;

// What probing one end of a scene found.
struct ExposureProbeEnd {
  double ev100 = 0;
  int readingCode = 0;
  // Whole stops the exposure was moved from the camera's own.
  int stopsMoved = 0;
  // The frame analyser's values of the reading.
  std::vector<double> analyserReading;
};

// What one probe run found; an end not found (on the scale already, stopped,
// nothing metered) is none.
struct ExposureProbeResult {
  std::optional<ExposureProbeEnd> highlight;
  std::optional<ExposureProbeEnd> shadow;
};

// Finds how bright the clipped brightest and darkest metered spots really
// are, on the manager's active camera, and puts the camera's shutter and ISO
// back afterwards. The two ways of finding one end, stepping shutter and ISO
// over live-view frames and metering a captured frame, come with the camera
// screen's frame analyser; one not given answers nothing ("not available" in
// the console). The ways wait for a frame through the page's frame wait and
// drive the camera under the run's lease.
class ExposureRangeProbe {
 public:
  using Path = std::function<QCoro::Task<std::optional<ExposureProbeEnd>>(
      ExposureRangeProbe& probe, std::shared_ptr<CameraDriver> driver, std::string endLabel)>;
  // The bytes of a live-view frame after `extra` frames were let pass, or none.
  using FrameWait = std::function<QCoro::Task<std::optional<std::vector<std::uint8_t>>>(int extra)>;

  // Frames let pass after an exposure change: they may have been exposed
  // before it.
  static constexpr int kExtraFrames = 2;
  static constexpr const char* kLeaseOwner = "exposure_range_probe";

  // `shouldStop`: the run ends before its next end when it answers true (none:
  // never). `captureAllowed`: the user agreed that a test photo may be taken.
  ExposureRangeProbe(CameraConnectionManager& manager, FrameWait waitForFrames, std::function<bool()> shouldStop,
                     bool captureAllowed)
      : manager(manager),
        waitForFrames(std::move(waitForFrames)),
        shouldStop(std::move(shouldStop)),
        captureAllowed(captureAllowed) {}

  // Probes the highlight spot, then the shadow spot, under the lease
  // "exposure_range_probe", then writes the original shutter and ISO back
  // when an end was probed. Fails "not connected" without a camera and as
  // the lease does ("camera_busy", "hardware_busy"); a failing end or
  // restore fails the run after the rest of the restore and the lease's
  // return.
  QCoro::Task<ExposureProbeResult> run(SpotRegion spots);

  // A live-view frame taken after the latest exposure change.
  QCoro::Task<std::optional<std::vector<std::uint8_t>>> settledFrame() const;
  // The lease of the run in progress; none outside a run.
  const std::shared_ptr<CameraLease>& lease() const { return lease_; }

  CameraConnectionManager& manager;
  const FrameWait waitForFrames;
  const std::function<bool()> shouldStop;
  const bool captureAllowed;
  Path stepping;
  Path capture;

 private:
  std::shared_ptr<CameraLease> lease_;
};

// The 8-bit reading code of a marked spot: its brightness rounded, limited
// to 0..255.
int spotReadingCode(const DetectedSpot& spot);

// Probes one end ("highlight" or "shadow"): nothing at once, without touching
// the camera, for a reading in 9..249; else the capture path when the
// camera's EV100 is known and at most −4.5 (nothing when no test photo is
// allowed), the stepping path otherwise.
QCoro::Task<std::optional<ExposureProbeEnd>> probeEnd(ExposureRangeProbe& probe, std::shared_ptr<CameraDriver> driver,
                                                      int readingCode, std::string endLabel);
// The EV100 of a spot of `code` under the active camera's status; none
// without a status.
std::optional<double> evAtReadingCode(const ExposureRangeProbe& probe, CameraBrand brand, int code);
// The active camera's shutter and ISO as text, "settings unknown" without an
// active camera or its status.
std::string probeSettingsText(const ExposureRangeProbe& probe);

}  // namespace orvane::camera
