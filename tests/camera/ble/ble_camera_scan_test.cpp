#include "camera/ble/ble_camera_scan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/channel_registry.h"
#include "platform/core/log.h"
#include "platform/core/platform_error.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The native side of the scan channel as a test wants it, with the calls it
// received and the log lines written meanwhile.
class BleCameraScanTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::ChannelRegistry::instance().setMethodHandler(kBleCameraChannel, {});
    platform::setLogSink(std::move(previousSink));
  }
  void answer(std::function<json(const std::string&, const json&)> reply) {
    platform::ChannelRegistry::instance().setMethodHandler(
        kBleCameraChannel, [this, reply](const std::string& method, const json& args) -> QCoro::Task<json> {
          calls.push_back({method, args});
          co_return reply(method, args);
        });
  }
  std::vector<std::pair<std::string, json>> calls;
  std::vector<std::string> logged;
  platform::LogSink previousSink = platform::setLogSink([this](std::string_view line) { logged.emplace_back(line); });
};

TEST_F(BleCameraScanTest, WithoutANativeSideScanningIsNotAvailable) {
  // The desktop host registers no handler for the channel.
  EXPECT_FALSE(runTask(isBleCameraScanSupported()));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_TRUE(logged[0].starts_with("ridizu[ble]: isSupported failed — ")) << logged[0];
  EXPECT_THROW(runTask(scanBleCameras(base::Duration::seconds(5))), platform::MissingPluginError);
}

TEST_F(BleCameraScanTest, TheSupportCheckTakesTheNativeAnswer) {
  const struct {
    json answer;
    bool supported;
  } cases[] = {{true, true}, {false, false}, {nullptr, false}, {"yes", false}};
  for (const auto& c : cases) {
    answer([&](const std::string&, const json&) { return c.answer; });
    EXPECT_EQ(runTask(isBleCameraScanSupported()), c.supported) << c.answer.dump();
  }
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].first, "isSupported");
}

TEST_F(BleCameraScanTest, AScanSendsItsTimeoutInWholeMillisecondsAndReadsTheDevices) {
  answer([](const std::string&, const json&) {
    return json::parse(R"([{"id": "AA", "name": "X-T5", "serviceUuids": ["fe77"]}])");
  });
  const std::vector<platform::BleScanResult> devices = runTask(scanBleCameras(base::Duration::microseconds(1'500'900)));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, "scan");
  EXPECT_EQ(calls[0].second, (json{{"timeoutMs", 1500}}));
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].device.name, "X-T5");
  EXPECT_EQ(devices[0].serviceUuids[0].text, "0000fe77-0000-1000-8000-00805f9b34fb");
}

TEST_F(BleCameraScanTest, ANativeFailureIsLoggedAndAnswersNoDevicesWhileABadAnswerReachesTheCaller) {
  answer([](const std::string&, const json&) -> json {
    throw platform::PlatformError("bluetooth_off", "Bluetooth is switched off");
  });
  EXPECT_TRUE(runTask(scanBleCameras(base::Duration::seconds(2))).empty());
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_TRUE(logged[0].starts_with("ridizu[ble]: scan failed — ")) << logged[0];
  EXPECT_NE(logged[0].find("Bluetooth is switched off"), std::string::npos) << logged[0];

  answer([](const std::string&, const json&) { return json::parse(R"([{"id": 12}])"); });
  EXPECT_THROW(runTask(scanBleCameras(base::Duration::seconds(2))), platform::BleScanAnswerError);
}

}  // namespace
}  // namespace orvane::camera
