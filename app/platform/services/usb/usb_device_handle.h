#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>

struct libusb_device_handle;

namespace orvane::platform {

// What a transfer moved before it ended; a transfer that ran out of time
// may still have moved some bytes.
struct UsbTransfer {
  std::size_t transferred = 0;
  bool timedOut = false;
};

// An open device. Closing (the destructor) releases the interfaces claimed
// through it. Transfers on different endpoints may run on different threads
// at once; every failure but running out of time throws UsbError.
class UsbDeviceHandle {
 public:
  UsbDeviceHandle(UsbDeviceHandle&& other) noexcept;
  UsbDeviceHandle& operator=(UsbDeviceHandle&& other) noexcept;
  UsbDeviceHandle(const UsbDeviceHandle&) = delete;
  UsbDeviceHandle& operator=(const UsbDeviceHandle&) = delete;
  ~UsbDeviceHandle();

  // The ASCII text of string descriptor `index`; empty for index 0 or when
  // the device does not answer.
  std::string stringDescriptor(std::uint8_t index) const;

  // Claims the interface, detaching a system driver from it first where
  // one holds it.
  void claimInterface(int number);
  void releaseInterface(int number);
  void setAlternateSetting(int interfaceNumber, int alternateSetting);
  // Clears the halt of an endpoint the device stalled.
  void clearHalt(std::uint8_t endpoint);

  UsbTransfer bulkIn(std::uint8_t endpoint, std::span<std::uint8_t> buffer, std::chrono::milliseconds timeLimit);
  // An empty `bytes` sends a zero-length packet.
  UsbTransfer bulkOut(std::uint8_t endpoint, std::span<const std::uint8_t> bytes,
                      std::chrono::milliseconds timeLimit);
  UsbTransfer interruptIn(std::uint8_t endpoint, std::span<std::uint8_t> buffer, std::chrono::milliseconds timeLimit);

 private:
  friend class UsbDevice;
  explicit UsbDeviceHandle(libusb_device_handle* handle) : handle_(handle) {}
  void close();

  libusb_device_handle* handle_ = nullptr;
  std::set<int> claimed_;
};

}  // namespace orvane::platform
