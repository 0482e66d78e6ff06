#pragma once

#include <memory>
#include <vector>

#include "platform/services/usb/usb_descriptors.h"
#include "platform/services/usb/usb_device_identity.h"

struct libusb_device;

namespace orvane::platform {

class UsbContext;
class UsbDeviceHandle;

// A device on the bus, as listed or as a hot-plug notice gave it. Copies
// share the device; each keeps its context alive. Its descriptors stay
// readable after the device has left, its requests then fail.
class UsbDevice {
 public:
  UsbDevice(const UsbDevice& other);
  UsbDevice& operator=(const UsbDevice& other);
  UsbDevice(UsbDevice&& other) noexcept;
  UsbDevice& operator=(UsbDevice&& other) noexcept;
  ~UsbDevice();

  UsbDeviceLocation location() const;
  // The interface settings of the active configuration, else of the first;
  // empty when neither can be read.
  std::vector<UsbInterfaceDescriptor> interfaces() const;
  // The descriptor's ids and, when the device can be opened, its strings
  // (a USB request: not from a hot-plug callback).
  UsbDeviceIdentity identity() const;
  // UsbError when the device cannot be opened.
  UsbDeviceHandle open() const;

 private:
  friend class UsbContext;
  friend class UsbHotplugWatch;
  // Takes a reference of its own on `device`.
  UsbDevice(std::shared_ptr<UsbContext> context, libusb_device* device);

  std::shared_ptr<UsbContext> context_;
  libusb_device* device_ = nullptr;
};

}  // namespace orvane::platform
