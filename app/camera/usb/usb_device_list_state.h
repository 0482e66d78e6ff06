#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "camera/usb/usb_device_info.h"
#include "common/state/coalesced_notifier.h"

namespace orvane::camera {

// The USB devices page's state: whether a scan runs, the last result, and
// the ids (usbDeviceIdText) of the devices whose details are being read.
// Every change notifies. UI thread only.
class UsbDeviceListState : public common::CoalescedNotifier {
 public:
  bool scanning = false;
  std::optional<UsbScanResult> result;
  std::set<std::string> readingIds;
  // Cleared when the page goes: late details are then dropped.
  bool pageShown = true;
};

// Scans the bus over the USB camera channel (not supported without one),
// stores the result, then reads the details of every device that already has
// access, without asking for it.
QCoro::Task<> rescanUsbDevices(std::shared_ptr<UsbDeviceListState> state);

// Reads the device's link details unless they are being read already; with
// `ask`, asks for access first when the device has none and stops when it is
// refused. Details that come back while the page is shown replace the
// device's entry in the result.
QCoro::Task<> readUsbDeviceDetails(std::shared_ptr<UsbDeviceListState> state, UsbDeviceInfo device, bool ask);

}  // namespace orvane::camera
