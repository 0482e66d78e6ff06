/*
 * Tests the USB transport against simulated cameras that sit behind the host's bridge and method
 * channel, and the choice of a listed camera for a saved one. The fixture attaches the bridge on a
 * simulated clock; a test plugs cameras in, makes the first list, which has to be helped over the
 * host's wait, and then opens one by its id. Some tests put their own handler on the channel to
 * control the answer. A refusal by the camera comes back as a value with its code, while a lost,
 * closed or slow link throws CameraError.
 */
#include "camera/ptp/native_ptp_transport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "camera/camera_error.h"
#include "camera/ptp/core/ptp_device_info.h"
#include "camera/ptp/core/ptp_wire_log.h"
#include "host/ptp_camera_bridge.h"
#include "platform/core/async.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/platform_error.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_usb/simulated_ptp_service.h"
#include "support/devices/simulator_clock.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::failureOf;
using orvane::testing::LogCapture;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using orvane::testing::devices::SimulatedPtpCamera;
using orvane::testing::devices::SimulatedPtpService;
using orvane::testing::devices::SimulatorClock;
using Bytes = std::vector<std::uint8_t>;

// A computer whose host bridge serves simulated USB cameras on the real
// channel "orvane/ptp_camera_ios".
class HostCameraTest : public ::testing::Test {
 protected:
  // The wire log is shared by the whole process, so it is emptied before each test; one of them
  // counts its lines.
  HostCameraTest() : service(std::make_shared<SimulatedPtpService>(clock)) {
    clearWireLog();
    // The bridge's delays become sleeps on the simulated clock and pass only when that clock is
    // advanced.
    host::PtpCameraBridge::attach(service, [this](std::chrono::milliseconds delay, std::function<void()> task) {
      // What the task needs comes in as parameters, since captures would end with the lambda while
      // it sleeps. The clock goes in by reference and has to outlive the task.
      platform::runDetached(
          [](SimulatorClock& time, std::chrono::milliseconds wait, std::function<void()> run) -> QCoro::Task<> {
            co_await time.sleep(wait);
            run();
          }(clock, delay, std::move(task)));
    });
  }
  // Runs while the members still exist: an hour on the clock wakes what still sleeps there, and
  // the loop gets time to finish that work. Only then is the handler taken off the shared channel,
  // so that it does not reach the next test.
  ~HostCameraTest() override {
    clock.advance(1h);
    orvane::testing::runLoopFor(10ms);
    platform::ChannelRegistry::instance().setMethodHandler(platform::kPtpCameraChannel, {});
    orvane::testing::runLoopFor(10ms);
  }

  std::shared_ptr<SimulatedPtpCamera> plug(std::string name, std::string uuid) {
    auto camera = service->makeCamera(std::move(name), std::move(uuid));
    service->plugIn({camera});
    return camera;
  }

  // The first list, which waits for the host's browsing; the cameras
  // plugged in are announced ("devicesChanged") before it answers.
  std::vector<NativePtpConnection> firstList() {
    int announcements = 0;
    const platform::Subscription counting = hostDevicesChanged().listen([&](std::monostate) { ++announcements; });
    auto listing = listHostCameras();
    // Both have to be true before the clock moves, or the sleep could start after the advance and
    // the list would not finish.
    EXPECT_TRUE(runLoopUntil([&] { return clock.sleepers() > 0 && announcements > 0; }));
    clock.advance(1500ms);
    return runTask(std::move(listing));
  }

  // Expects a camera plugged in as u-1. The list comes first and gives the host's browsing its
  // time before the camera is opened by id.
  std::shared_ptr<NativePtpTransport> openCamera() {
    firstList();
    return runTask(openUsbTransport({.name = "ILCE-7M4", .hostDeviceId = "u-1"}));
  }

  // Declared before service, which is built from it and so has to be destroyed first.
  SimulatorClock clock;
  std::shared_ptr<SimulatedPtpService> service;
};

TEST_F(HostCameraTest, TheHostListsItsCameras) {
  plug("ILCE-7M4", "u-1");
  plug("", "u-2");
  const std::vector<NativePtpConnection> cameras = firstList();
  EXPECT_EQ(cameras, (std::vector<NativePtpConnection>{{"u-1", "ILCE-7M4"}, {"u-2", "Camera"}}));
  // No clock advance here: the wait belongs to the first list.
  const auto found = runTask(findHostCamera({.model = "ILCE-7M4"}));
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, (UsbCameraHandle{.name = "ILCE-7M4", .hostDeviceId = "u-1"}));
}

TEST_F(HostCameraTest, WithoutTheHostPlugInTheListIsEmpty) {
  LogCapture log;
  platform::ChannelRegistry::instance().setMethodHandler(platform::kPtpCameraChannel, {});
  EXPECT_TRUE(runTask(listHostCameras()).empty());
  EXPECT_FALSE(log.contains("listDevices failed")) << "an absent plug-in is not a failure";

  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kPtpCameraChannel, [](const std::string&, const nlohmann::json&) -> QCoro::Task<nlohmann::json> {
        // The co_return after the throw is not reached, but it makes the lambda a coroutine, so
        // the error is kept in its Task and comes out where the task is awaited, not from the call
        // itself.
        throw platform::PlatformError("busy", "the image service is busy");
        co_return nlohmann::json();
      });
  EXPECT_TRUE(runTask(listHostCameras()).empty());
  EXPECT_TRUE(log.contains("ridizu[ios]: listDevices failed: ")) << "another failure is logged";
}

TEST_F(HostCameraTest, ListEntriesWithoutANameAreCamerasAndWithoutAnIdAreSkipped) {
  LogCapture log;
  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kPtpCameraChannel, [](const std::string& method, const nlohmann::json&) -> QCoro::Task<nlohmann::json> {
        if (method != "listDevices") throw platform::NotImplemented();
        // Of six entries three remain: a without a name, b, and c with a null name. A missing id,
        // a numeric id and a bare 5 are dropped without spoiling the rest.
        co_return nlohmann::json::parse(
            R"([{"id": "a"}, {"name": "no id"}, {"id": 7, "name": "numeric id"}, {"id": "b", "name": "EOS R6"},
                {"id": "c", "name": null}, 5])");
      });
  EXPECT_EQ(runTask(listHostCameras()),
            (std::vector<NativePtpConnection>{{"a", "Camera"}, {"b", "EOS R6"}, {"c", "Camera"}}));

  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kPtpCameraChannel, [](const std::string&, const nlohmann::json&) -> QCoro::Task<nlohmann::json> {
        co_return nlohmann::json{{"id", "a"}};
      });
  EXPECT_TRUE(runTask(listHostCameras()).empty());
  EXPECT_TRUE(log.contains("ridizu[ios]: listDevices failed: the host answered object, not a list"));
}

TEST(HostCameraChoice, ASavedCameraFindsItsBody) {
  const std::vector<NativePtpConnection> listed = {{"u-1", "EOS R6"}, {"u-2", "ILCE-7M4"}, {"u-3", "ILCE-7M4"}};
  struct Case {
    const char* what;
    HostCameraQuery query;
    std::optional<std::string> id;
  };
  // A host id settles the choice alone: u-3 wins over the model, and an unlisted u-9 does not fall
  // back to it. Without one, a vendor id in the query is enough to rule out a guess by model, as
  // the list holds no USB ids to compare.
  const std::vector<Case> cases = {
      {"by host device id", {.hostDeviceId = "u-3", .model = "EOS R6"}, "u-3"},
      {"a host device id not listed", {.hostDeviceId = "u-9", .model = "EOS R6"}, std::nullopt},
      {"no ids: the first of its model", {.model = "ILCE-7M4"}, "u-2"},
      {"no ids, no model listed: the first", {.model = "Z 8"}, "u-1"},
      {"USB ids but no host id", {.vendorId = 0x054C, .productId = 0x0D9F, .model = "ILCE-7M4"}, std::nullopt},
      {"only a vendor id", {.vendorId = 0x054C, .model = "ILCE-7M4"}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<UsbCameraHandle> chosen = chooseHostCamera(listed, c.query);
    EXPECT_EQ(chosen ? std::optional<std::string>(chosen->hostDeviceId) : std::nullopt, c.id) << c.what;
  }
  EXPECT_FALSE(chooseHostCamera({}, {.model = "ILCE-7M4"})) << "nothing listed";
  const auto handle = chooseHostCamera(listed, {.hostDeviceId = "u-2"});
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->name, "ILCE-7M4");
  EXPECT_EQ(handle->vendorId, 0) << "the host does not tell USB ids";
}

TEST_F(HostCameraTest, TheUsbTransportCarriesContainersThroughTheHost) {
  LogCapture log;
  const auto camera = plug("ILCE-7M4", "u-1");
  camera->storeObject(0x42, Bytes(3000, 0x5A));
  const auto transport = openCamera();
  EXPECT_TRUE(log.contains("ridizu[ios]: connecting to ILCE-7M4"));
  EXPECT_TRUE(log.contains("ridizu[ios]: session opened"));
  EXPECT_TRUE(camera->sessionOpen());
  EXPECT_EQ(transport->label(), "USB ILCE-7M4 (u-1)");
  EXPECT_EQ(transport->modelText(), "ILCE-7M4");

  const PtpContainer info = runTask(transport->send(kPtpGetDeviceInfo));
  ASSERT_TRUE(info.ok());
  ASSERT_TRUE(info.data);
  const auto parsed = parsePtpDeviceInfo(*info.data);
  ASSERT_TRUE(parsed) << "the data phase without its container header";
  EXPECT_EQ(parsed->model, "ILCE-7M4");
  EXPECT_EQ(parsed->serialNumber, "u-1");

  const PtpContainer object = runTask(transport->send(kPtpGetObject, {0x42}, 4s));
  EXPECT_EQ(object.data, Bytes(3000, 0x5A));
  const PtpContainer write = runTask(transport->sendData(kPtpSetDevicePropValue, {0x5007}, Bytes{0x20, 0x03}));
  EXPECT_TRUE(write.ok());
  EXPECT_FALSE(write.data);
  EXPECT_EQ(camera->propertyValue(0x5007), (Bytes{0x20, 0x03}));
  const PtpContainer missing = runTask(transport->send(kPtpGetObject, {0x99}));
  EXPECT_EQ(missing.code, kPtpInvalidObjectHandle);

  // Only the four sends are counted, and the first has transaction id 1, so opening the session is
  // not among them.
  ASSERT_EQ(camera->received().size(), 4u);
  EXPECT_EQ(camera->received()[0].command, (Bytes{12, 0, 0, 0, 1, 0, 0x01, 0x10, 1, 0, 0, 0}));
  // The third send: 12 header bytes and 2 of data make 14, type 2 is data, and the id 3 is that of
  // its transaction.
  EXPECT_EQ(camera->received()[2].outData, (Bytes{14, 0, 0, 0, 2, 0, 0x16, 0x10, 3, 0, 0, 0, 0x20, 0x03}));

  const auto& entries = PtpWireLog::instance().entries();
  std::vector<std::string> lines;
  // Cuts off the time, which varies from run to run: a plus sign, seven columns for the number, ms
  // and a space are 11 characters.
  for (const std::string& entry : entries) lines.push_back(entry.substr(11, 40));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0].substr(0, 29), "tx   op 0x1001 txid 1 params ");
  EXPECT_EQ(lines[1].substr(0, 33), "rx   op 0x1001 txid 1 -> 0x2001 [");
  EXPECT_EQ(entries[4].substr(11), "tx   op 0x1016 txid 3 params 0x5007 [2B] 20 03");
  EXPECT_EQ(entries[7].substr(11), "rx   op 0x1009 txid 4 -> 0x2009");
}

TEST_F(HostCameraTest, EventsOfTheCameraReachItsTransport) {
  const auto camera = plug("ILCE-7M4", "u-1");
  const auto other = plug("EOS R6", "u-2");
  const auto transport = openCamera();
  runTask(openUsbTransport({.name = "EOS R6", .hostDeviceId = "u-2"}));
  std::vector<PtpEvent> events;
  const platform::Subscription subscription =
      transport->events().listen([&](const PtpEvent& event) { events.push_back(event); });
  // The other camera's event goes first, so that one leaking through has a chance to arrive before
  // the right one.
  other->emitEvent(0x4006, {0x5007});
  camera->emitEvent(0x4002, {0x42});
  ASSERT_TRUE(runLoopUntil([&] { return !events.empty(); }));
  // Gives a stray second event time to arrive before the count is checked.
  orvane::testing::runLoopFor(10ms);
  ASSERT_EQ(events.size(), 1u) << "only this camera's events";
  EXPECT_EQ(events[0].code, 0x4002);
  EXPECT_EQ(events[0].parameters, std::vector<std::uint32_t>{0x42});
  EXPECT_EQ(events[0].bytes.size(), 16u) << "the whole event container";
}

TEST_F(HostCameraTest, AFailingOrClosedLinkThrowsNotConnected) {
  const auto camera = plug("ILCE-7M4", "u-1");
  const auto transport = openCamera();
  camera->failCommands("USB pipe stalled");
  const auto failed = failureOf<CameraError>(transport->send(kPtpGetDeviceInfo));
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->kind(), CameraErrorKind::notConnected);
  EXPECT_NE(std::string(failed->what()).find("USB pipe stalled"), std::string::npos) << failed->what();

  runTask(transport->close());
  EXPECT_FALSE(transport->isOpen());
  // isOpen is false as soon as the close is done, but the camera learns of it through the host, so
  // its session may end a little later.
  ASSERT_TRUE(runLoopUntil([&] { return !camera->sessionOpen(); }));
  const auto closed = failureOf<CameraError>(transport->send(kPtpGetDeviceInfo));
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->kind(), CameraErrorKind::notConnected);

  const auto unknown = failureOf<CameraError>(openUsbTransport({.name = "Gone", .hostDeviceId = "u-9"}));
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->kind(), CameraErrorKind::notConnected);
  EXPECT_NE(std::string(unknown->what()).find("could not open Gone"), std::string::npos) << unknown->what();
}

TEST_F(HostCameraTest, ASlowCameraTimesOut) {
  const auto camera = plug("ILCE-7M4", "u-1");
  const auto transport = openCamera();
  camera->delayCompletions(10s);
  // The answer is 10 s away and the limit is 50 ms; the kind lets a caller tell a slow camera from
  // a lost one.
  const auto late = failureOf<CameraError>(transport->send(kPtpGetDeviceInfo, {}, 50ms));
  ASSERT_TRUE(late);
  EXPECT_EQ(late->kind(), CameraErrorKind::timedOut);
}

}  // namespace
}  // namespace orvane::camera
