#include <gtest/gtest.h>

#include <memory>

#include "host/core/ptp_container.h"
#include "host/ptp_camera_bridge.h"
#include "host/usb_ptp_device_service.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/method_channel.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::host {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Browsing starts only when asked, and the service ends cleanly with its
// threads, whatever is plugged in.
TEST(UsbPtpCamera, BrowsesOnlyOnceStarted) {
  auto service = std::make_shared<UsbPtpDeviceService>();
  EXPECT_FALSE(service->isBrowsing());
  service->start();
  orvane::testing::runLoopFor(std::chrono::milliseconds(300));
  service.reset();
  orvane::testing::runLoopFor(std::chrono::milliseconds(50));
}

// A camera on a real USB port, through the bridge as the application meets
// it: listed, its session opened, GetDeviceInfo answered, the session closed.
// Runs only where such a camera is plugged in.
TEST(UsbPtpCamera, AnswersGetDeviceInfoThroughTheBridge) {
  if (!UsbPtpDeviceService::stillImageDeviceAttached()) GTEST_SKIP() << "no USB still-image camera attached";
  PtpCameraBridge::attach(std::make_shared<UsbPtpDeviceService>());
  const platform::MethodChannel channel(platform::kPtpCameraChannel);
  const json cameras = runTask(channel.invokeMethod("listDevices"));
  ASSERT_TRUE(cameras.is_array());
  ASSERT_FALSE(cameras.empty()) << "the attached camera was not listed";
  const json id = cameras[0]["id"];
  EXPECT_EQ(runTask(channel.invokeMethod("open", {{"id", id}}), std::chrono::seconds(30)), json(true));
  const std::vector<std::uint8_t> getDeviceInfo = makePtpContainer(PtpContainerType::command, 0x1001, 1);
  const json reply = runTask(
      channel.invokeMethod("sendCommand", {{"id", id}, {"command", json::binary(getDeviceInfo)}}), std::chrono::seconds(30));
  const auto response = readPtpContainerHeader(reply["response"].get_binary());
  ASSERT_TRUE(response);
  EXPECT_EQ(response->type, static_cast<std::uint16_t>(PtpContainerType::response));
  EXPECT_EQ(response->code, kPtpResponseOk);
  const auto data = readPtpContainerHeader(reply["inData"].get_binary());
  ASSERT_TRUE(data);
  EXPECT_EQ(data->type, static_cast<std::uint16_t>(PtpContainerType::data));
  EXPECT_EQ(runTask(channel.invokeMethod("close", {{"id", id}}), std::chrono::seconds(30)), json(true));
  platform::ChannelRegistry::instance().setMethodHandler(platform::kPtpCameraChannel, {});
}

}  // namespace
}  // namespace orvane::host
