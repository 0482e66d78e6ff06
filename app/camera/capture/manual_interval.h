#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

#include "base/duration.h"
#include "camera/capture/capture_run_controller.h"
#include "camera/capture/core/capture_schedule.h"

namespace orvane::camera {

class CameraConnectionManager;

// The run controller wired to `manager`: the camera's capture count, frames
// fired through shootForCaptureRun under the capture-run lease, the lease
// given back at every end; the manager stops the run when it parks or drops
// the camera. Without a clock the loop's camera clock.
std::shared_ptr<CaptureRunController> createCaptureRunController(CameraConnectionManager& manager,
                                                                 CameraClock* clock = nullptr);
// The process's run controller, on the process's manager, made on first use.
const std::shared_ptr<CaptureRunController>& captureRunController();

// Fires one frame of a capture run: refused "camera_lease_expired" without an
// active capture-run lease; else one press under that lease. For back-to-back
// frames (a gap of 0 or less) it then waits for the exposure to end: 0.3 s,
// or until the camera's count rises (polled every 10 ms, at most 0.4 s, then
// 60 ms more); a short press adds the camera's own shutter time.
QCoro::Task<> shootForCaptureRun(CameraConnectionManager& manager, CameraClock& clock, CaptureSchedule schedule);

// Starts an interval run from the camera screen: "not connected" without a
// connected camera; a run that waits, fires or pauses is stopped first; the
// run holds the capture-run lease of the owner "manual_interval", which is
// given back when the start fails.
void startManualInterval(CameraConnectionManager& manager, const std::shared_ptr<CaptureRunController>& controller,
                         const CaptureSchedule& schedule);

}  // namespace orvane::camera
