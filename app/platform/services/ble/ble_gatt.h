#pragma once

#include <QString>
#include <vector>

namespace orvane::platform {

// What a characteristic allows, as its properties declare.
struct BleGattProperties {
  bool read = false;
  bool write = false;                // with a response
  bool writeWithoutResponse = false;
  bool notify = false;
  bool indicate = false;
};

// A characteristic found by service discovery. UUIDs are lowercase text
// without braces, "0000180f-0000-1000-8000-00805f9b34fb".
struct BleCharacteristicInfo {
  QString uuid;
  BleGattProperties properties;
};

// A service found by service discovery, with its characteristics.
struct BleServiceInfo {
  QString uuid;
  std::vector<BleCharacteristicInfo> characteristics;
};

enum class BleWriteMode { withResponse, withoutResponse };

}  // namespace orvane::platform
