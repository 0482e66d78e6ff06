#pragma once

namespace orvane::platform {

// What a characteristic takes besides reads, as its properties declare. Reads
// are not kept: every user reads only characteristics it knows readable.
struct BleCharacteristicProperties {
  bool write = false;  // with a response
  bool writeWithoutResponse = false;
  bool notify = false;
  bool indicate = false;

  friend bool operator==(const BleCharacteristicProperties&, const BleCharacteristicProperties&) = default;
};

}  // namespace orvane::platform
