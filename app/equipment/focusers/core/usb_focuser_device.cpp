/*
 * Reads the host's USB device list into focuser records and derives the key that identifies each
 * one. A list of the wrong shape throws, while an absent or mistyped field only falls back to its
 * default, so one odd field does not cost the whole list.
 */
#include "equipment/focusers/core/usb_focuser_device.h"

#include <cmath>
#include <limits>

namespace orvane::equipment {

namespace {

std::optional<std::string> textOf(const nlohmann::json& map, const char* key) {
  const auto value = map.find(key);
  if (value == map.end() || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// Channel numbers may travel as doubles; only a whole number within int counts.
int idOf(const nlohmann::json& map, const char* key) {
  // A number of 2.0 gives 2, while 2.5 and 3e10 give 0. The range is tested before the cast
  // because converting a double that does not fit an int is undefined.
  const auto value = map.find(key);
  if (value == map.end() || !value->is_number()) return 0;
  const double number = value->get<double>();
  if (!std::isfinite(number) || number != std::floor(number) || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    return 0;
  }
  return static_cast<int>(number);
}

}  // namespace

std::string usbFocuserDeviceKey(const UsbFocuserDevice& device) {
  // A serial number is enough by itself; the ids and name used otherwise are the same for two
  // units of one kind.
  if (device.serialNumber) return "usb:eaf:" + *device.serialNumber;
  return "usb:eaf:" + std::to_string(device.vendorId) + ":" + std::to_string(device.productId) + ":" +
         device.deviceName;
}

std::vector<UsbFocuserDevice> usbFocuserDevicesOf(const nlohmann::json& answer, const std::string& source) {
  if (answer.is_null()) return {};
  if (!answer.is_array()) throw UsbFocuserListError(source + ": the device list is not a list");
  std::vector<UsbFocuserDevice> devices;
  for (const nlohmann::json& element : answer) {
    // Throwing here drops the devices read so far, so the caller gets either the full list or
    // none.
    if (!element.is_object()) throw UsbFocuserListError(source + ": a listed device is not a map");
    UsbFocuserDevice device;
    device.deviceName = textOf(element, "deviceName").value_or("");
    device.vendorId = idOf(element, "vendorId");
    device.productId = idOf(element, "productId");
    device.serialNumber = textOf(element, "serialNumber");
    devices.push_back(std::move(device));
  }
  return devices;
}

}  // namespace orvane::equipment
