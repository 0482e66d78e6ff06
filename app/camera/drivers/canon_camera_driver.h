#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "camera/camera_driver.h"
#include "camera/drivers/ptp_session.h"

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
  explicit CanonCameraDriver(PtpSessionOpener openSession);

  CameraBrand brand() const override { return CameraBrand::canon; }
  QCoro::Task<> connect() override;
  QCoro::Task<> close() override;
  bool connected() const override { return session_ != nullptr; }

  // Asks the body for its events once (EOS_GetEvent) and keeps the values
  // and allowed lists they carry. Without a session it reads nothing; a
  // refused or empty answer is logged and leaves the properties as they
  // were; a lost transport throws.
  QCoro::Task<> pollEvents();

  // The current value of each property the body reported, by code.
  const std::map<std::uint32_t, std::uint32_t>& propertyValues() const { return propertyValues_; }
  // The allowed values of each property that has a list, by code.
  const std::map<std::uint32_t, std::vector<std::uint32_t>>& allowedValues() const { return allowedValues_; }
  // The allowed exposure modes (0xD105); empty when the body reported none.
  std::vector<std::uint32_t> exposureModeChoices() const;
  // The allowed focus modes (0xD108); empty when the body reported none.
  std::vector<std::uint32_t> focusModeChoices() const;
  // The current drive mode (0xD106), or none before the body reported it.
  std::optional<std::uint32_t> driveMode() const;

 private:
  std::vector<std::uint32_t> allowedOf(std::uint32_t code) const;

  PtpSessionOpener openSession_;
  std::shared_ptr<PtpSession> session_;
  std::map<std::uint32_t, std::uint32_t> propertyValues_;
  std::map<std::uint32_t, std::vector<std::uint32_t>> allowedValues_;
};

}  // namespace orvane::camera
