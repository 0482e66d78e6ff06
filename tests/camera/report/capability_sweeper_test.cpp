/*
 * Runs the capability sweep against a scripted PTP/IP peer and checks what is stored with the
 * driver. A test sets the peer's handler, connects a driver whose remembered DeviceInfo lists the
 * properties, and runs the sweep, which asks for one descriptor after another with operation
 * 0x1014. The handlers also move the shared clock, so elapsed time and the budget follow from the
 * script and not from real time. The result is read back through capabilitySweepOf, where an empty
 * slot means that no sweep was kept.
 */
#include "camera/report/capability_sweeper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../ptp/ptp_ip_test_peer.h"
#include "camera/camera_driver.h"
#include "camera/connections/camera_clock.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/ptp/ptp_device_info_memory.h"
#include "camera/ptp/ptp_ip_transport.h"
#include "camera/report/capability_sweep_slot.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::runTask;
using testing::PtpIpTestPeer;

// Time that only the test moves.
class SteppedClock final : public CameraClock {
 public:
  std::int64_t nowMicros() const override { return now; }
  // The callback is dropped and the timer handed back is a blank one, so nothing that is scheduled
  // on this clock fires during a test.
  std::unique_ptr<CameraTimer> start(std::chrono::milliseconds, bool, std::function<void()>) override {
    return std::make_unique<CameraTimer>();
  }
  // A pause costs no real time: it moves the clock forward by its length and completes at once, so
  // it still counts towards elapsed time.
  QCoro::Task<> wait(std::chrono::milliseconds pause) override {
    now += std::chrono::duration_cast<std::chrono::microseconds>(pause).count();
    co_return;
  }
  std::int64_t now = 1'700'000'000'000'000;
};

// A body reached over PTP/IP that already knows some of its properties.
class SweptDriver final : public CameraDriver, public CameraPtpAccess {
 public:
  CameraBrand brand() const override { return CameraBrand::nikon; }
  std::string cameraName() const override { return "Z 6II"; }
  QCoro::Task<> connect() override { co_return; }
  QCoro::Task<> close() override { co_return; }
  bool connected() const override { return true; }
  QCoro::Task<CameraStatus> readStatus() override { co_return latestStatus(); }
  CameraPtpAccess* ptpAccess() override { return this; }
  std::shared_ptr<PtpTransport> ptpTransport() const override { return transport; }
  // These two codes, one with a number and one with a text, are what the driver already knows. The
  // sweep skips them even when the DeviceInfo lists them.
  std::map<std::uint32_t, std::int64_t> propertyValues() const override { return {{0x5007, 400}}; }
  std::map<std::uint32_t, std::string> stringProperties() const override { return {{0xD001, "Z 6II"}}; }
  std::shared_ptr<PtpTransport> transport;
};

// A UINT16 descriptor with an enumeration.
std::vector<std::uint8_t> uint16Descriptor(std::uint16_t code, std::uint8_t getSet, std::uint16_t current,
                                           const std::vector<std::uint16_t>& choices) {
  std::vector<std::uint8_t> bytes;
  const auto u16 = [&bytes](std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  };
  u16(code);
  u16(0x0004);
  bytes.push_back(getSet);
  u16(current);  // factory default
  u16(current);
  bytes.push_back(choices.empty() ? 0 : 2);
  if (!choices.empty()) {
    u16(static_cast<std::uint16_t>(choices.size()));
    for (std::uint16_t choice : choices) u16(choice);
  }
  return bytes;
}

class CapabilitySweeperTest : public ::testing::Test {
 protected:
  // A connected driver whose DeviceInfo lists `properties`.
  std::shared_ptr<SweptDriver> connectDriver(const std::vector<std::uint16_t>& properties,
                                             bool listsPropDesc = true) {
    PtpIpConnectOptions options;
    options.host = "127.0.0.1";
    options.port = peer.port();
    options.friendlyName = "Desk";
    auto driver = std::make_shared<SweptDriver>();
    driver->transport = runTask(PtpIpTransport::connect(options));
    PtpDeviceInfo info;
    info.model = "Z 6II";
    info.operations = {0x1001, 0x1015};
    if (listsPropDesc) info.operations.push_back(0x1014);
    info.deviceProperties = properties;
    // Remembered before the manager connects, because an installed sweeper is started by the
    // connect and needs the property list by then.
    rememberDeviceInfo(*driver, info);
    runTask(manager.connectWithDriver([driver] { return driver; }, CameraLink::wifi));
    return driver;
  }

  void TearDown() override {
    // Closes just the transports that a test has added to drivers; connectDriver does not add
    // them, so each test does it right after connecting.
    for (const auto& driver : drivers) runTask(driver->transport->close());
    runTask(manager.disconnectCameraSession());
  }

  // Order matters: services points to the clock and the manager is built from services. Members
  // are destroyed in reverse, so the manager goes first and the peer last.
  PtpIpTestPeer peer;
  SteppedClock clock;
  CameraConnectionServices services{.clock = &clock};
  CameraConnectionManager manager{services};
  std::vector<std::shared_ptr<SweptDriver>> drivers;
};

// Seven codes are listed out of order. Without the known 0x5007 and 0xD001 five are left, asked in
// ascending order at 150 ms each, which makes 750 ms.
TEST_F(CapabilitySweeperTest, EveryUnknownPropertyIsAskedInOrderAndKeptWithTheDriver) {
  std::vector<std::uint32_t> asked;
  peer.setHandler([&](const PtpIpTestPeer::Operation& operation) {
    PtpIpTestPeer::Answer answer;
    if (operation.code != 0x1014) return answer;
    const std::uint32_t code = operation.parameters.at(0);
    asked.push_back(code);
    clock.now += 150'000;  // each descriptor takes 150 ms
    if (code == 0x5001) answer.data = uint16Descriptor(0x5001, 1, 2, {1, 2, 3});
    if (code == 0x5003) answer.code = 0x200A;
    if (code == 0x5005) answer.data = std::vector<std::uint8_t>{0x05, 0x50};  // cut short
    if (code == 0x5009) {
      answer.code = 0x2005;  // refused, yet with a descriptor
      answer.data = uint16Descriptor(0x5009, 0, 7, {});
    }
    if (code == 0x500B) answer.code = 0x2001;  // accepted without a descriptor
    return answer;
  });
  auto driver = connectDriver({0x5009, 0x5001, 0x5003, 0x5005, 0x5007, 0xD001, 0x500B});
  drivers.push_back(driver);
  orvane::testing::LogCapture log;
  runTask(sweepCapabilities(driver, manager, clock));
  EXPECT_EQ(asked, (std::vector<std::uint32_t>{0x5001, 0x5003, 0x5005, 0x5009, 0x500B}))
      << "ascending, without the codes the driver knows";
  const std::optional<CapabilitySweep> sweep = capabilitySweepOf(*driver);
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->cameraLabel, "Z 6II");
  EXPECT_EQ(sweep->codesAsked, 5);
  EXPECT_EQ(sweep->elapsed, std::chrono::milliseconds(750));
  EXPECT_FALSE(sweep->stopReason);
  const SweepEntry& described = sweep->entries.at(0x5001);
  EXPECT_EQ(described.dataType, 0x0004);
  EXPECT_TRUE(described.writable);
  EXPECT_EQ(described.currentValue, 2);
  EXPECT_EQ(described.acceptedValues, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(sweep->entries.at(0x5003).refusalCode, 0x200A);
  EXPECT_FALSE(sweep->entries.at(0x5005).dataType) << "a descriptor that does not decode";
  EXPECT_FALSE(sweep->entries.at(0x5005).refusalCode);
  // What decides is the descriptor, not the answer code. 0x5009 was answered with 0x2005 but
  // counts as described, while 0x5005 and 0x500B brought nothing that decodes and count as refused
  // along with 0x5003. That gives the 2 described and 3 refused in the log line.
  EXPECT_EQ(sweep->entries.at(0x5009).dataType, 0x0004);
  EXPECT_FALSE(sweep->entries.at(0x5009).writable);
  EXPECT_FALSE(sweep->entries.at(0x500B).dataType);
  EXPECT_TRUE(log.contains("ridizu[sweep]: Z 6II — 2 described, 1 settable, 3 refused, of 5 asked in 750ms"));
}

TEST_F(CapabilitySweeperTest, EightBusyAnswersInARowStopTheSweep) {
  int asks = 0;
  peer.setHandler([&](const PtpIpTestPeer::Operation& operation) {
    PtpIpTestPeer::Answer answer;
    if (operation.code != 0x1014) return answer;
    ++asks;
    // One answer between the busy ones restarts the count.
    answer.code = asks == 3 ? 0x200A : 0x2019;
    return answer;
  });
  std::vector<std::uint16_t> properties;
  // Twenty codes are more than the eleven that get asked, so the sweep ends because of the busy
  // answers and not because the list runs out. The busy codes still get entries.
  for (std::uint16_t code = 0x5101; code < 0x5101 + 20; ++code) properties.push_back(code);
  auto driver = connectDriver(properties);
  drivers.push_back(driver);
  runTask(sweepCapabilities(driver, manager, clock));
  EXPECT_EQ(asks, 11) << "two busy, one refusal, then eight busy";
  const std::optional<CapabilitySweep> sweep = capabilitySweepOf(*driver);
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->stopReason, "8 consecutive DeviceBusy — the body stopped answering after 11 codes");
  EXPECT_EQ(sweep->entries.size(), 11u);
}

TEST_F(CapabilitySweeperTest, ALostLinkLeavesEmptyEntriesAndLogLines) {
  peer.setHandler([&](const PtpIpTestPeer::Operation& operation) {
    PtpIpTestPeer::Answer answer;
    // The socket is dropped at the first descriptor request. The failure is caught for each code
    // separately, so the sweep goes on to 0x5003, logs both and still stores its result.
    if (operation.code == 0x1014) answer.fault = PtpIpTestPeer::Fault::dropSocket;
    return answer;
  });
  auto driver = connectDriver({0x5001, 0x5003});
  drivers.push_back(driver);
  orvane::testing::LogCapture log;
  runTask(sweepCapabilities(driver, manager, clock));
  const std::optional<CapabilitySweep> sweep = capabilitySweepOf(*driver);
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->codesAsked, 2);
  EXPECT_EQ(sweep->entries.size(), 2u);
  for (const auto& [code, entry] : sweep->entries) {
    EXPECT_FALSE(entry.dataType) << code;
    EXPECT_FALSE(entry.refusalCode) << code;
  }
  EXPECT_TRUE(log.contains("ridizu[sweep]: 0x5001 threw: "));
  EXPECT_TRUE(log.contains("ridizu[sweep]: 0x5003 threw: "));
}

TEST_F(CapabilitySweeperTest, TheBudgetEndsALongSweep) {
  peer.setHandler([&](const PtpIpTestPeer::Operation& operation) {
    PtpIpTestPeer::Answer answer;
    if (operation.code != 0x1014) return answer;
    clock.now += 6'000'000;  // 6 s an answer
    answer.code = 0x200A;
    return answer;
  });
  // The fourth code is 0x5009, written as a sum; 0x5007 itself is known to the driver and would be
  // skipped without using up time. Six codes are listed so that two remain when the budget ends
  // the sweep.
  auto driver = connectDriver({0x5001, 0x5003, 0x5005, 0x5007 + 2, 0x500B, 0x500D});
  drivers.push_back(driver);
  runTask(sweepCapabilities(driver, manager, clock));
  const std::optional<CapabilitySweep> sweep = capabilitySweepOf(*driver);
  ASSERT_TRUE(sweep);
  // 0, 6, 12, 18 s: four asks start below 20 s; at 24 s the budget is spent.
  EXPECT_EQ(sweep->codesAsked, 4);
  EXPECT_EQ(sweep->stopReason, "budget of 20s reached after 4 codes");
}

TEST_F(CapabilitySweeperTest, NothingIsAskedWithoutTheOperationOrWhenAnotherCameraConnected) {
  int asks = 0;
  peer.setHandler([&](const PtpIpTestPeer::Operation& operation) {
    if (operation.code == 0x1014) ++asks;
    return PtpIpTestPeer::Answer{};
  });
  // The DeviceInfo leaves out 0x1014, so the sweep ends before its first request and attaches
  // nothing, not even an empty result.
  auto withoutOperation = connectDriver({0x5001}, /*listsPropDesc=*/false);
  drivers.push_back(withoutOperation);
  runTask(sweepCapabilities(withoutOperation, manager, clock));
  EXPECT_EQ(asks, 0);
  EXPECT_FALSE(capabilitySweepOf(*withoutOperation));

  auto replaced = connectDriver({0x5001});
  drivers.push_back(replaced);
  peer.setHandler([&](const PtpIpTestPeer::Operation& operation) {
    if (operation.code == 0x1014) {
      ++asks;
      // Another camera connects while the sweep waits for its answer.
      auto next = std::make_shared<SweptDriver>();
      // Started detached because the handler has to return its answer first; waiting here for the
      // connect would hold up the very request being answered. The list has a single code, so the
      // change of camera has to be noticed after the last answer, before the result is stored.
      platform::runDetached(manager.connectWithDriver([next] { return next; }, CameraLink::usb));
    }
    return PtpIpTestPeer::Answer{.code = 0x200A};
  });
  runTask(sweepCapabilities(replaced, manager, clock));
  EXPECT_EQ(asks, 1);
  EXPECT_FALSE(capabilitySweepOf(*replaced)) << "a stale sweep is not kept";
}

TEST_F(CapabilitySweeperTest, TheInstalledSweeperRunsAfterEachConnect) {
  int asks = 0;
  peer.setHandler([&](const PtpIpTestPeer::Operation& operation) {
    PtpIpTestPeer::Answer answer;
    if (operation.code == 0x1014) {
      ++asks;
      answer.code = 0x200A;
    }
    return answer;
  });
  installCapabilitySweeper(manager, clock);
  auto driver = connectDriver({0x5001, 0x5003});
  drivers.push_back(driver);
  // Nobody awaits the sweep that the connect has started, so the test runs the event loop until
  // the slot is filled. The slot is filled after the last answer, so both requests have been
  // counted by then.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return capabilitySweepOf(*driver).has_value(); },
                                            std::chrono::seconds(5)));
  EXPECT_EQ(asks, 2);
  // Takes the sweeper out again so that no later connect on this manager starts another sweep.
  manager.setCapabilitySweeper({});
}

}  // namespace
}  // namespace orvane::camera
