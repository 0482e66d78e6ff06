#pragma once

#include <chrono>
#include <cstdint>
#include <span>

#include "platform/services/usb/usb_device_handle.h"

namespace orvane::host {

// The bulk pipes of a camera's still-image interface, as one transaction
// uses them. Every failure but running out of time throws
// platform::UsbError.
class UsbPtpPipes {
 public:
  virtual ~UsbPtpPipes() = default;
  // What the camera sends next on bulk-in; a transfer ends when the buffer
  // is full or at the short packet that ends a container.
  virtual platform::UsbTransfer readIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeLimit) = 0;
  // An empty `bytes` sends a zero-length packet.
  virtual platform::UsbTransfer writeOut(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeLimit) = 0;
  virtual std::uint16_t outPacketSize() const = 0;
  virtual void clearInHalt() = 0;
  virtual void clearOutHalt() = 0;
};

}  // namespace orvane::host
