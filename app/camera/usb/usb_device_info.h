#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::camera {

// The speed a USB device enumerated at.
enum class UsbLinkSpeed { superSpeed, high, full, unknown };

// "super", "high" and "full" as the channel reports them; anything else unknown.
UsbLinkSpeed usbLinkSpeedFromText(const std::string& text);

struct UsbLinkInfo {
  UsbLinkSpeed speed = UsbLinkSpeed::unknown;
  int maxBulkPacketSize = 0;  // bytes; 0 when not reported
};

// One device found on the USB bus.
struct UsbDeviceInfo {
  int vendorId = 0;
  int productId = 0;
  std::string productName = "USB device";  // its product name, else its name
  std::string manufacturerName;
  std::string serialKind;
  int deviceClass = 0;
  std::optional<std::string> version;  // "major.minor", as the device claims
  int interfaceCount = 0;
  bool hasPermission = false;
  std::optional<std::string> systemId;
  std::optional<UsbLinkInfo> link;
};

struct UsbScanResult {
  std::vector<UsbDeviceInfo> devices;
  bool supported = false;  // whether this platform can scan at all
};

// The vendor and product ids as four hex digits each, joined by ":" ("04A9:32F4").
std::string usbDeviceIdText(const UsbDeviceInfo& device);

// Whether the device is a hub (device class 9).
bool isUsbHub(const UsbDeviceInfo& device);

// The devices, in result order, that claim USB 3 or later but enumerated at a
// known speed below SuperSpeed: the cable or a hub holds them back. A missing
// or unreadable version counts as major version 0.
std::vector<UsbDeviceInfo> slowUsb3Devices(const UsbScanResult& result);

}  // namespace orvane::camera
