#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/core/camera_brand.h"

namespace orvane::camera {

class CameraConnectionManager;
class CameraDriver;

// What probing one end of a scene found.
struct ExposureProbeEnd {
  double ev100 = 0;
  int readingCode = 0;
  // Whole stops the exposure was moved from the camera's own.
  int stopsMoved = 0;
  // The frame analyser's values of the reading.
  std::vector<double> analyserReading;
};

// Finds how bright the clipped brightest or darkest metered spot really is,
// on the manager's active camera. The two ways of finding it, stepping
// shutter and ISO over live-view frames and metering a captured frame, are
// given by the camera screen with its frame analyser; one not given answers
// nothing ("not available" in the console).
class ExposureRangeProbe {
 public:
  using Path = std::function<QCoro::Task<std::optional<ExposureProbeEnd>>(
      ExposureRangeProbe& probe, std::shared_ptr<CameraDriver> driver, std::string endLabel)>;

  ExposureRangeProbe(CameraConnectionManager& manager, Path stepping, Path capture)
      : manager(manager), stepping(std::move(stepping)), capture(std::move(capture)) {}

  CameraConnectionManager& manager;
  const Path stepping;
  const Path capture;
};

// Probes one end ("highlight" or "shadow"): nothing at once, without touching
// the camera, for a reading in 9..249; else the capture path when the
// camera's EV100 is known and at most −4.5, the stepping path otherwise.
QCoro::Task<std::optional<ExposureProbeEnd>> probeEnd(ExposureRangeProbe& probe, std::shared_ptr<CameraDriver> driver,
                                                      int readingCode, std::string endLabel);
// The EV100 of a spot of `code` under the active camera's status; none
// without a status.
std::optional<double> evAtReadingCode(const ExposureRangeProbe& probe, CameraBrand brand, int code);
// The active camera's shutter and ISO as text, "settings unknown" without an
// active camera or its status.
std::string probeSettingsText(const ExposureRangeProbe& probe);

}  // namespace orvane::camera
