#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera/camera_driver.h"
#include "camera/ptp/ptp_transport.h"

namespace orvane::camera {

// Sony vendor codes this driver writes with.
inline constexpr std::uint16_t kSonySetControlDeviceA = 0x9205;
inline constexpr std::uint32_t kSonySaveDestination = 0xD222;
inline constexpr std::uint32_t kSonyPropertyD22C = 0xD22C;

// The driver of Sony bodies, over PTP with Sony's vendor operations.
class SonyCameraDriver : public CameraDriver {
 public:
  // Waits between busy retries (milliseconds of loop time unless a test
  // gives its own clock).
  using RetryWait = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

  explicit SonyCameraDriver(PtpTransportOpener openTransport, RetryWait waitBeforeRetry = {});

  CameraBrand brand() const override { return CameraBrand::sony; }
  std::string cameraName() const override;
  QCoro::Task<> connect() override;
  QCoro::Task<> close() override;
  bool connected() const override { return transport_ != nullptr; }
  // One GetAllDevicePropData round trip; without a transport it throws
  // notConnected.
  QCoro::Task<CameraStatus> readStatus() override;
  std::shared_ptr<PtpTransport> ptpTransport() const override { return transport_; }

  // Sends `operation` with the property code as its parameter and `value` as
  // its data. OK (0x2001) completes; 0x2005, 0x2008, 0x2013 and 0x2018 throw
  // CameraError refused ("set refused: 0x…"); busy (0x2019) is retried up to
  // three times 350 ms apart; anything else (or a fourth busy) throws
  // CameraError failed ("set failed: 0x…"). Without a session it throws
  // CameraError notConnected ("camera not connected"). Each outcome but OK is logged.
  QCoro::Task<> writeSonyProperty(std::uint16_t operation, std::uint32_t property, std::vector<std::uint8_t> value);

  // Saves pictures to the host: 0xD222 set to 0x10.
  QCoro::Task<> writeSaveDestinationHost();
  // Writes 0xD22C with the low 16 bits of `value`.
  QCoro::Task<> writeD22C(std::uint32_t value);

 private:
  PtpTransportOpener openTransport_;
  RetryWait waitBeforeRetry_;
  // The link to the body; null while not connected.
  std::shared_ptr<PtpTransport> transport_;
};

// `value` as two bytes, little-endian (the low 16 bits).
std::vector<std::uint8_t> sonyUint16Bytes(std::uint32_t value);

}  // namespace orvane::camera
