#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::platform {

// Where a device sits on the bus while it is plugged in.
struct UsbDeviceLocation {
  int bus = 0;
  std::vector<int> ports;  // from the root hub down
  int address = 0;         // new each time the device is plugged in

  // Bus and port path, "1-2.4".
  std::string portPath() const;
  // Tells a device from every other plugged in now and from itself before a
  // re-plug: the port path and the address, "1-2.4@7".
  std::string key() const;
};

// What the device descriptor and its strings say about the device. The
// strings are empty where the device has none or could not be opened.
struct UsbDeviceIdentity {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string manufacturer;
  std::string product;
  std::string serial;

  // Vendor and product, "04a9:3218".
  std::string idText() const;
  // The product's name, else the maker's.
  std::string displayName() const;
};

// A name for the device that stays while it stays in its port:
// "usb-<port path>-<vendor>:<product>", and "-<serial>" when it has one.
std::string usbDeviceUid(const UsbDeviceLocation& location, const UsbDeviceIdentity& identity);

}  // namespace orvane::platform
