#pragma once

#include <memory>

#include "host/ptp_device_service.h"

namespace orvane::host {

// The still-image cameras on the computer's USB ports, over the platform's USB
// layer (platform/services/usb): devices with an interface of class 6 (still
// image), subclass 1, protocol 1 and its bulk-in, bulk-out and interrupt-in
// pipes. Plugging in and out is followed with hot-plug notices where the
// system gives them, otherwise by a rescan every second. The USB work runs on
// threads of its own; every callback comes on the Qt main thread. USB is
// started by `start`, never before, so a host that never lists cameras never
// touches it.
class UsbPtpDeviceService : public PtpDeviceService {
 public:
  UsbPtpDeviceService();
  ~UsbPtpDeviceService() override;
  UsbPtpDeviceService(const UsbPtpDeviceService&) = delete;
  UsbPtpDeviceService& operator=(const UsbPtpDeviceService&) = delete;

  void setDelegate(std::weak_ptr<PtpDeviceBrowserDelegate> delegate) override;
  // Starts libusb and browsing; a failure to start is logged and leaves the
  // service browsing nothing.
  void start() override;
  bool isBrowsing() const override;

  // Whether a still-image device is attached now (one scan with a libusb
  // context of its own).
  static bool stillImageDeviceAttached();

  struct Browser;

 private:
  std::shared_ptr<Browser> browser_;
};

}  // namespace orvane::host
