// Bluetooth switched off is recognised by its own error and by the platform's
// wordings, and a connection is refused before it starts while the adapter is off.
#include <gtest/gtest.h>

#include <stdexcept>

#include "camera/ble/core/ble_access.h"
#include "camera/ble/core/bluetooth_off.h"

namespace orvane::camera {
namespace {

TEST(BluetoothOff, TheErrorAndThePlatformWordingsMeanTheAdapterIsOff) {
  EXPECT_STREQ(BluetoothOffError().what(), "bluetooth_off");
  EXPECT_TRUE(isBluetoothOffError(BluetoothOffError()));
  struct Case {
    const char* text;
    bool off;
  };
  for (const Case& c : {
           Case{"PlatformException(BLUETOOTH_OFF, null)", true},
           Case{"The Bluetooth adapter is OFF", true},
           Case{"Bluetooth must be turned on to scan", true},
           Case{"Connect failed: Bluetooth is off.", true},
           Case{"Bluetooth is offline", true},  // the wording is matched as text, as the platform words vary
           Case{"Bluetooth is on", false},
           Case{"Device not found", false},
           Case{"", false},
       }) {
    EXPECT_EQ(isBluetoothOffError(std::runtime_error(c.text)), c.off) << c.text;
  }
}

class Adapter final : public BleAccess {
 public:
  explicit Adapter(bool off) : off_(off) {}
  bool adapterOff() const override { return off_; }

 private:
  bool off_;
};

TEST(BluetoothOff, EnsuringBluetoothOnThrowsOnlyWhileTheAdapterIsOff) {
  EXPECT_NO_THROW(ensureBluetoothOn(Adapter(false)));
  EXPECT_THROW(ensureBluetoothOn(Adapter(true)), BluetoothOffError);
}

}  // namespace
}  // namespace orvane::camera
