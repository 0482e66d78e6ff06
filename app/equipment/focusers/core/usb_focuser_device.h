#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::equipment {

// A ZWO EAF focuser attached by USB, as the host lists it.
struct UsbFocuserDevice {
  std::string deviceName;  // empty when the host gives none
  int vendorId = 0;
  int productId = 0;
  std::string model = "ZWO EAF";
  std::optional<std::string> serialNumber;
  bool operator==(const UsbFocuserDevice&) const = default;
};

// "usb:eaf:<serial>", or without a serial "usb:eaf:<vendor>:<product>:<name>".
std::string usbFocuserDeviceKey(const UsbFocuserDevice& device);

// A "listDevices" answer that is neither null nor a list of maps; what() is
// "<source>: <what was wrong>".
class UsbFocuserListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The devices of a "listDevices" answer: null is none; each map gives one
// device ("deviceName" and "serialNumber" texts, "vendorId" and "productId"
// whole numbers; a key that is absent or of another type is left at its
// default). Throws UsbFocuserListError naming `source` for an answer that is
// not a list or holds an element that is not a map.
std::vector<UsbFocuserDevice> usbFocuserDevicesOf(const nlohmann::json& answer, const std::string& source);

}  // namespace orvane::equipment
