#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <string>

#include "camera/camera_driver.h"
#include "camera/ptp/ptp_transport.h"

namespace orvane::camera {

// A driver that speaks only the operations every PTP body knows: it reads
// the DeviceInfo at connect, the battery level as its status, and takes a
// picture with InitiateCapture. The makes whose own extensions this
// application does not drive (Nikon, OM System, Panasonic) use it; every
// other operation refuses as unsupported.
class StandardPtpCameraDriver : public CameraDriver, public CameraShutter, public CameraPtpAccess {
 public:
  // The standard property that readStatus reads.
  static constexpr std::uint16_t kBatteryLevelProperty = 0x5001;

  StandardPtpCameraDriver(CameraBrand brand, std::string defaultName, PtpTransportOpener openTransport);
  ~StandardPtpCameraDriver() override;

  CameraBrand brand() const override { return brand_; }
  // The model the DeviceInfo gave, else the link's model text, else the
  // make's default name.
  std::string cameraName() const override;
  // Opens the transport (its opener leaves the session open), reads and
  // remembers the DeviceInfo.
  QCoro::Task<> connect() override;
  QCoro::Task<> close() override;
  void dispose() override;
  bool connected() const override { return transport_ && transport_->isOpen(); }
  CameraShutter* shutter() override { return this; }
  CameraPtpAccess* ptpAccess() override { return this; }

  // GetDevicePropValue of the battery level: a refusal keeps the status as
  // it was; a lost link throws.
  QCoro::Task<CameraStatus> readStatus() override;
  // Pressing takes one picture (InitiateCapture); releasing has nothing to
  // end. A refusal throws CameraError refused "InitiateCapture -> 0x..".
  QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst = true) override;

  std::shared_ptr<PtpTransport> ptpTransport() const override { return transport_; }

 private:
  PtpTransport& requireTransport() const;

  CameraBrand brand_;
  std::string defaultName_;
  PtpTransportOpener openTransport_;
  std::shared_ptr<PtpTransport> transport_;
  std::string model_;
};

}  // namespace orvane::camera
