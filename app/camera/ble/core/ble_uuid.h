#pragma once

#include <string>
#include <string_view>

namespace orvane::camera {

// A Bluetooth LE service UUID in its full 128-bit text form
// ("0000fe77-0000-1000-8000-00805f9b34fb"), as advertised or expanded.
struct BleUuid {
  std::string text;

  friend bool operator==(const BleUuid&, const BleUuid&) = default;
};

// The full form of an advertised UUID: a leading "0x" removed, a 16-bit
// ("fe77") or 32-bit ("0000fe77") short form placed into the Bluetooth base
// UUID; any other text is kept as it is.
std::string expandBleUuid(std::string_view uuid);

}  // namespace orvane::camera
