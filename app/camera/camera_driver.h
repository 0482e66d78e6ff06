#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera_brackets.h"
#include "camera/camera_capture_fetch.h"
#include "camera/camera_error.h"
#include "camera/camera_exposure_control.h"
#include "camera/camera_focus_control.h"
#include "camera/camera_host_images.h"
#include "camera/camera_live_view.h"
#include "camera/camera_ptp_access.h"
#include "camera/camera_shutter.h"
#include "camera/camera_video_control.h"
#include "camera/core/camera_brand.h"
#include "camera/core/camera_link.h"
#include "camera/core/camera_status.h"
#include "platform/core/stream.h"

namespace orvane::camera {

// One way of controlling a photographic camera: a maker's driver over PTP,
// a Bluetooth remote or the virtual camera. The connection manager, the
// capture run and the reports hold drivers only through this; each driver
// opens its own transport, through the opener its factory gave it, when it
// connects. Failures throw CameraError. What only some cameras do is a
// capability the caller asks for (shutter(), exposureControl(), liveView(),
// brackets(), ptpAccess(), hostImages(), focusControl(), videoControl(),
// captureFetch()); a driver offers one by implementing it. UI loop only.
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

  // Live-view frames (JPEG) while the driver's live view runs.
  const platform::Stream<std::vector<std::uint8_t>>& frameStream() const { return frameStream_; }

  // Tells the driver whether the body is between the frames of a run (on)
  // or about to take one (off); what that changes is the driver's. By
  // default nothing.
  virtual QCoro::Task<> setBetweenFrames(bool on);

  // Whether the body takes commands now; none when it does not tell.
  virtual std::optional<bool> acceptingCommands() const { return std::nullopt; }

  // The capabilities; each lives as long as the driver, none when the
  // camera lacks it. A driver overrides the non-const accessor only; the
  // const ones, for readers such as the report, ask it.
  virtual CameraShutter* shutter() { return nullptr; }
  virtual CameraExposureControl* exposureControl() { return nullptr; }
  virtual CameraLiveView* liveView() { return nullptr; }
  virtual CameraBrackets* brackets() { return nullptr; }
  virtual CameraPtpAccess* ptpAccess() { return nullptr; }
  virtual CameraHostImages* hostImages() { return nullptr; }
  virtual CameraFocusControl* focusControl() { return nullptr; }
  virtual CameraVideoControl* videoControl() { return nullptr; }
  virtual CameraCaptureFetch* captureFetch() { return nullptr; }
  const CameraShutter* shutter() const { return mutableSelf().shutter(); }
  const CameraExposureControl* exposureControl() const { return mutableSelf().exposureControl(); }
  const CameraLiveView* liveView() const { return mutableSelf().liveView(); }
  const CameraBrackets* brackets() const { return mutableSelf().brackets(); }
  const CameraPtpAccess* ptpAccess() const { return mutableSelf().ptpAccess(); }
  const CameraHostImages* hostImages() const { return mutableSelf().hostImages(); }
  const CameraFocusControl* focusControl() const { return mutableSelf().focusControl(); }
  const CameraVideoControl* videoControl() const { return mutableSelf().videoControl(); }
  const CameraCaptureFetch* captureFetch() const { return mutableSelf().captureFetch(); }

  // The refusal of an operation this camera cannot do: by default
  // CameraError unsupported "<operation> is not supported on this camera".
  [[noreturn]] virtual void refuseUnsupported(const std::string& operation) const;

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

 private:
  CameraDriver& mutableSelf() const { return const_cast<CameraDriver&>(*this); }

  std::shared_ptr<const int> lifetime_;
  CameraStatus latestStatus_;
  platform::Stream<CameraStatus> statusStream_;
  platform::Stream<std::vector<std::uint8_t>> frameStream_;
};

// The capability `offered` of `driver`, or the driver's refusal of
// `operation` when the camera lacks it.
template <class Capability>
Capability& requireCapability(const CameraDriver& driver, Capability* offered, const std::string& operation) {
  if (!offered) driver.refuseUnsupported(operation);
  return *offered;
}

}  // namespace orvane::camera
