#include "camera/usb/usb_device_info.h"

#include <charconv>

#include "common/format/value_formatters.h"

namespace orvane::camera {

namespace {

int majorVersion(const std::optional<std::string>& version) {
  if (!version) return 0;
  const std::string major = version->substr(0, version->find('.'));
  int value = 0;
  const auto [end, error] = std::from_chars(major.data(), major.data() + major.size(), value);
  return error == std::errc() && end == major.data() + major.size() ? value : 0;
}

}  // namespace

UsbLinkSpeed usbLinkSpeedFromText(const std::string& text) {
  if (text == "super") return UsbLinkSpeed::superSpeed;
  if (text == "high") return UsbLinkSpeed::high;
  if (text == "full") return UsbLinkSpeed::full;
  return UsbLinkSpeed::unknown;
}

std::string usbDeviceIdText(const UsbDeviceInfo& device) {
  return common::formatHex4(device.vendorId) + ":" + common::formatHex4(device.productId);
}

bool isUsbHub(const UsbDeviceInfo& device) { return device.deviceClass == 9; }

std::vector<UsbDeviceInfo> slowUsb3Devices(const UsbScanResult& result) {
  std::vector<UsbDeviceInfo> slow;
  for (const UsbDeviceInfo& device : result.devices) {
    if (device.link && device.link->speed != UsbLinkSpeed::unknown && majorVersion(device.version) > 2 &&
        device.link->speed != UsbLinkSpeed::superSpeed) {
      slow.push_back(device);
    }
  }
  return slow;
}

}  // namespace orvane::camera
