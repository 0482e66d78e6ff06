#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>

#include "camera/usb/ports.h"
#include "camera/usb/ui/usb_devices_page.h"
#include "camera/usb/usb_device_info.h"
#include "camera/usb/usb_device_list_state.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/microtask_queue.h"
#include "root/locales/message_classes.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

UsbDeviceInfo device(int vendor, int product, std::optional<std::string> version, std::optional<UsbLinkSpeed> speed,
                     int deviceClass = 0) {
  UsbDeviceInfo info;
  info.vendorId = vendor;
  info.productId = product;
  info.productName = "Device " + std::to_string(product);
  info.version = std::move(version);
  info.deviceClass = deviceClass;
  if (speed) info.link = UsbLinkInfo{.speed = *speed, .maxBulkPacketSize = 512};
  return info;
}

TEST(UsbDeviceInfo, IdTextHubAndLinkSpeedText) {
  EXPECT_EQ(usbDeviceIdText(device(0x4A9, 0x32F4, std::nullopt, std::nullopt)), "04A9:32F4");
  EXPECT_TRUE(isUsbHub(device(1, 2, std::nullopt, std::nullopt, 9)));
  EXPECT_FALSE(isUsbHub(device(1, 2, std::nullopt, std::nullopt, 0)));
  EXPECT_EQ(usbLinkSpeedFromText("super"), UsbLinkSpeed::superSpeed);
  EXPECT_EQ(usbLinkSpeedFromText("low"), UsbLinkSpeed::unknown);
}

TEST(UsbDeviceInfo, SlowUsb3DevicesClaimUsb3ButLinkedBelowSuperSpeed) {
  using S = UsbLinkSpeed;
  struct Case {
    UsbDeviceInfo info;
    bool slow;
    const char* what;
  };
  const Case cases[] = {
      {device(1, 1, "3.2", S::high), true, "USB 3.2 at high speed"},
      {device(1, 2, "3.0", S::full), true, "USB 3.0 at full speed"},
      {device(1, 3, "3.2", std::nullopt), false, "no link information"},
      {device(1, 4, "3.2", S::unknown), false, "unknown speed"},
      {device(1, 5, "3.2", S::superSpeed), false, "at SuperSpeed"},
      {device(1, 6, "2.0", S::full), false, "major version 2"},
      {device(1, 7, "2.10", S::high), false, "major version 2 with a long minor"},
      {device(1, 8, std::nullopt, S::high), false, "no version"},
      {device(1, 9, "x.1", S::high), false, "unreadable version"},
  };
  UsbScanResult result{.devices = {}, .supported = true};
  for (const Case& c : cases) result.devices.push_back(c.info);
  std::vector<std::string> slow;
  for (const UsbDeviceInfo& info : slowUsb3Devices(result)) slow.push_back(usbDeviceIdText(info));
  EXPECT_EQ(slow, (std::vector<std::string>{"0001:0001", "0001:0002"})) << "in result order";
}

class UsbDeviceListStateTest : public ::testing::Test {
 protected:
  std::vector<std::string> accessAsked, linksRead;
  bool grantAccess = true;
  UsbScanResult scanResult{.devices = {}, .supported = true};
  orvane::testing::ScopedPortFill<UsbCameraChannelPort> channel{
      usbCameraChannelPort, [this](UsbCameraChannelPort& port) {
        port.scan = [this]() -> QCoro::Task<UsbScanResult> { co_return UsbScanResult(scanResult); };
        port.requestAccess = [this](UsbDeviceInfo info) -> QCoro::Task<bool> {
          accessAsked.push_back(usbDeviceIdText(info));
          co_return grantAccess;
        };
        port.readLinkDetails = [this](UsbDeviceInfo info) -> QCoro::Task<std::optional<UsbLinkInfo>> {
          linksRead.push_back(usbDeviceIdText(info));
          co_return UsbLinkInfo{.speed = UsbLinkSpeed::superSpeed, .maxBulkPacketSize = 1024};
        };
      }};
};

TEST_F(UsbDeviceListStateTest, ARescanStoresTheResultAndReadsDevicesThatHaveAccess) {
  UsbDeviceInfo granted = device(1, 1, "3.0", std::nullopt);
  granted.hasPermission = true;
  scanResult.devices = {granted, device(1, 2, "2.0", std::nullopt)};
  auto state = std::make_shared<UsbDeviceListState>();
  orvane::testing::runTask(rescanUsbDevices(state));
  EXPECT_FALSE(state->scanning);
  ASSERT_TRUE(state->result.has_value());
  EXPECT_EQ(linksRead, std::vector<std::string>{"0001:0001"});
  EXPECT_TRUE(accessAsked.empty()) << "a rescan never asks for access";
  ASSERT_TRUE(state->result->devices[0].link.has_value());
  EXPECT_EQ(state->result->devices[0].link->maxBulkPacketSize, 1024);
  EXPECT_FALSE(state->result->devices[1].link.has_value());
  EXPECT_TRUE(state->readingIds.empty());
}

TEST_F(UsbDeviceListStateTest, ATapAsksForAccessAndStopsWhenRefused) {
  auto state = std::make_shared<UsbDeviceListState>();
  scanResult.devices = {device(1, 2, "2.0", std::nullopt)};
  orvane::testing::runTask(rescanUsbDevices(state));
  grantAccess = false;
  orvane::testing::runTask(readUsbDeviceDetails(state, scanResult.devices[0], /*ask=*/true));
  EXPECT_EQ(accessAsked, std::vector<std::string>{"0001:0002"});
  EXPECT_TRUE(linksRead.empty());
  grantAccess = true;
  orvane::testing::runTask(readUsbDeviceDetails(state, scanResult.devices[0], true));
  EXPECT_EQ(linksRead, std::vector<std::string>{"0001:0002"});
  EXPECT_TRUE(state->result->devices[0].hasPermission);
  EXPECT_TRUE(state->result->devices[0].link.has_value());
}

TEST_F(UsbDeviceListStateTest, LateDetailsAfterThePageWentAreDropped) {
  auto state = std::make_shared<UsbDeviceListState>();
  scanResult.devices = {device(1, 2, "2.0", std::nullopt)};
  orvane::testing::runTask(rescanUsbDevices(state));
  state->pageShown = false;
  orvane::testing::runTask(readUsbDeviceDetails(state, scanResult.devices[0], true));
  EXPECT_FALSE(state->result->devices[0].link.has_value());
}

TEST(UsbDeviceListStateWithoutChannel, TheScanSaysNotSupported) {
  orvane::testing::ScopedPortFill<UsbCameraChannelPort> none{usbCameraChannelPort,
                                                             [](UsbCameraChannelPort& port) { port = {}; }};
  auto state = std::make_shared<UsbDeviceListState>();
  orvane::testing::runTask(rescanUsbDevices(state));
  ASSERT_TRUE(state->result.has_value());
  EXPECT_FALSE(state->result->supported);
}

// The body in each of its cases, with the English texts.
class UsbDevicesPageBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    window.resize(480, 700);
    body = new UsbDevicesPageBody(state, &window);
    body->resize(480, 700);
    window.show();
  }

  std::vector<QString> texts() const {
    QCoreApplication::processEvents();  // views added to a shown layout show on the next turn
    std::vector<QString> all;
    for (QLabel* label : body->findChildren<QLabel*>()) {
      if (label->isVisibleTo(&window)) all.push_back(label->text());
    }
    return all;
  }
  bool showsText(const QString& fragment) const {
    for (const QString& text : texts()) {
      if (text.contains(fragment)) return true;
    }
    return false;
  }

  std::shared_ptr<UsbDeviceListState> state = std::make_shared<UsbDeviceListState>();
  QWidget window;
  UsbDevicesPageBody* body = nullptr;
};

TEST_F(UsbDevicesPageBodyTest, ShowsTheFirstMatchingCase) {
  EXPECT_TRUE(showsText("No USB devices found.")) << "no result yet, no scan";

  state->scanning = true;
  state->notifyChanged();
  platform::drainMicrotasks();
  EXPECT_TRUE(texts().empty()) << "a spinner while scanning with no device";

  state->scanning = false;
  state->result = UsbScanResult{.devices = {}, .supported = false};
  state->notifyChanged();
  platform::drainMicrotasks();
  EXPECT_TRUE(showsText("USB device scanning is unavailable on this platform."));

  UsbDeviceInfo hub = device(0x05E3, 0x0610, "2.1", UsbLinkSpeed::high, 9);
  UsbDeviceInfo camera = device(0x04A9, 0x32F4, "3.2", UsbLinkSpeed::high);
  camera.productName = "EOS R6";
  camera.systemId = "/dev/bus/usb/001/004";
  state->result = UsbScanResult{.devices = {hub, camera}, .supported = true};
  state->readingIds = {"04A9:32F4"};
  state->scanning = true;  // a rescan keeps the list while it runs
  state->notifyChanged();
  platform::drainMicrotasks();
  EXPECT_TRUE(showsText("View every connected USB device."));
  EXPECT_TRUE(showsText("EOS R6 says it speaks USB 3 but enumerated at USB 2.0."));
  EXPECT_TRUE(showsText("Only one hub is on the bus."));
  EXPECT_TRUE(showsText("This is an initial check based on USB identity"));
  const auto rows = body->findChildren<QWidget*>(QRegularExpression("^usb:"));
  std::vector<QString> keys;
  for (QWidget* row : rows) keys.push_back(row->objectName());
  EXPECT_EQ(keys, (std::vector<QString>{"usb:05E3:0610:Device 1552", "usb:04A9:32F4:/dev/bus/usb/001/004"}));
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/usb_devices_list.png"));
}

}  // namespace
}  // namespace orvane::camera
