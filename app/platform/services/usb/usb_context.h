#pragma once

#include <chrono>
#include <memory>
#include <vector>

struct libusb_context;

namespace orvane::platform {

class UsbDevice;

// A libusb session. Devices listed from it keep it alive, so it ends when
// the last of them and its owner are gone. Safe to use from several threads,
// as libusb is.
class UsbContext : public std::enable_shared_from_this<UsbContext> {
 public:
  // Starts libusb; UsbError when it cannot.
  static std::shared_ptr<UsbContext> open();
  ~UsbContext();
  UsbContext(const UsbContext&) = delete;
  UsbContext& operator=(const UsbContext&) = delete;

  // The devices on the bus now; UsbError when they cannot be listed.
  std::vector<UsbDevice> devices();
  // Whether this system tells plugging in and out (UsbHotplugWatch).
  static bool hasHotplug();
  // Handles pending USB events, the hot-plug notices among them, waiting at
  // most `wait` for one.
  void handleEvents(std::chrono::microseconds wait);

 private:
  friend class UsbDevice;
  friend class UsbHotplugWatch;
  explicit UsbContext(libusb_context* context) : context_(context) {}

  libusb_context* context_;
};

}  // namespace orvane::platform
