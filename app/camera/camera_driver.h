#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera_error.h"
#include "camera/core/camera_brand.h"
#include "camera/core/camera_link.h"
#include "camera/core/camera_status.h"
#include "camera/drivers/core/camera_exposure_ranges.h"
#include "platform/core/stream.h"

namespace orvane::camera {

class PtpTransport;

// One way of controlling a photographic camera: a maker's driver over PTP,
// a Bluetooth remote or the virtual camera. The connection manager, the
// capture run and the reports hold drivers only through this; each driver
// opens its own transport, through the opener its factory gave it, when it
// connects. Failures throw CameraError. The optional operations refuse by
// default (CameraError unsupported); a driver overrides what its link can
// do. UI loop only.
class CameraDriver {
 public:
  CameraDriver();
  virtual ~CameraDriver();
  CameraDriver(const CameraDriver&) = delete;
  CameraDriver& operator=(const CameraDriver&) = delete;

  virtual CameraBrand brand() const = 0;
  // The body's name as the driver knows it (its model, else a default).
  virtual std::string cameraName() const = 0;

  // Opens the transport and the session with the body.
  virtual QCoro::Task<> connect() = 0;
  // Ends the session; operations then fail notConnected until connect.
  virtual QCoro::Task<> close() = 0;
  // Frees what the driver holds; synchronous, and the driver is not used
  // afterwards. The base closes the status and frame streams.
  virtual void dispose();
  virtual bool connected() const = 0;

  // One round trip to the body that refreshes the latest status; throws
  // when the body does not answer.
  virtual QCoro::Task<CameraStatus> readStatus() = 0;
  // The status last published (the empty status before the first).
  const CameraStatus& latestStatus() const { return latestStatus_; }
  // Each status that differs from the one before it.
  const platform::Stream<CameraStatus>& statusStream() const { return statusStream_; }

  // The shutter button: pressed or released, by default through a half
  // press first.
  virtual QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst = true);
  virtual QCoro::Task<> pressAutofocus(bool on);
  virtual QCoro::Task<> autofocusOnce();
  virtual QCoro::Task<> setMovieRecord(bool recording);
  // Exposure writes, each with the brand's own code.
  virtual QCoro::Task<> setIso(std::int64_t code);
  virtual QCoro::Task<> setShutterSpeed(std::int64_t code);
  virtual QCoro::Task<> setAperture(std::int64_t code);
  // Raw values of the PTP drivers.
  virtual QCoro::Task<> setFocusMode(std::int64_t value);
  virtual QCoro::Task<> setExposureMode(std::int64_t value);
  virtual QCoro::Task<> setDriveMode(std::int64_t value);

  // Live view: JPEG frames on the frame stream while it runs.
  virtual bool hasLiveView() const { return false; }
  virtual QCoro::Task<> startLiveView();
  virtual QCoro::Task<> stopLiveView();
  const platform::Stream<std::vector<std::uint8_t>>& frameStream() const { return frameStream_; }

  // Whether the body takes commands now; none when it does not tell.
  virtual std::optional<bool> acceptingCommands() const { return std::nullopt; }

  // What the camera report reads.
  // Whether the link can write exposure settings.
  virtual bool exposureWritable() const { return false; }
  virtual std::optional<std::int64_t> driveMode() const { return std::nullopt; }
  virtual bool driveModeSettable() const { return false; }
  // The camera's own bracketing step in EV; none without bracketing.
  virtual std::optional<double> ownBracketStepEv() const { return std::nullopt; }
  virtual bool ownBracketWritable() const { return false; }
  virtual bool autofocusBlocking() const { return false; }
  // Completed captures as the body counts them.
  virtual std::optional<std::int64_t> captureCount() const { return std::nullopt; }
  virtual bool eventsNeedPolling() const { return false; }
  virtual bool queuesStillsToHost() const { return false; }
  virtual std::int64_t pendingHostImages() const { return 0; }
  // The PTP link, none for drivers without one.
  virtual std::shared_ptr<PtpTransport> ptpTransport() const { return nullptr; }
  // Property code → integer value, access value, accepted values and text value.
  virtual std::map<std::uint32_t, std::int64_t> propertyValues() const { return {}; }
  virtual std::map<std::uint32_t, std::string> propertyAccess() const { return {}; }
  virtual std::map<std::uint32_t, std::vector<std::int64_t>> propertyChoices() const { return {}; }
  virtual std::map<std::uint32_t, std::string> stringProperties() const { return {}; }

  // The body's shutter, aperture and ISO ranges as far as the driver has
  // learnt them; a driver that reads none reports none.
  virtual CameraExposureRanges exposureRanges() const { return {}; }

  // Expires when the driver is destroyed: records kept per driver (its
  // DeviceInfo, its capability sweep) hold this instead of the driver.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

 protected:
  // Stores the status; publishes it on the status stream when it differs
  // from the last one and the stream is open. Answers whether it published.
  bool publishStatus(const CameraStatus& status);
  // Stores the status and publishes it even when it equals the last one,
  // unless the stream is closed: for bodies whose every operation is a
  // refresh that listeners hear of.
  void republishStatus(const CameraStatus& status);
  // One live-view frame for the frame stream, unless it is closed.
  void publishFrame(std::vector<std::uint8_t> jpeg);
  // The refusal of an operation this driver cannot do:
  // CameraError unsupported "<operation> is not supported on this camera".
  [[noreturn]] static void refuseUnsupported(const std::string& operation);

 private:
  std::shared_ptr<const int> lifetime_;
  CameraStatus latestStatus_;
  platform::Stream<CameraStatus> statusStream_;
  platform::Stream<std::vector<std::uint8_t>> frameStream_;
};

}  // namespace orvane::camera
