#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera_driver.h"
#include "camera/ptp/ptp_transport.h"

namespace orvane::camera {

// EOS property codes this driver reads.
inline constexpr std::uint32_t kCanonExposureMode = 0xD105;  // 4 is bulb
inline constexpr std::uint32_t kCanonDriveMode = 0xD106;
inline constexpr std::uint32_t kCanonFocusMode = 0xD108;
// The EOS operation that answers the events since the last call.
inline constexpr std::uint16_t kCanonGetEvent = 0x9116;

// The driver of Canon EOS bodies, which publish their settings through the
// EOS event stream: it keeps the last value and allowed list of every
// property the stream reported.
class CanonCameraDriver : public CameraDriver {
 public:
  explicit CanonCameraDriver(PtpTransportOpener openTransport);

  CameraBrand brand() const override { return CameraBrand::canon; }
  std::string cameraName() const override;
  QCoro::Task<> connect() override;
  QCoro::Task<> close() override;
  bool connected() const override { return transport_ != nullptr; }
  // One event poll; without a transport it throws notConnected.
  QCoro::Task<CameraStatus> readStatus() override;
  std::shared_ptr<PtpTransport> ptpTransport() const override { return transport_; }

  // Asks the body for its events once (EOS_GetEvent) and keeps the values
  // and allowed lists they carry. Without a session it reads nothing; a
  // refused or empty answer is logged and leaves the properties as they
  // were; a lost transport throws.
  QCoro::Task<> pollEvents();

  // The current value of each property the body reported, by code.
  std::map<std::uint32_t, std::int64_t> propertyValues() const override;
  // The allowed values of each property that has a list, by code.
  std::map<std::uint32_t, std::vector<std::int64_t>> propertyChoices() const override;
  // The allowed exposure modes (0xD105); empty when the body reported none.
  std::vector<std::uint32_t> exposureModeChoices() const;
  // The allowed focus modes (0xD108); empty when the body reported none.
  std::vector<std::uint32_t> focusModeChoices() const;
  // The current drive mode (0xD106), or none before the body reported it.
  std::optional<std::int64_t> driveMode() const override;

 private:
  std::vector<std::uint32_t> allowedOf(std::uint32_t code) const;

  PtpTransportOpener openTransport_;
  std::shared_ptr<PtpTransport> transport_;
  std::map<std::uint32_t, std::uint32_t> propertyValues_;
  std::map<std::uint32_t, std::vector<std::uint32_t>> allowedValues_;
};

}  // namespace orvane::camera
