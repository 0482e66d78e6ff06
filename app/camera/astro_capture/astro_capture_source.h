#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/settings/exposure_setting.h"
#include "platform/core/value_notifier.h"

namespace orvane::camera {

// Why a capture source refused an operation.
enum class CaptureSourceErrorKind {
  notAvailable,  // this build has no link to such a camera
  notConnected,  // the camera is gone
  failed,        // the camera answered with an error
};

class CaptureSourceError : public std::runtime_error {
 public:
  CaptureSourceError(CaptureSourceErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  CaptureSourceErrorKind kind() const { return kind_; }

 private:
  CaptureSourceErrorKind kind_;
};

// The capture backend that shoots for the automatic captures: the astronomy
// camera on this computer or the camera that SharpCap drives. Each source
// names its link for the capture screen and has an identifier that
// recordings and settings keep. Used on the UI loop; the asynchronous
// operations throw CaptureSourceError.
class AstroCaptureSource {
 public:
  virtual ~AstroCaptureSource() = default;

  // The link shown beside the camera ("USB", "SharpCap").
  virtual std::string linkLabel() const = 0;
  // The identifier that stays the same for the same camera.
  virtual std::string sourceId() const = 0;

  virtual bool connected() const = 0;
  virtual std::string displayName() const = 0;
  // A line about the camera's state (mode, storage) for the camera header.
  virtual std::string detailText() const = 0;
  virtual std::optional<int> batteryPercent() const = 0;
  // The camera sits on a bracket drive mode that cannot be changed remotely.
  virtual bool bracketDriveLocked() const = 0;
  virtual bool canRecordVideo() const = 0;

  // Wakes the camera from its power saving; never fails.
  virtual void wake() = 0;
  // Ends the link to the camera.
  virtual QCoro::Task<> disconnect() = 0;
  virtual QCoro::Task<> fireTestShot() = 0;
  // Presses the shutter (held in bulb) and releases it.
  virtual QCoro::Task<> startBurst() = 0;
  virtual QCoro::Task<> stopBurst() = 0;
  virtual QCoro::Task<> startRecording() = 0;
  virtual QCoro::Task<> stopRecording() = 0;

  // The exposure queries and write of scheduled shooting. A source whose link
  // has no exposure control answers as unable: not busy, no settings to
  // change, no exposure reported, nothing delivered to this computer, and a
  // write refused as not available.
  virtual bool busy() const { return false; }
  virtual bool canChangeSettings() const { return false; }
  // Whether the camera's mode lets the shutter be set; none when unknown.
  virtual std::optional<bool> shutterSettable() const { return std::nullopt; }
  // Whether captures are transferred to this computer ("Camera + PC").
  virtual bool deliversToComputer() const { return false; }
  // The frames the camera holds for this computer to collect; 0 when unknown.
  virtual std::int64_t framesHeldForComputer() const { return 0; }
  // Sets the camera to save its stills on its card only; refused as not
  // available by a source that cannot.
  virtual QCoro::Task<> saveToCardOnly();
  virtual std::optional<common::ExposureSetting> currentExposure() const { return std::nullopt; }
  // Whether the camera hands back a captured frame for metering.
  virtual bool canReturnCapturedFrame() const { return false; }
  // Writes those settings of `target` that differ from `current`.
  virtual QCoro::Task<> applyExposure(common::ExposureSetting target, std::optional<common::ExposureSetting> current);

  // The operations a shoot run drives. A source without them claims and
  // releases nothing, refuses a frame as not available, cannot bracket by
  // itself, takes no write during an exposure and offers every value.
  // Claims the camera for a run; throws when it cannot.
  virtual void beginRun() {}
  // Releases the camera after a run.
  virtual QCoro::Task<> endRun();
  // Takes one frame at `frame`'s exposure; `onShutter` is called at each
  // shutter release, `onExposureEnd` once the camera can take a new setting.
  virtual QCoro::Task<> fire(common::ExposureSetting frame, std::function<void()> onShutter = {},
                             std::function<void()> onExposureEnd = {});
  // Lets the camera shoot a bracket of `count` frames `stepEv` apart around
  // `centre`; the number of frames it took, or none when it cannot.
  virtual QCoro::Task<std::optional<int>> fireBracket(common::ExposureSetting centre, int count,
                                                      std::function<void()> onShutter, double stepEv);
  // Whether an exposure write is accepted while a frame is still exposed or
  // transferred.
  virtual bool canWriteDuringExposure() const { return false; }
  // `exposure` with each value moved to the nearest one the source can take.
  virtual common::ExposureSetting snapToChoices(const common::ExposureSetting& exposure) const { return exposure; }
};

// A source whose link this build does not have: it reports itself not
// connected and refuses every operation as not available.
class UnlinkedCaptureSource : public AstroCaptureSource {
 public:
  bool connected() const override { return false; }
  std::optional<int> batteryPercent() const override { return std::nullopt; }
  std::string detailText() const override { return {}; }
  bool bracketDriveLocked() const override { return false; }
  bool canRecordVideo() const override { return false; }
  void wake() override {}
  // Nothing to end: such a source is never connected.
  QCoro::Task<> disconnect() override;
  QCoro::Task<> fireTestShot() override;
  QCoro::Task<> startBurst() override;
  QCoro::Task<> stopBurst() override;
  QCoro::Task<> startRecording() override;
  QCoro::Task<> stopRecording() override;
};

// A camera driven directly over this computer's USB.
class NativeAstroCaptureSource final : public UnlinkedCaptureSource {
 public:
  // `camera`: the camera's name as its driver reports it (UTF-8).
  explicit NativeAstroCaptureSource(std::string camera) : camera_(std::move(camera)) {}

  const std::string& camera() const { return camera_; }
  std::string linkLabel() const override { return "USB"; }
  // "native-astro:" and the camera, each character other than an ASCII letter,
  // digit, "_", "." or "-" replaced by "_".
  std::string sourceId() const override;
  std::string displayName() const override { return camera_; }

 private:
  std::string camera_;
};

// What the SharpCap bridge reports of the camera's settings: the capture
// format in use and the formats offered (each may be absent).
struct BridgeCameraSettings {
  std::optional<std::string> captureFormat{};
  std::optional<std::vector<std::string>> captureFormats{};
};

// The camera that SharpCap drives, reached through its bridge.
class SharpCapCaptureSource final : public UnlinkedCaptureSource {
 public:
  std::string linkLabel() const override { return "SharpCap"; }
  std::string sourceId() const override { return "sharpcap"; }
  std::string displayName() const override { return "SharpCap"; }
  // The camera settings the bridge last reported; none before it has.
  std::optional<BridgeCameraSettings> bridgeSettings;
};

// The capture source in use, or none; the automatic captures and their pages
// listen to it. None until a camera link sets one. UI loop only.
platform::ValueNotifier<std::shared_ptr<AstroCaptureSource>>& activeCaptureSource();

}  // namespace orvane::camera
