#include "camera/search/camera_search.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/completer.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::LogCapture;
using orvane::testing::runTask;

FoundCamera wifi(const char* name, const char* host) {
  return {.name = name, .brand = CameraBrand::sony, .link = CameraLink::wifi, .host = host};
}
FoundCamera usb(const char* name, const char* device) {
  return {.name = name, .brand = CameraBrand::canon, .link = CameraLink::usb, .iosDeviceId = device};
}
FoundCamera ble(const char* name, const char* remote) {
  return {.name = name, .brand = CameraBrand::nikon, .link = CameraLink::ble, .bleRemoteId = remote};
}

std::vector<std::string> namesOf(const std::vector<FoundCamera>& cameras) {
  std::vector<std::string> names;
  for (const auto& camera : cameras) names.push_back(camera.name);
  return names;
}

TEST(FoundCamera, TheSavedCameraIdIsTheLinkAndTheAddress) {
  const struct {
    FoundCamera camera;
    const char* id;
  } cases[] = {
      {wifi("a", "192.168.122.1"), "wifi:192.168.122.1"},
      {usb("b", "usb-3-1"), "usb:usb-3-1"},
      {ble("c", "AA:BB"), "ble:AA:BB"},
      {{.name = "d", .link = CameraLink::usb, .vendorId = 1193, .productId = 12850}, "usb:1193-12850"},
      {{.name = "e", .link = CameraLink::usb, .host = "10.0.0.2", .iosDeviceId = "x"}, "usb:10.0.0.2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(savedCameraIdOf(c.camera), c.id);
    const SavedCamera saved = savedCameraOf(c.camera);
    EXPECT_EQ(saved.id, c.id);
    EXPECT_EQ(saved.model, c.camera.name);
    EXPECT_EQ(saved.link, c.camera.link);
    EXPECT_EQ(saved.bleRemoteId, c.camera.bleRemoteId);
  }
}

TEST(CameraSearch, ListsFillInAsEachSearchDeliversAndMergeInSourceOrder) {
  platform::Completer<std::vector<FoundCamera>> usbDone, wifiDone, bleDone;
  const auto waitOn = [](platform::Completer<std::vector<FoundCamera>> done) -> CameraSearchRun {
    return [done]() -> QCoro::Task<std::vector<FoundCamera>> { co_return co_await done; };
  };
  std::vector<std::vector<std::string>> updates;
  auto search = findCameras({waitOn(usbDone), waitOn(wifiDone), waitOn(bleDone)},
                            [&](const std::vector<FoundCamera>& merged) { updates.push_back(namesOf(merged)); });
  bleDone.complete({ble("Z 6III", "NI:01")});
  wifiDone.complete({wifi("ILCE-7M4", "192.168.1.20"), usb("EOS R5 again", "usb-1")});
  usbDone.complete({usb("EOS R5", "usb-1")});
  const auto merged = runTask(std::move(search));
  EXPECT_EQ(updates, (std::vector<std::vector<std::string>>{
                         {"Z 6III"},
                         {"ILCE-7M4", "EOS R5 again", "Z 6III"},
                         // The same saved-camera id is listed once, from the source first in order.
                         {"EOS R5", "ILCE-7M4", "Z 6III"},
                     }));
  EXPECT_EQ(namesOf(merged), (std::vector<std::string>{"EOS R5", "ILCE-7M4", "Z 6III"}));
}

TEST(CameraSearch, AFailedBluetoothSweepContributesNothingAndIsLogged) {
  LogCapture log;
  const auto merged = runTask(findCameras({
      [] () -> QCoro::Task<std::vector<FoundCamera>> { co_return std::vector<FoundCamera>{usb("EOS R6", "u1")}; },
      [] () -> QCoro::Task<std::vector<FoundCamera>> { co_return std::vector<FoundCamera>{wifi("X-T5", "10.0.0.9")}; },
      [] () -> QCoro::Task<std::vector<FoundCamera>> {
        throw std::runtime_error("Bluetooth scan: the adapter is off");
        co_return std::vector<FoundCamera>{};
      },
  }));
  EXPECT_EQ(namesOf(merged), (std::vector<std::string>{"EOS R6", "X-T5"}));
  EXPECT_TRUE(log.contains("ridizu[find]: ble sweep failed: Bluetooth scan: the adapter is off"));
}

TEST(CameraSearch, AMissingSearchFindsNothing) {
  const auto merged = runTask(findCameras({{}, {}, [] () -> QCoro::Task<std::vector<FoundCamera>> {
                                             co_return std::vector<FoundCamera>{ble("Z f", "b")};
                                           }}));
  EXPECT_EQ(namesOf(merged), std::vector<std::string>{"Z f"});
}

}  // namespace
}  // namespace orvane::camera
