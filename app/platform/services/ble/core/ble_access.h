#pragma once

namespace orvane::platform {

// The computer's Bluetooth LE access, as far as connections need it before
// they start.
class BleAccess {
 public:
  virtual ~BleAccess() = default;

  // True while the Bluetooth adapter is switched off.
  virtual bool adapterOff() const = 0;
};

// Throws BluetoothOffError when `access` reports the adapter off; run before
// every connection attempt so that the user is told to switch it on rather
// than shown a time-out.
void ensureBluetoothOn(const BleAccess& access);

}  // namespace orvane::platform
