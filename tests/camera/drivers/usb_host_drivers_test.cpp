// The Canon and Fujifilm drivers over USB: the host's camera bridge on the
// channel "orvane/ptp_camera_ios" in front of the simulated body's engine.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "camera/drivers/canon_camera_driver.h"
#include "camera/drivers/fujifilm_camera_driver.h"
#include "camera/ptp/host_camera_channel.h"
#include "camera/ptp/native_ptp_transport.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/host_channel_camera_sim.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using orvane::testing::devices::HostChannelCameraSim;

// Lists the host's cameras once (driving the bridge's first wait), so that
// the camera can be opened.
void listThrough(HostChannelCameraSim& sim) {
  listenToHostCameraChannel();
  int changes = 0;
  const auto subscription = hostDevicesChanged().listen([&](const std::monostate&) { ++changes; });
  // The detached coroutine can outlive this function if an assertion below returns early, so the
  // flag is shared instead of a local captured by reference. It is passed as a parameter because
  // the lambda's closure is gone after this statement, while parameters live in the coroutine
  // frame.
  auto listed = std::make_shared<bool>(false);
  platform::runDetached([](std::shared_ptr<bool> done) -> QCoro::Task<> {
    co_await listHostCameras();
    *done = true;
  }(listed));
  // Time may move only once the listing is asleep on the simulated clock; a sleep begun after the
  // advance would not be covered by it.
  ASSERT_TRUE(runLoopUntil([&] { return sim.clock().sleepers() > 0 && changes > 0; }));
  sim.clock().advance(1500ms);
  ASSERT_TRUE(runLoopUntil([&] { return *listed; }));
}

// The returned lambda is itself a coroutine, so camera stays in the closure and not in the frame.
// Whoever holds the opener must keep it alive until the open has finished.
PtpTransportOpener usbOpener(UsbCameraHandle camera) {
  return [camera]() -> QCoro::Task<std::shared_ptr<PtpTransport>> {
    std::shared_ptr<PtpTransport> transport = co_await openUsbTransport(camera);
    co_return transport;
  };
}

TEST(UsbCanonBody, ConnectsReadsItsEventStreamAndTakesAWrite) {
  HostChannelCameraSim sim("canon", "Canon EOS R6", "usb-canon");
  listThrough(sim);
  // The last field must match the id given to the simulated body above, here "usb-canon".
  CanonCameraDriver driver(usbOpener({"Canon EOS R6", 0, 0, "usb-canon"}));
  runTask(driver.connect());
  EXPECT_EQ(driver.latestStatus().iso, 0x58);
  EXPECT_EQ(driver.latestStatus().batteryLevel, 100);
  runTask(driver.setShutterSpeed(0x70));
  // No readStatus comes between, so the write alone has to bring the new value into the latest
  // status.
  EXPECT_EQ(driver.latestStatus().shutter, 0x70);
  // Declared before the subscription, whose listener refers to it, so it is destroyed later.
  // Listening starts before live view so that the first frame is not missed.
  std::vector<std::vector<std::uint8_t>> frames;
  auto subscription =
      driver.frameStream().listen([&](const std::vector<std::uint8_t>& frame) { frames.push_back(frame); });
  runTask(driver.startLiveView());
  // A non-fatal check, so live view is still stopped and the driver closed when no frame arrives.
  EXPECT_TRUE(runLoopUntil([&] { return !frames.empty(); }, 10s));
  driver.stopCanonLiveView();
  runTask(driver.close());
  driver.dispose();
}

TEST(UsbFujifilmBody, ConnectsReadsItsDescriptorsAndShowsLiveView) {
  HostChannelCameraSim sim("fuji", "X-T5", "usb-fuji");
  listThrough(sim);
  FujifilmCameraDriver driver(usbOpener({"X-T5", 0, 0, "usb-fuji"}));
  runTask(driver.connect());
  EXPECT_EQ(driver.latestStatus().iso, 400);
  EXPECT_EQ(driver.latestStatus().aperture, 560);
  runTask(driver.setIso(1600));
  EXPECT_EQ(driver.latestStatus().iso, 1600);
  std::vector<std::vector<std::uint8_t>> frames;
  auto subscription =
      driver.frameStream().listen([&](const std::vector<std::uint8_t>& frame) { frames.push_back(frame); });
  runTask(driver.startLiveView());
  // Waiting for a second frame shows that the stream goes on after its first picture.
  EXPECT_TRUE(runLoopUntil([&] { return frames.size() >= 2; }, 10s));
  // Unlike the Canon stop, this one is a task and must be run to its end before close.
  runTask(driver.stopFujifilmLiveView());
  runTask(driver.close());
  driver.dispose();
}

}  // namespace
}  // namespace orvane::camera
