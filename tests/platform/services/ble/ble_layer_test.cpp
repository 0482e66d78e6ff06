/*
 * Exercises the connection-style Bluetooth interface against a simulated central and peripheral,
 * with no radio involved. The fixture registers one advertising peripheral and one silent one, and
 * the tests then go through scan, connect, discover and finally reads, writes or subscriptions.
 * That order is a rule of the interface: connecting to an unseen, unbonded device or reading
 * before discovery fails with its own error kind. Writes to the shutter loop back as status
 * notifications, which lets a test watch both directions. Switches on the peripheral garble, hold
 * or cut off answers.
 */
#include <gtest/gtest.h>

#include "platform/services/ble/ble_error.h"
#include "support/devices/ble/simulated_ble_central.h"
#include "support/task_runner.h"

namespace orvane::platform {
namespace {

using orvane::testing::failureOf;
using orvane::testing::runTask;
using orvane::testing::devices::SimulatedBleCentral;
using orvane::testing::devices::SimulatedBlePeripheral;
using std::chrono::milliseconds;

// The fixture compares characteristics as plain strings, so the spelling here has to match
// exactly.
const QString kBattery = "0000180f-0000-1000-8000-00805f9b34fb";
const QString kLevel = "00002a19-0000-1000-8000-00805f9b34fb";
const QString kRemote = "00050000-0000-1000-0000-d8492fffa821";
const QString kShutter = "00050002-0000-1000-0000-d8492fffa821";
const QString kStatus = "00050003-0000-1000-0000-d8492fffa821";

// A camera-remote-like peripheral: a battery level to read, a shutter to
// write, a status that notifies the shutter's state.
class SimulatedBleTest : public ::testing::Test {
 protected:
  SimulatedBleTest() : remote(std::make_shared<SimulatedBlePeripheral>("AA:BB:CC:00:00:01", "EOS R6")) {
    // One byte with the value 87; the count comes first in this constructor.
    remote->addCharacteristic(kBattery, kLevel, {.read = true, .notify = true}, QByteArray(1, 87));
    remote->addCharacteristic(kRemote, kShutter, {.write = true, .writeWithoutResponse = true});
    remote->addCharacteristic(kRemote, kStatus, {.read = true, .notify = true});
    // Answers a shutter write from inside the write itself: the byte 0x01 becomes the status text
    // "shutter:01".
    remote->onWrite([this](const QString&, const QString& characteristic, const QByteArray& value) {
      if (characteristic == kShutter) remote->notify(kRemote, kStatus, "shutter:" + value.toHex());
    });
    central.add(remote);
    // Registered but silent, so each scan result also proves that devices which do not advertise
    // are left out.
    auto hidden = std::make_shared<SimulatedBlePeripheral>("AA:BB:CC:00:00:02", "asleep");
    hidden->advertising = false;
    central.add(hidden);
  }

  // The scan comes first because an unbonded device must have been seen before it connects, and
  // discovery comes last because reads fail with serviceNotFound until it has run.
  std::unique_ptr<BleConnection> connectAndDiscover() {
    runTask(central.scan(milliseconds(100)));
    auto connection = runTask(central.connect(remote->id()));
    runTask(connection->discoverServices());
    return connection;
  }

  std::shared_ptr<SimulatedBlePeripheral> remote;
  SimulatedBleCentral central;
};

TEST_F(SimulatedBleTest, AScanSeesWhatAdvertisesAndOnlyASeenDeviceConnects) {
  // Has to stay ahead of the scan, which is what makes the device known.
  EXPECT_EQ(failureOf<BleError>(central.connect(remote->id()))->kind(), BleErrorKind::deviceNotFound)
      << "before any scan";
  const auto seen = runTask(central.scan(milliseconds(100)));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].name, "EOS R6");
  auto connection = runTask(central.connect(seen[0].id));
  // The first connection is still held in this scope, and that is why the second is refused.
  EXPECT_EQ(failureOf<BleError>(central.connect(seen[0].id))->kind(), BleErrorKind::connectFailed)
      << "a peripheral takes one central";
  const auto services = runTask(connection->discoverServices());
  ASSERT_EQ(services.size(), 2u);
  // Services and characteristics come back in the order the fixture added them, so index 1 is the
  // remote and its first characteristic is the shutter.
  EXPECT_EQ(services[1].uuid, kRemote);
  ASSERT_EQ(services[1].characteristics.size(), 2u);
  EXPECT_TRUE(services[1].characteristics[0].properties.write);
  EXPECT_FALSE(services[1].characteristics[0].properties.read);
}

TEST_F(SimulatedBleTest, ReadsWritesAndNotificationsGoThroughTheInterface) {
  auto connection = connectAndDiscover();
  EXPECT_EQ(runTask(connection->read(kBattery, kLevel)), QByteArray(1, 87));
  std::vector<QByteArray> statuses;
  runTask(connection->subscribe(kRemote, kStatus, [&](const QByteArray& value) { statuses.push_back(value); }));
  runTask(connection->write(kRemote, kShutter, QByteArray("\x01", 1), BleWriteMode::withResponse));
  // Without the length the zero byte would end the string and nothing would be sent. Both write
  // modes reach the peripheral's handler, so two statuses are expected.
  runTask(connection->write(kRemote, kShutter, QByteArray("\x00", 1), BleWriteMode::withoutResponse));
  EXPECT_EQ(statuses, (std::vector<QByteArray>{"shutter:01", "shutter:00"}));
  runTask(connection->unsubscribe(kRemote, kStatus));
  remote->notify(kRemote, kStatus, "late");
  EXPECT_EQ(statuses.size(), 2u) << "no notification after unsubscribe";
}

TEST_F(SimulatedBleTest, OperationsTheTableDoesNotAllowFailWithTheirKind) {
  runTask(central.scan(milliseconds(100)));
  auto connection = runTask(central.connect(remote->id()));
  // Must run before discovery; afterwards the same read is allowed.
  EXPECT_EQ(failureOf<BleError>(connection->read(kBattery, kLevel))->kind(), BleErrorKind::serviceNotFound)
      << "before discovery";
  runTask(connection->discoverServices());
  // A plain function pointer suffices because the lambdas capture nothing. The connection comes in
  // as an argument, so the coroutine does not depend on a lambda object staying alive.
  struct Case {
    QCoro::Task<> (*operation)(BleConnection&);
    BleErrorKind kind;
  };
  // The service is judged first, then the characteristic, then the property. The level exists, but
  // not under the remote service, hence characteristicNotFound; under an unknown service the same
  // UUID gives serviceNotFound.
  const Case cases[] = {
      {[](BleConnection& c) -> QCoro::Task<> { co_await c.read(kRemote, kShutter); }, BleErrorKind::notPermitted},
      {[](BleConnection& c) -> QCoro::Task<> { co_await c.write(kBattery, kLevel, "x", BleWriteMode::withResponse); },
       BleErrorKind::notPermitted},
      {[](BleConnection& c) -> QCoro::Task<> { co_await c.subscribe(kRemote, kShutter, [](const QByteArray&) {}); },
       BleErrorKind::notPermitted},
      {[](BleConnection& c) -> QCoro::Task<> { co_await c.read(kRemote, kLevel); }, BleErrorKind::characteristicNotFound},
      {[](BleConnection& c) -> QCoro::Task<> { co_await c.read("0000fff0-0000-1000-8000-00805f9b34fb", kLevel); },
       BleErrorKind::serviceNotFound},
  };
  for (const Case& c : cases) {
    const auto error = failureOf<BleError>(c.operation(*connection));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), c.kind) << error->what();
  }
}

TEST_F(SimulatedBleTest, FaultSwitchesGarbleStallAndDropAnswers) {
  auto connection = connectAndDiscover();
  // The two bytes replace the real answer for a single read, and the next one returns 87 again.
  remote->faults().garbleNextAnswer("\xff\xfe", orvane::testing::devices::FaultSwitches::Garbage::instead);
  EXPECT_EQ(runTask(connection->read(kBattery, kLevel)), "\xff\xfe");
  EXPECT_EQ(runTask(connection->read(kBattery, kLevel)), QByteArray(1, 87)) << "once only";

  remote->faults().stall();
  std::optional<QByteArray> late;
  const auto readLater = [&]() -> QCoro::Task<> { late = co_await connection->read(kBattery, kLevel); };
  // A QCoro task starts at once, so the read is already waiting at the peripheral here. The task
  // must be kept until the answer has been released.
  auto pending = readLater();
  EXPECT_FALSE(late.has_value()) << "held while stalled";
  remote->releaseStalled();
  // The release finishes the read before it returns, so the value can be checked without running
  // the task.
  EXPECT_EQ(late, QByteArray(1, 87));

  int ended = 0;
  connection->onDisconnected([&] { ++ended; });
  remote->faults().stall();
  // Started before the link drops, so that an answer is outstanding at that moment. The waiting
  // read must then fail instead of hanging.
  auto held = connection->read(kBattery, kLevel);
  remote->dropLink();
  EXPECT_EQ(failureOf<BleError>(std::move(held))->kind(), BleErrorKind::disconnected) << "a held answer is lost";
  // The callback ran once for the drop, and the failed read did not trigger it again.
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(connection->connected());
  EXPECT_EQ(failureOf<BleError>(connection->read(kBattery, kLevel))->kind(), BleErrorKind::disconnected);
  runTask(central.scan(milliseconds(100)));
  EXPECT_TRUE(runTask(central.connect(remote->id()))->connected()) << "the peripheral takes a new link";
}

// What the camera remotes ask of the layer beyond reads and writes.
TEST_F(SimulatedBleTest, BondedDevicesConnectWithoutAScanAndReportBondAndMtu) {
  // The bond replaces the scan: the same connect without either one fails with deviceNotFound.
  remote->bonded = true;
  remote->advertising = true;
  EXPECT_EQ(runTask(central.bondedDevices()).size(), 1u);
  auto connection = runTask(central.connect(remote->id(), milliseconds(3000)));
  EXPECT_EQ(central.lastConnectTimeout(), milliseconds(3000));
  EXPECT_EQ(connection->remoteId(), remote->id());
  EXPECT_EQ(runTask(connection->bondState()), QString("bonded"));
  // The result is what the peripheral grants, here 247 for a request of 512, so callers must size
  // their writes by the returned value.
  EXPECT_EQ(runTask(connection->requestMtu(512)), 247);
  // A maximum of zero makes the request fail instead of returning 0.
  remote->maxMtu = 0;
  EXPECT_EQ(failureOf<BleError>(connection->requestMtu(512))->kind(), BleErrorKind::operationFailed);
  remote->bonded = false;
  EXPECT_EQ(runTask(connection->bondState()), QString("not_bonded"));
  runTask(connection->createBond());
  EXPECT_TRUE(remote->bonded);
}

TEST_F(SimulatedBleTest, AScanReportsProgressAfterEveryBatch) {
  auto other = std::make_shared<SimulatedBlePeripheral>("AA:BB:CC:00:00:03", "X-T5");
  central.add(other);
  std::vector<std::size_t> sizes;
  // The callback gets the whole list so far, not just the new entries, so the sizes grow from 1 to
  // 2. The silent peripheral adds no step.
  const auto seen = runTask(central.scan(milliseconds(100), [&](const auto& sofar) { sizes.push_back(sofar.size()); }));
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 2}));
}

}  // namespace
}  // namespace orvane::platform
