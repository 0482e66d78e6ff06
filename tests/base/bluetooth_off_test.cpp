// Bluetooth switched off is recognised by its own error and by the platform's wordings.
#include "base/bluetooth_off.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvane::base {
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

}  // namespace
}  // namespace orvane::base
