#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "camera/astro_capture/core/astro_capture_source.h"
#include "camera/astro_capture/core/capture_sidecar.h"
#include "platform/core/value_notifier.h"

namespace orvane::camera {

// The capture operations of an astro capture source (a SharpCap bridge or a
// native astronomy camera) that shoot runs drive. The asynchronous ones throw
// the source's error when the camera refuses.
class AstroCaptureControl {
 public:
  virtual ~AstroCaptureControl() = default;

  // Which source this is (native camera, SharpCap).
  virtual const AstroCaptureSource& source() const = 0;
  virtual bool connected() const = 0;
  virtual std::string displayName() const = 0;
  virtual std::string detailText() const = 0;
  virtual std::optional<int> batteryPercent() const = 0;
  // The camera sits on a bracket drive that cannot be changed.
  virtual bool bracketDriveLocked() const = 0;
  virtual bool canRecordVideo() const = 0;

  // Wakes the camera from its sleep; never fails.
  virtual void wake() = 0;
  virtual QCoro::Task<> fireTestShot() = 0;
  virtual QCoro::Task<> startBurst() = 0;
  virtual QCoro::Task<> stopBurst() = 0;
  virtual QCoro::Task<> startRecording() = 0;
  virtual QCoro::Task<> stopRecording() = 0;

  // The sidecar of the next recording; taking it clears it.
  void setPendingSidecar(CaptureSidecar sidecar) { pendingSidecar_ = std::move(sidecar); }
  const std::optional<CaptureSidecar>& pendingSidecar() const { return pendingSidecar_; }
  std::optional<CaptureSidecar> takePendingSidecar() { return std::exchange(pendingSidecar_, std::nullopt); }

 private:
  std::optional<CaptureSidecar> pendingSidecar_;
};

// Whether the control drives a native astronomy camera.
bool isNativeAstroCamera(const AstroCaptureControl& control);
bool isSharpCapSource(const AstroCaptureControl& control);

// The app-wide active capture source, none while no source is active. No
// source is built into this application yet, so it stays none until one is
// set: every capture then answers that no camera is connected.
platform::ValueNotifier<std::shared_ptr<AstroCaptureControl>>& activeCaptureSource();

// Stores the sidecar on the source as the pending sidecar of its next
// recording; never fails.
void attachCaptureSidecars(AstroCaptureControl& source, std::string folderName, std::string sidecarKey,
                           nlohmann::ordered_json metadata, std::optional<std::string> trackText);

// Writes "capture-info.json" (and "flight-track.kml" when the sidecar has a
// track) into `folder` for the recording at `recordingPath`, each through a
// temporary file renamed into place. A failure is logged as
// "astrocam: sidecar not written: " and the error; the recording goes on.
void writeCaptureSidecarFiles(const CaptureSidecar& sidecar, const std::string& folder,
                              const std::string& recordingPath);

}  // namespace orvane::camera
