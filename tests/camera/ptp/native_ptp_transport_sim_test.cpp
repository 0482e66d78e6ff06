/*
 * Drives a transport through two sessions with a simulated camera: a Sony opening sequence that
 * ends in still events, and a camera that is busy and then gone. Both go through listThrough
 * first, which gets the host's browsing past its timed wait before the camera is opened by its id.
 * From then on runTask waits for the answers, while events arrive on their own and have to be
 * waited for with runLoopUntil.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "camera/camera_error.h"
#include "camera/ptp/core/ptp_vocabulary.h"
#include "camera/ptp/host_camera_channel.h"
#include "camera/ptp/native_ptp_transport.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/host_channel_camera_sim.h"
#include "support/task_runner.h"

// The product's USB transport through the host's camera bridge to the
// simulated body's engine, as a camera on the USB port would answer.
namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::failureOf;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using orvane::testing::devices::HostChannelCameraSim;

constexpr std::uint16_t kSetControlDeviceB = 0x9207;
constexpr std::uint16_t kGetAllDevicePropData = 0x9209;

// Lists the host's cameras, driving the bridge's first wait.
std::vector<NativePtpConnection> listThrough(HostChannelCameraSim& sim) {
  listenToHostCameraChannel();
  int changes = 0;
  const auto subscription = hostDevicesChanged().listen([&](const std::monostate&) { ++changes; });
  // Shared, because the detached task may still be running when this function gives up waiting and
  // returns.
  auto cameras = std::make_shared<std::optional<std::vector<NativePtpConnection>>>();
  // The pointer goes in as a parameter, which the coroutine keeps in its own frame; a capture
  // would go with the temporary lambda while the task is still suspended.
  platform::runDetached([](std::shared_ptr<std::optional<std::vector<NativePtpConnection>>> into) -> QCoro::Task<> {
    *into = co_await listHostCameras();
  }(cameras));
  // If the clock moved before the listing slept on it, the later sleep would have nothing to wake
  // it, so the wait must have begun and the body been announced.
  EXPECT_TRUE(runLoopUntil([&] { return sim.clock().sleepers() > 0 && changes > 0; }));
  sim.clock().advance(1500ms);
  EXPECT_TRUE(runLoopUntil([&] { return cameras->has_value(); }));
  return cameras->value_or(std::vector<NativePtpConnection>{});
}

TEST(NativePtpTransportWithSimulatedBody, RunsTheSonySessionScriptAndReceivesTheStillEvents) {
  HostChannelCameraSim sim("sony", "ILCE-7M4", "usb-sony");
  const auto cameras = listThrough(sim);
  ASSERT_EQ(cameras, (std::vector<NativePtpConnection>{{"usb-sony", "ILCE-7M4"}}));
  const auto transport = runTask(openUsbTransport({"ILCE-7M4", 0, 0, "usb-sony"}));
  EXPECT_EQ(transport->modelText(), "ILCE-7M4");
  std::vector<PtpEvent> events;
  const auto subscription = transport->events().listen([&](const PtpEvent& event) { events.push_back(event); });

  // Each step gets its own answer, refused or not, so seven steps must give seven answers.
  const auto answers = runTask(transport->runScript({{kPtpGetDeviceInfo, {}},
                                                     {kPtpGetStorageIds, {}},
                                                     {0x9201, {1, 0, 0}},
                                                     {0x9201, {2, 0, 0}},
                                                     {0x9202, {300}},
                                                     {0x9201, {3, 0, 0}},
                                                     {0x9202, {300}}}));
  ASSERT_EQ(answers.size(), 7u);
  for (const PtpContainer& answer : answers) EXPECT_TRUE(answer.ok()) << std::hex << answer.code;
  const PtpContainer all = runTask(transport->send(kGetAllDevicePropData));
  ASSERT_TRUE(all.ok());
  ASSERT_TRUE(all.data);
  EXPECT_GT(all.data->size(), 100u);

  // A full press: the capture, then the still held for the host.
  EXPECT_TRUE(runTask(transport->sendData(kSetControlDeviceB, {0xD2C2}, {0x02, 0x00})).ok());
  ASSERT_TRUE(runLoopUntil([&] { return events.size() >= 2; }));
  EXPECT_EQ(events[0].code, 0xC206);
  EXPECT_EQ(events[1].code, 0xC201);
  EXPECT_EQ(events[1].parameters, std::vector<std::uint32_t>{0xFFFFC001});
  // The event as the USB link carried it: a container with its parameter
  // at offset 12.
  ASSERT_EQ(events[1].bytes.size(), 16u);
  // The code sits at offsets 6 and 7, low byte first: 0x01 | 0xC2 << 8 is 0xC201.
  EXPECT_EQ(events[1].bytes[6] | events[1].bytes[7] << 8, 0xC201);
}

TEST(NativePtpTransportWithSimulatedBody, PassesBusyOnAndFailsWhenTheCameraStopsAnswering) {
  HostChannelCameraSim sim("generic", "Body", "usb-1");
  listThrough(sim);
  const auto transport = runTask(openUsbTransport({"Body", 0, 0, "usb-1"}));
  // Asks for one busy answer. The transport hands that code to the caller as a normal answer and
  // does not retry, so the second send is the one that succeeds.
  EXPECT_EQ(sim.camera().control("busy 1"), "ok");
  EXPECT_EQ(runTask(transport->send(kPtpGetStorageIds)).code, kPtpDeviceBusy);
  EXPECT_TRUE(runTask(transport->send(kPtpGetStorageIds)).ok());
  EXPECT_EQ(sim.camera().control("drop"), "ok");
  EXPECT_TRUE(failureOf<CameraError>(transport->send(kPtpGetStorageIds)));
}

}  // namespace
}  // namespace orvane::camera
