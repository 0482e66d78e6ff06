/*
 * Checks the USB focuser listing over the platform channel and the writing of saved focusers to
 * the preferences. The listing asks whichever host handler is registered: no handler or a null
 * answer means no devices, while a malformed answer or a host failure is thrown to the caller.
 */
#include "equipment/focusers/usb_focusers.h"

#include <gtest/gtest.h>

#include "equipment/focusers/saved_focusers.h"
#include "platform/core/channel_registry.h"
#include "platform/core/platform_error.h"
#include "platform/core/preferences.h"
#include "support/task_runner.h"

namespace orvane::equipment {
namespace {

class UsbFocusersTest : public ::testing::Test {
 protected:
  // The registry outlives the test, and a handler left in it would hold references to that test's
  // destroyed locals.
  void TearDown() override { platform::ChannelRegistry::instance().setMethodHandler(kEafUsbChannel, nullptr); }
};

TEST_F(UsbFocusersTest, OnTheDesktopNothingAnswersAndTheListIsEmpty) {
  EXPECT_TRUE(orvane::testing::runTask(listUsbFocuserDevices()).empty());
}

TEST_F(UsbFocusersTest, AHostThatAnswersListsItsDevicesAndItsFailuresReachTheCaller) {
  nlohmann::json answer = nlohmann::json::parse(R"([{"deviceName":"eaf-a","vendorId":963,"productId":7952}])");
  bool fail = false;
  // The handler captures the answer and the failure flag by reference, so the assignments further
  // down change the next reply without registering again.
  platform::ChannelRegistry::instance().setMethodHandler(
      kEafUsbChannel, [&](const std::string& method, const nlohmann::json&) -> QCoro::Task<nlohmann::json> {
        if (method != "listDevices") throw platform::NotImplemented();
        if (fail) throw platform::PlatformError("usb_denied", "permission denied");
        co_return answer;
      });
  const std::vector<UsbFocuserDevice> devices = orvane::testing::runTask(listUsbFocuserDevices());
  ASSERT_EQ(devices.size(), 1u);
  // The key joins vendor id 963, product id 7952 and the device name.
  EXPECT_EQ(usbFocuserDeviceKey(devices[0]), "usb:eaf:963:7952:eaf-a");

  answer = nullptr;
  EXPECT_TRUE(orvane::testing::runTask(listUsbFocuserDevices()).empty()) << "null is no device";
  answer = "eaf-a";
  EXPECT_THROW(orvane::testing::runTask(listUsbFocuserDevices()), UsbFocuserListError);
  fail = true;
  EXPECT_THROW(orvane::testing::runTask(listUsbFocuserDevices()), platform::PlatformError);
}

TEST(SavedFocusers, TheSimulatedRigIsNeverWritten) {
  platform::Preferences::instance().clear();
  savedFocusers().setValue({{.bleId = "", .label = "Rig", .key = "virtual:focuser"},
                            {.bleId = "AA:BB", .label = "EAF", .key = "ble:AA:BB", .travelMax = 60000}});
  saveSavedFocusers();
  EXPECT_EQ(platform::Preferences::instance().getString("focuser_saved"),
            R"([{"bleId":"AA:BB","label":"EAF","key":"ble:AA:BB","travelMax":60000}])");
  // An empty list is written as "[]", which replaces the earlier entry instead of leaving it in
  // the store.
  savedFocusers().setValue({});
  saveSavedFocusers();
  EXPECT_EQ(platform::Preferences::instance().getString("focuser_saved"), "[]");
}

}  // namespace
}  // namespace orvane::equipment
