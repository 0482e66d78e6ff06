/*
 * Drives the simulated host of the PTP camera channel from the application's end and follows one
 * body from discovery through opening, a command and a capture to being unplugged. AppEnd starts
 * calls as detached coroutines, runs the event loop until their results arrive and records what
 * the host calls back. The wait inside the device listing ends when the test advances the
 * simulator's clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/method_channel.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/host_channel_camera_sim.h"
#include "support/devices/ptp_camera_sim/ptp_sim_codes.h"

namespace orvane::testing::devices {
namespace {

using namespace std::chrono_literals;
using namespace ptp_sim;
using nlohmann::json;

// The application's end of the channel: calls wait on the loop; the host's
// calls back are recorded.
class AppEnd {
 public:
  AppEnd() {
    channel.setMethodCallHandler([this](const std::string& method, const json& args) -> QCoro::Task<json> {
      calls.push_back({method, args});
      co_return json();
    });
  }
  // The handler uses `calls`, which is destroyed before `channel`, so it is taken off first.
  ~AppEnd() { channel.setMethodCallHandler({}); }

  // Starts a call; `reply` waits for it.
  std::shared_ptr<std::optional<json>> start(std::string method, json args = nullptr) {
    // Shared with the coroutine, so it lives as long as either side needs it; empty means the call
    // is still waiting.
    auto result = std::make_shared<std::optional<json>>();
    // The lambda captures nothing: parameters are kept in the coroutine's frame, while captures
    // would be gone with the temporary lambda at the first suspension. An exception becomes an
    // "error" object, so a failed call also ends the wait in reply().
    platform::runDetached([](QCoro::Task<json> call, std::shared_ptr<std::optional<json>> into) -> QCoro::Task<> {
      try {
        *into = co_await call;
      } catch (const std::exception& error) {
        *into = json{{"error", error.what()}};
      }
    }(channel.invokeMethod(std::move(method), std::move(args)), result));
    return result;
  }
  json reply(const std::shared_ptr<std::optional<json>>& call) {
    EXPECT_TRUE(runLoopUntil([&] { return call->has_value(); }));
    return call->value_or(json());
  }
  json call(std::string method, json args = nullptr) { return reply(start(std::move(method), std::move(args))); }
  long count(const std::string& method) const {
    return std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.first == method; });
  }

  platform::MethodChannel channel{platform::kPtpCameraChannel};
  std::vector<std::pair<std::string, json>> calls;
};

host::PtpBytes bytesOf(const json& value) { return value.get_binary(); }

TEST(HostChannelCameraSim, AnswersTheChannelWithTheBodysContainersAndEvents) {
  HostChannelCameraSim sim("generic", "Test Body", "usb-7");
  AppEnd app;
  // Started and not awaited, because the answer needs the clock to be advanced below.
  const auto list = app.start("listDevices");
  // The browser announces the camera before its first wait ends.
  ASSERT_TRUE(runLoopUntil([&] { return sim.clock().sleepers() > 0 && app.count("devicesChanged") == 1; }));
  sim.clock().advance(1500ms);
  EXPECT_EQ(app.reply(list), json::parse(R"([{"id":"usb-7","name":"Test Body"}])"));
  ASSERT_EQ(app.call("open", {{"id", "usb-7"}}), json(true));

  const json info = app.call("sendCommand", {{"id", "usb-7"}, {"command", json::binary(ptp_usb::container(kCommandBlock, kGetDeviceInfo, 1))}});
  ASSERT_TRUE(info.contains("response")) << info.dump();
  EXPECT_EQ(ptp_usb::responseCode(bytesOf(info["response"])), kOk);
  const host::PtpBytes data = ptp_usb::payloadOf(bytesOf(info["inData"]));
  // The data begins with the PTP standard version as a little-endian 16-bit number, 100 for 1.00.
  EXPECT_EQ(data[0] | data[1] << 8, 100);

  // A capture on the body reaches the application as "ptpEvent".
  EXPECT_EQ(sim.camera().control("capture"), "ok");
  ASSERT_TRUE(runLoopUntil([&] { return app.count("ptpEvent") == 2; }));
  const auto added = std::find_if(app.calls.begin(), app.calls.end(), [](const auto& c) { return c.first == "ptpEvent"; });
  EXPECT_EQ(added->second["id"], "usb-7");
  // An event belongs to no transaction, hence 0xFFFFFFFF; the 1 is the handle of the new object.
  EXPECT_EQ(bytesOf(added->second["data"]), ptp_usb::container(kEventBlock, kObjectAddedEvent, 0xFFFFFFFF, {1}));

  // Unplugged, the camera leaves the list.
  sim.unplug();
  // The count runs on from the first announcement, so 2 means one more for the unplugging.
  ASSERT_TRUE(runLoopUntil([&] { return app.count("devicesChanged") == 2; }));
  EXPECT_EQ(app.call("listDevices"), json::array());
}

}  // namespace
}  // namespace orvane::testing::devices
