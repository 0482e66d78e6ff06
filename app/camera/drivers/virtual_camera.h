#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "camera/camera_driver.h"
#include "camera/connections/camera_clock.h"
#include "camera/drivers/virtual_rig.h"

namespace orvane::camera {

// A camera without hardware over the virtual rig: the camera screens, the
// shoot tools and the focus tools run against it as against a body. Every
// operation ends by publishing the status; its live view renders the rig's
// optics every 250 ms.
class VirtualCamera : public CameraDriver,
                      public CameraShutter,
                      public CameraExposureControl,
                      public CameraLiveView,
                      public CameraHostImages,
                      public CameraFocusControl {
 public:
  static constexpr std::chrono::milliseconds kLiveViewPeriod{250};

  VirtualCamera(std::shared_ptr<VirtualRig> rig, std::string name, CameraClock& clock = loopCameraClock());
  ~VirtualCamera() override;

  // The starting status of every new virtual camera.
  static CameraStatus startingStatus();

  const VirtualRig& rig() const { return *rig_; }
  // The rig's optics, looked up on first use and kept.
  VirtualOpticsState& optics();

  CameraBrand brand() const override { return CameraBrand::sony; }
  std::string cameraName() const override { return name_; }
  QCoro::Task<> connect() override;
  QCoro::Task<> close() override;
  void dispose() override;
  bool connected() const override { return connected_; }
  CameraShutter* shutter() override { return this; }
  CameraExposureControl* exposureControl() override { return this; }
  CameraLiveView* liveView() override { return this; }
  CameraHostImages* hostImages() override { return this; }
  CameraFocusControl* focusControl() override { return this; }

  QCoro::Task<CameraStatus> readStatus() override;
  std::optional<bool> acceptingCommands() const override { return true; }
  bool exposureWritable() const override { return true; }
  // The ranges of the values the body offers, as last read.
  CameraExposureRanges exposureRanges() const override { return exposureRangesOf(brand(), latestStatus()); }
  std::optional<std::int64_t> driveMode() const override { return driveMode_; }
  std::optional<std::int64_t> captureCount() const override { return framesExposed_; }

  QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst = true) override;
  QCoro::Task<> pressAutofocus(bool on) override;
  QCoro::Task<> autofocusOnce() override;
  QCoro::Task<> setMovieRecord(bool recording) override;
  QCoro::Task<> setIso(std::int64_t code) override;
  QCoro::Task<> setShutterSpeed(std::int64_t code) override;
  QCoro::Task<> setAperture(std::int64_t code) override;
  QCoro::Task<> setFocusMode(std::int64_t value) override;
  QCoro::Task<> setExposureMode(std::int64_t value) override;
  QCoro::Task<> setDriveMode(std::int64_t value) override;

  // Focus steps move the focus distance by 5 % a step, within 300 mm to 100 m.
  bool canStepFocus() const override { return true; }
  bool manualFocusActive() const override { return isManualFocus(); }
  QCoro::Task<> stepFocus(int steps) override;

  QCoro::Task<> startLiveView() override;
  QCoro::Task<> stopLiveView() override;
  bool liveViewRunning() const { return liveViewTimer_ != nullptr; }
  // One tick: a frame when somebody listens to the frames, else nothing.
  void virtualLiveViewTick();

  // Makes `status` the camera's status and publishes it unless the status
  // stream is closed.
  void publishVirtualStatus(const CameraStatus& status);
  // True when the focus mode is manual (1 in the PTP focus-mode coding).
  bool isManualFocus() const { return focusMode_ == 1; }
  std::int64_t exposureMode() const { return exposureMode_; }
  std::int64_t framesExposed() const { return framesExposed_; }

 private:
  // Replaces one item of the status and republishes.
  QCoro::Task<> change(const CameraStatusChanges& changes);

  std::shared_ptr<VirtualRig> rig_;
  std::shared_ptr<VirtualOpticsState> optics_;
  std::string name_;
  CameraClock& clock_;
  std::unique_ptr<CameraTimer> liveViewTimer_;
  std::int64_t focusMode_ = 2;
  std::int64_t exposureMode_ = 0;
  std::int64_t driveMode_ = 0;
  bool connected_ = false;
  bool shutterDown_ = false;
  std::int64_t framesExposed_ = 0;
};

// The virtual camera's choices; the codes follow the Sony encodings.
const std::vector<std::int64_t>& virtualIsoChoices();
const std::vector<std::int64_t>& virtualApertureChoices();  // f-number x 100
const std::vector<std::int64_t>& virtualShutterChoices();   // numerator << 16 | denominator

}  // namespace orvane::camera
