/*
 * Builds the texts that name a USB device, from its place on the bus and its descriptor.
 */
#include "platform/services/usb/usb_device_identity.h"

#include <cstdio>

namespace orvane::platform {

std::string UsbDeviceLocation::portPath() const {
  std::string path = std::to_string(bus) + "-";
  // Bus 1 with ports 2 and 3 gives "1-2.3"; without ports it is "1-".
  for (std::size_t i = 0; i < ports.size(); ++i) path += (i > 0 ? "." : "") + std::to_string(ports[i]);
  return path;
}

std::string UsbDeviceLocation::key() const { return portPath() + "@" + std::to_string(address); }

std::string UsbDeviceIdentity::idText() const {
  char ids[16];
  // Ids are padded to four hex digits, so 0x12 prints as "0012".
  std::snprintf(ids, sizeof ids, "%04x:%04x", vendorId, productId);
  return ids;
}

std::string UsbDeviceIdentity::displayName() const { return product.empty() ? manufacturer : product; }

// The bus address is left out, unlike in key(), so a new address alone does not change the uid.
std::string usbDeviceUid(const UsbDeviceLocation& location, const UsbDeviceIdentity& identity) {
  std::string uid = "usb-" + location.portPath() + "-" + identity.idText();
  if (!identity.serial.empty()) uid += "-" + identity.serial;
  return uid;
}

}  // namespace orvane::platform
