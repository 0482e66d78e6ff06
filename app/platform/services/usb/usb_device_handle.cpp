/*
 * Owns an open libusb device handle, remembers which interfaces were claimed through it and runs
 * blocking transfers. The three transfer methods share finished(), which returns a timeout as a
 * normal result and throws on other errors. Claims are recorded in claimed_ so that close() can
 * undo them before the handle goes.
 */
#include "platform/services/usb/usb_device_handle.h"

#include <libusb.h>

#include <cstdio>
#include <utility>

#include "platform/services/usb/libusb_errors.h"

namespace orvane::platform {

namespace {

std::string endpointText(const char* kind, std::uint8_t endpoint) {
  char text[48];
  // The longest kind used here, "clearing the halt", makes 34 characters with its endpoint, so 48
  // suffice; snprintf would cut anything longer.
  std::snprintf(text, sizeof text, "%s on endpoint 0x%02X", kind, endpoint);
  return text;
}

// libusb reports running out of time as an error, with what moved before.
UsbTransfer finished(int result, int transferred, const char* kind, std::uint8_t endpoint) {
  if (result != LIBUSB_SUCCESS && result != LIBUSB_ERROR_TIMEOUT) {
    throwLibusbError(result, endpointText(kind, endpoint));
  }
  // A 1024-byte transfer that times out after 512 bytes gives {512, true}, so the caller can carry
  // on from there.
  return {static_cast<std::size_t>(transferred), result == LIBUSB_ERROR_TIMEOUT};
}

// libusb takes 0 as no time limit, so a limit of zero waits indefinitely instead of returning at
// once.
unsigned milliseconds(std::chrono::milliseconds timeLimit) { return static_cast<unsigned>(timeLimit.count()); }

}  // namespace

UsbDeviceHandle::UsbDeviceHandle(UsbDeviceHandle&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), claimed_(std::move(other.claimed_)) {}

UsbDeviceHandle& UsbDeviceHandle::operator=(UsbDeviceHandle&& other) noexcept {
  if (this != &other) {
    // The current device is closed first, while claimed_ still lists its own interfaces and not
    // those of `other`.
    close();
    handle_ = std::exchange(other.handle_, nullptr);
    claimed_ = std::move(other.claimed_);
  }
  return *this;
}

UsbDeviceHandle::~UsbDeviceHandle() { close(); }

// Does nothing on a null handle, so it may run again, or on a moved-from object.
void UsbDeviceHandle::close() {
  if (handle_ == nullptr) return;
  // A device already gone refuses the release; closing frees it all the same.
  for (const int number : claimed_) libusb_release_interface(handle_, number);
  claimed_.clear();
  libusb_close(handle_);
  handle_ = nullptr;
}

std::string UsbDeviceHandle::stringDescriptor(std::uint8_t index) const {
  // Descriptors use index 0 to say there is no string, so the device is not asked.
  if (index == 0) return {};
  unsigned char text[256];
  const int length = libusb_get_string_descriptor_ascii(handle_, index, text, sizeof text);
  // Errors are negative; they and empty strings both give an empty text, so a missing name never
  // fails the caller.
  if (length <= 0) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

void UsbDeviceHandle::claimInterface(int number) {
  // Not every system can detach a driver; claiming then says why it fails.
  libusb_set_auto_detach_kernel_driver(handle_, 1);
  checkLibusb(libusb_claim_interface(handle_, number), "claiming interface " + std::to_string(number));
  // Recorded only after the claim succeeded, so close() never releases an interface that was not
  // obtained.
  claimed_.insert(number);
}

void UsbDeviceHandle::releaseInterface(int number) {
  // Forgotten before the release is checked: even if that throws, close() will not try this
  // interface again.
  claimed_.erase(number);
  checkLibusb(libusb_release_interface(handle_, number), "releasing interface " + std::to_string(number));
}

// libusb requires the interface to be claimed on this handle beforehand.
void UsbDeviceHandle::setAlternateSetting(int interfaceNumber, int alternateSetting) {
  checkLibusb(libusb_set_interface_alt_setting(handle_, interfaceNumber, alternateSetting),
              "choosing setting " + std::to_string(alternateSetting) + " of interface " +
                  std::to_string(interfaceNumber));
}

void UsbDeviceHandle::clearHalt(std::uint8_t endpoint) {
  checkLibusb(libusb_clear_halt(handle_, endpoint), endpointText("clearing the halt", endpoint));
}

// A buffer that is a multiple of the endpoint's packet size avoids an overflow error when the
// device sends more than was asked for.
UsbTransfer UsbDeviceHandle::bulkIn(std::uint8_t endpoint, std::span<std::uint8_t> buffer,
                                    std::chrono::milliseconds timeLimit) {
  int transferred = 0;
  const int result = libusb_bulk_transfer(handle_, endpoint, buffer.data(), static_cast<int>(buffer.size()),
                                          &transferred, milliseconds(timeLimit));
  return finished(result, transferred, "bulk-in", endpoint);
}

UsbTransfer UsbDeviceHandle::bulkOut(std::uint8_t endpoint, std::span<const std::uint8_t> bytes,
                                     std::chrono::milliseconds timeLimit) {
  int transferred = 0;
  // libusb takes one buffer type for both directions; an OUT transfer only reads it.
  const int result = libusb_bulk_transfer(handle_, endpoint, const_cast<std::uint8_t*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &transferred, milliseconds(timeLimit));
  return finished(result, transferred, "bulk-out", endpoint);
}

UsbTransfer UsbDeviceHandle::interruptIn(std::uint8_t endpoint, std::span<std::uint8_t> buffer,
                                         std::chrono::milliseconds timeLimit) {
  int transferred = 0;
  const int result = libusb_interrupt_transfer(handle_, endpoint, buffer.data(), static_cast<int>(buffer.size()),
                                               &transferred, milliseconds(timeLimit));
  return finished(result, transferred, "interrupt-in", endpoint);
}

}  // namespace orvane::platform
