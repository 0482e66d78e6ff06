#include "platform/services/usb/usb_device_identity.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::platform {
namespace {

TEST(UsbDeviceIdentity, NamesTheDeviceByPortIdsAndSerial) {
  struct Case {
    UsbDeviceLocation location;
    UsbDeviceIdentity identity;
    std::string portPath;
    std::string key;
    std::string uid;
    std::string name;
  };
  const Case cases[] = {
      {{1, {2, 4}, 7}, {0x04A9, 0x3218, "Canon Inc.", "Canon Digital Camera", "0123ABCD"},
       "1-2.4", "1-2.4@7", "usb-1-2.4-04a9:3218-0123ABCD", "Canon Digital Camera"},
      // No serial string: the port and ids alone; no product: the maker.
      {{3, {1}, 12}, {0x054C, 0x0C34, "Sony", "", ""}, "3-1", "3-1@12", "usb-3-1-054c:0c34", "Sony"},
      // Ids of one digit keep their four; a deep hub chain keeps every port.
      {{2, {1, 3, 2, 4, 1}, 127}, {0x0001, 0x000A, "", "", "7"},
       "2-1.3.2.4.1", "2-1.3.2.4.1@127", "usb-2-1.3.2.4.1-0001:000a-7", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    EXPECT_EQ(c.location.portPath(), c.portPath);
    EXPECT_EQ(c.location.key(), c.key);
    EXPECT_EQ(usbDeviceUid(c.location, c.identity), c.uid);
    EXPECT_EQ(c.identity.displayName(), c.name);
  }
}

// The same port after a re-plug is another device (the bus gives a new
// address), while its uid stays.
TEST(UsbDeviceIdentity, TellsAReplugFromTheDeviceBefore) {
  const UsbDeviceIdentity identity{0x04B0, 0x0442, "Nikon", "NIKON DSC D850", ""};
  const UsbDeviceLocation before{1, {3}, 5};
  const UsbDeviceLocation after{1, {3}, 6};
  EXPECT_NE(before.key(), after.key());
  EXPECT_EQ(usbDeviceUid(before, identity), usbDeviceUid(after, identity));
}

}  // namespace
}  // namespace orvane::platform
