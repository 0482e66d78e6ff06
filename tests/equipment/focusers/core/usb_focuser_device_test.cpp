/*
 * Checks how a USB focuser gets its key, how the JSON list of attached devices is read, and what
 * is written for a saved focuser. Reading is lenient about single fields but strict about shape: a
 * wrong type inside an entry leaves the default, while a list or entry of the wrong kind throws.
 */
#include "equipment/focusers/core/usb_focuser_device.h"

#include <gtest/gtest.h>

#include "equipment/focusers/core/saved_focuser.h"

namespace orvane::equipment {
namespace {

TEST(UsbFocuserDevice, KeysBySerialElseByVendorProductAndName) {
  // The key shows both numbers in decimal: 0x03c3 is 963 and 0x1f10 is 7952. Once a serial number
  // is set, it replaces numbers and name.
  UsbFocuserDevice device{.deviceName = "/dev/bus/usb/001/004", .vendorId = 0x03c3, .productId = 0x1f10};
  EXPECT_EQ(usbFocuserDeviceKey(device), "usb:eaf:963:7952:/dev/bus/usb/001/004");
  device.serialNumber = "EAF12345";
  EXPECT_EQ(usbFocuserDeviceKey(device), "usb:eaf:EAF12345");
  EXPECT_EQ(device.model, "ZWO EAF");
}

TEST(UsbFocuserDevice, ListAnswersAndWhatTheyGive) {
  EXPECT_TRUE(usbFocuserDevicesOf(nullptr, "usb").empty());
  EXPECT_TRUE(usbFocuserDevicesOf(nlohmann::json::array(), "usb").empty());
  const std::vector<UsbFocuserDevice> devices = usbFocuserDevicesOf(
      nlohmann::json::parse(R"([{"deviceName":"eaf-a","vendorId":963,"productId":7952.0,"serialNumber":"S1"},
                               {"vendorId":"963","productId":1.5,"serialNumber":7}])"),
      "usb");
  // 7952.0 is accepted as a whole number, while "963", 1.5 and a numeric serial are not. The
  // second entry still counts as a device.
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0], (UsbFocuserDevice{.deviceName = "eaf-a", .vendorId = 963, .productId = 7952,
                                          .serialNumber = "S1"}));
  EXPECT_EQ(devices[1], UsbFocuserDevice{}) << "keys of the wrong type keep their defaults";

  // The second argument opens the error message. One bad entry refuses the whole list, even after
  // a good one.
  const struct {
    const char* answer;
    const char* message;
  } bad[] = {{R"({"deviceName":"x"})", "orvane/eaf_usb: the device list is not a list"},
             {R"([{"deviceName":"x"}, 3])", "orvane/eaf_usb: a listed device is not a map"}};
  for (const auto& c : bad) {
    try {
      usbFocuserDevicesOf(nlohmann::json::parse(c.answer), "orvane/eaf_usb");
      // Reached only when nothing was thrown; without it a silently accepted list would pass.
      ADD_FAILURE() << c.answer;
    } catch (const UsbFocuserListError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(SavedFocuser, JsonHasTheOptionalKeysOnlyWhenSet) {
  SavedFocuser focuser{.bleId = "AA:BB", .label = "EAF", .key = "usb:eaf:S1"};
  EXPECT_EQ(savedFocuserJson(focuser).dump(), R"({"bleId":"AA:BB","label":"EAF","key":"usb:eaf:S1"})");
  focuser.travelMax = 60000;
  focuser.lastConnected = base::DateTime::utc(2026, 3, 1, 21, 30);
  EXPECT_EQ(savedFocuserJson(focuser).dump(),
            R"({"bleId":"AA:BB","label":"EAF","key":"usb:eaf:S1","travelMax":60000,)"
            R"("lastConnected":"2026-03-01T21:30:00.000Z"})");
  EXPECT_FALSE(isVirtualFocuser(focuser));
  // Nothing but the key changes between the two checks, so the key alone marks a focuser as
  // virtual.
  focuser.key = "virtual:focuser";
  EXPECT_TRUE(isVirtualFocuser(focuser));
}

}  // namespace
}  // namespace orvane::equipment
