// A mount reached over the host's classic-Bluetooth serial profile: the
// host side of the channel relays an LX200 simulator's bytes.
#include "equipment/mount/classic_bluetooth_mount_link.h"

#include <gtest/gtest.h>

#include "equipment/mount/mount_session.h"
#include "platform/core/channel_registry.h"
#include "support/async_test_helpers.h"
#include "support/devices/mount_sim/lx200_simulator.h"
#include "support/devices/simulator_endpoint.h"
#include "support/task_runner.h"

namespace orvane::equipment {
namespace {

using platform::ChannelRegistry;
using testing::runLoopUntil;
using testing::runTask;

// Wraps the bytes as a JSON binary value, the form in which the channel carries raw data in both
// directions.
nlohmann::json bytesJson(const QByteArray& bytes) {
  return nlohmann::json::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The host's end of the channel: what the application writes reaches the
// simulator, its answers go back as "onData" calls.
class HostSerialEndpoint : public testing::devices::SimulatorEndpoint {
 public:
  HostSerialEndpoint() {
    // The handler captures this, so the destructor has to remove it from the registry, which
    // outlives the endpoint.
    ChannelRegistry::instance().setMethodHandler(
        kClassicBluetoothMountChannel,
        [this](const std::string& method, const nlohmann::json& args) -> QCoro::Task<nlohmann::json> {
          // Recorded before any branch, so methods without special handling, such as "close", are
          // counted too. They get a null reply.
          calls.push_back(method);
          if (method == "connect") address = args.at("address").get<std::string>();
          if (method == "write") {
            const auto& bytes = args.get_binary();
            // get_binary throws on any other JSON type, so a write that does not carry raw bytes
            // fails here. QByteArray copies the bytes before they go on to the simulator.
            deliver(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
          }
          if (method == "pairedSerialDevices") {
            // Just the first entry is usable. The one with an empty address and the bare number 7
            // are there to be skipped by the link.
            co_return nlohmann::json::array(
                {{{"address", "AA:BB"}, {"name", "EQ6"}}, {{"address", ""}, {"name", "no address"}}, 7});
          }
          co_return nlohmann::json();
        });
  }
  ~HostSerialEndpoint() override { ChannelRegistry::instance().setMethodHandler(kClassicBluetoothMountChannel, {}); }

  std::vector<std::string> calls;
  std::string address;

 protected:
  void writeRaw(const QByteArray& bytes) override {
    runTask(ChannelRegistry::instance().invokeOnApp(kClassicBluetoothMountChannel, "onData", bytesJson(bytes)));
  }
  void closeLink() override {}
};

TEST(ClassicBluetoothMountLink, CarriesAMountSessionOverTheHostChannel) {
  ClassicBluetoothMountLink::instance();
  // Locals are destroyed in reverse order: the session goes first, then the simulator, and last
  // the endpoint that the simulator was given.
  HostSerialEndpoint host;
  testing::devices::Lx200Simulator mount(host);
  MountSession session;
  runTask(session.connectMountSession(
      MountProtocol::lx200, {.transport = MountTransport::bluetooth, .bleDeviceId = "classic:00:11:22:33"}));
  ASSERT_EQ(session.state(), MountConnection::connected) << session.lastError().value_or("");
  // The "classic:" prefix selects this link and is cut off before the address reaches the host,
  // while the lease key below keeps it.
  EXPECT_EQ(host.address, "00:11:22:33");
  EXPECT_EQ(session.linkDescription(), "classic SPP 00:11:22:33");
  EXPECT_EQ(session.hardwareLeaseKey(), "direct:ble:classic:00:11:22:33");
  EXPECT_EQ(session.model()->displayName(), "ZWO AM5 1.2");
  runTask(session.disconnectMountSession());
  // The close request may reach the host after the disconnect has returned, so the event loop is
  // run until exactly one has been counted.
  EXPECT_TRUE(runLoopUntil([&host] { return std::count(host.calls.begin(), host.calls.end(), "close") == 1; }));
}

TEST(ClassicBluetoothMountLink, AHostErrorDropsTheLinkAndTheSessionOpensItAgain) {
  ClassicBluetoothMountLink::instance();
  HostSerialEndpoint host;
  testing::devices::Lx200Simulator mount(host);
  MountSession session;
  runTask(session.connectMountSession(
      MountProtocol::lx200, {.transport = MountTransport::bluetooth, .bleDeviceId = "classic:00:11:22:33"}));
  ASSERT_EQ(session.state(), MountConnection::connected);
  runTask(ChannelRegistry::instance().invokeOnApp(kClassicBluetoothMountChannel, "onError", "rfcomm reset"));
  // The command is issued on a link that has already reported an error. It must not reach the
  // mount, hence the count of 0 for ":TL#" below.
  runTask(setMountTrackingRate(session, MountTrackingRate::lunar));
  EXPECT_EQ(session.lastError(), "rfcomm reset");
  EXPECT_EQ(session.state(), MountConnection::disconnected) << "a link that failed is not used again";
  EXPECT_EQ(mount.count(":TL#"), 0);
  // The simulator's counts run on across both links, so 2 means one reading for the first link and
  // one for the second. The test does not reconnect by hand; the session does so within the 20
  // seconds allowed.
  EXPECT_TRUE(testing::runLoopUntil(
      [&] { return session.state() == MountConnection::connected && mount.count(":Gm#") == 2; }, std::chrono::seconds(20)))
      << "the dropped link is opened once more and read in full";
  EXPECT_EQ(mount.count(":GVP#"), 2) << "the mount is asked who it is on each link";
  // A successful reconnect clears the error that the dropped link left behind.
  EXPECT_FALSE(session.lastError().has_value());
  runTask(session.disconnectMountSession());
}

TEST(ClassicBluetoothMountLink, RelaysChunksAsDeliveredAndIgnoresOtherArguments) {
  auto& link = ClassicBluetoothMountLink::instance();
  std::vector<QByteArray> chunks;
  std::vector<QString> errors;
  const auto onChunk = QObject::connect(&link, &ClassicBluetoothMountLink::chunkReceived,
                                        [&chunks](const QByteArray& chunk) { chunks.push_back(chunk); });
  const auto onError = QObject::connect(&link, &ClassicBluetoothMountLink::errorReceived,
                                        [&errors](const QString& message) { errors.push_back(message); });
  auto& registry = ChannelRegistry::instance();
  runTask(registry.invokeOnApp(kClassicBluetoothMountChannel, "onData", bytesJson("AB#")));
  // An array of numbers is accepted as bytes as well: 49 and 50 are the ASCII codes of "1" and
  // "2", which gives the chunk "12".
  runTask(registry.invokeOnApp(kClassicBluetoothMountChannel, "onData", nlohmann::json::array({49, 50})));
  runTask(registry.invokeOnApp(kClassicBluetoothMountChannel, "onData", "text"));
  // 300 does not fit in a byte, so the whole chunk is ignored, including the valid 1 before it.
  runTask(registry.invokeOnApp(kClassicBluetoothMountChannel, "onData", nlohmann::json::array({1, 300})));
  runTask(registry.invokeOnApp(kClassicBluetoothMountChannel, "somethingElse", bytesJson("x")));
  runTask(registry.invokeOnApp(kClassicBluetoothMountChannel, "onError", "socket closed"));
  // An error argument that is not a string is still reported, as its JSON text "42".
  runTask(registry.invokeOnApp(kClassicBluetoothMountChannel, "onError", 42));
  EXPECT_EQ(chunks, (std::vector<QByteArray>{"AB#", "12"}));
  EXPECT_EQ(errors, (std::vector<QString>{"socket closed", "42"}));
  // The link is a singleton that outlives this test, and the connected lambdas refer to the local
  // vectors, so they must be disconnected before those go.
  QObject::disconnect(onChunk);
  QObject::disconnect(onError);
}

TEST(ClassicBluetoothMountLink, ListsPairedDevicesWithAnAddress) {
  auto& link = ClassicBluetoothMountLink::instance();
  // This has to run before the host endpoint is built, because its constructor registers the
  // handler. A missing handler gives an empty list, not an exception.
  EXPECT_TRUE(runTask(link.pairedSerialDevices()).empty()) << "a host without the channel";
  HostSerialEndpoint host;
  const auto devices = runTask(link.pairedSerialDevices());
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].address, "AA:BB");
  EXPECT_EQ(devices[0].name, "EQ6");
}

TEST(ClassicBluetoothMountLink, AFailedConnectIsTheSessionsLastError) {
  ClassicBluetoothMountLink::instance();
  MountSession session;
  // No host endpoint exists here, so the connect cannot succeed. The task still ends normally, and
  // the failure shows only in the session's state and last error; an exception would fail the
  // test.
  runTask(session.connectMountSession(
      MountProtocol::lx200, {.transport = MountTransport::bluetooth, .bleDeviceId = "classic:00:11"}));
  EXPECT_EQ(session.state(), MountConnection::disconnected);
  EXPECT_TRUE(session.lastError().has_value());
}

}  // namespace
}  // namespace orvane::equipment
