// The backend interface as its users meet it, over simulated peripherals:
// scans, links, bonding and notifications with their refusals.
#include "support/devices/ble/simulated_ble_backend.h"

#include <gtest/gtest.h>

#include "base/bluetooth_off.h"
#include "platform/services/ble/ble_error.h"
#include "support/task_runner.h"

namespace orvane::platform {
namespace {

using orvane::testing::failureOf;
using orvane::testing::runTask;
using orvane::testing::devices::SimulatedBleBackend;
using orvane::testing::devices::SimulatedBlePeripheral;
using std::chrono::milliseconds;

const QString kBattery = "0000180f-0000-1000-8000-00805f9b34fb";
const QString kLevel = "00002a19-0000-1000-8000-00805f9b34fb";
const QString kRemote = "8000dd00-dd00-ffff-ffff-ffffffffffff";
const QString kShutter = "0000dd01-0000-1000-8000-00805f9b34fb";

std::shared_ptr<SimulatedBlePeripheral> camera(const char* id, const char* name) {
  auto peripheral = std::make_shared<SimulatedBlePeripheral>(id, name);
  peripheral->addCharacteristic(kBattery, kLevel, {.read = true, .notify = true}, QByteArray(1, '\x50'));
  peripheral->addCharacteristic(kRemote, kShutter, {.write = true, .writeWithoutResponse = true});
  return peripheral;
}

std::shared_ptr<BleCharacteristic> find(const std::vector<std::shared_ptr<BleService>>& services, const QString& uuid) {
  for (const auto& service : services) {
    for (const auto& characteristic : service->characteristics()) {
      if (characteristic->uuid() == bleUuid(uuid.toStdString())) return characteristic;
    }
  }
  return nullptr;
}

class SimulatedBleBackendTest : public ::testing::Test {
 protected:
  SimulatedBleBackendTest() : first(camera("AA:01", "ILCE-7M4")), second(camera("AA:02", "EOS R6")) {
    backend.add(first);
    backend.add(second);
  }
  std::shared_ptr<SimulatedBlePeripheral> first;
  std::shared_ptr<SimulatedBlePeripheral> second;
  SimulatedBleBackend backend;
};

TEST_F(SimulatedBleBackendTest, AScanListsEachDeviceOnceAndStopsOnceAtTheFirstMatch) {
  backend.advertisementsPerScan = 3;
  std::vector<std::size_t> sizes;
  const auto seen =
      runTask(backend.scan(milliseconds(8000), {}, [&](const auto& sofar) { sizes.push_back(sofar.size()); }));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].device, (BleDeviceRef{"AA:01", "ILCE-7M4"}));
  EXPECT_EQ(seen[1].device, (BleDeviceRef{"AA:02", "EOS R6"}));
  EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 2, 2, 2, 2, 2}));

  int asked = 0;
  const auto stopped = runTask(backend.scan(milliseconds(8000), [&](const BleScanResult& result) {
    ++asked;
    return result.advertisedName.starts_with("ILCE");
  }));
  EXPECT_EQ(stopped.size(), 1u);
  EXPECT_EQ(backend.advertisementsHeard(), 1);
  EXPECT_EQ(asked, 1);
}

TEST_F(SimulatedBleBackendTest, TheAdapterSwitchedOffRefusesScansAndConnects) {
  backend.adapterOff = true;
  EXPECT_TRUE(runTask(backend.isAdapterOff()));
  EXPECT_TRUE(failureOf<base::BluetoothOffError>(backend.scan(milliseconds(100))).has_value());
  EXPECT_TRUE(failureOf<base::BluetoothOffError>(backend.deviceForId("AA:01")->connect(milliseconds(100))).has_value());
  backend.adapterOff = false;
  EXPECT_FALSE(runTask(backend.isAdapterOff()));
}

TEST_F(SimulatedBleBackendTest, ConnectionStatesReachEveryHandleOfTheDevice) {
  const auto device = backend.deviceForId("AA:01");
  std::vector<BleConnectionState> states;
  const Subscription listening =
      backend.deviceForId("AA:01")->connectionState().listen([&](BleConnectionState s) { states.push_back(s); });
  EXPECT_FALSE(device->isConnected());
  runTask(device->connect(milliseconds(12000)));
  EXPECT_TRUE(device->isConnected());
  EXPECT_EQ(runTask(backend.connectedDevices()).size(), 1u);
  runTask(device->disconnect());
  EXPECT_FALSE(device->isConnected());
  EXPECT_TRUE(runTask(backend.connectedDevices()).empty());
  first->advertising = false;
  EXPECT_EQ(failureOf<BleError>(device->connect(milliseconds(12000)))->kind(), BleErrorKind::connectFailed);
  EXPECT_EQ(failureOf<BleError>(backend.deviceForId("ZZ:99")->connect(milliseconds(12000)))->kind(),
            BleErrorKind::connectFailed);
  EXPECT_EQ(states, (std::vector<BleConnectionState>{BleConnectionState::connected, BleConnectionState::disconnected}));
}

TEST_F(SimulatedBleBackendTest, DiscoveryHonoursTheFilterAndMtuIsCapped) {
  const auto device = backend.deviceForId("AA:01");
  EXPECT_EQ(failureOf<BleError>(device->discoverServices())->kind(), BleErrorKind::disconnected);
  runTask(device->connect(milliseconds(12000)));
  EXPECT_EQ(runTask(device->discoverServices()).size(), 2u);
  const auto filtered = runTask(device->discoverServices({bleUuid("180F")}));
  ASSERT_EQ(filtered.size(), 1u);
  EXPECT_EQ(filtered[0]->uuid(), bleUuid("180f"));
  EXPECT_EQ(runTask(device->requestMtu()), 247);
  first->maxMtu = 0;
  EXPECT_EQ(failureOf<BleError>(device->requestMtu())->kind(), BleErrorKind::operationFailed);
}

TEST_F(SimulatedBleBackendTest, ADeviceThatNeedsABondAnswersOnlyOnceBonded) {
  const struct {
    bool acceptsBond;
    bool bondedAfter;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    first->bonded = false;
    first->requiresBond = true;
    first->acceptsBond = c.acceptsBond;
    const auto device = backend.deviceForId("AA:01");
    runTask(device->connect(milliseconds(12000)));
    const auto level = find(runTask(device->discoverServices()), kLevel);
    EXPECT_EQ(runTask(device->bondState()), "not_bonded");
    EXPECT_EQ(failureOf<BleError>(level->read())->kind(), BleErrorKind::operationFailed);
    EXPECT_EQ(failureOf<BleError>(level->enableNotifications())->kind(), BleErrorKind::operationFailed);
    if (c.acceptsBond) {
      runTask(device->createBond());
    } else {
      EXPECT_EQ(failureOf<BleError>(device->createBond())->kind(), BleErrorKind::operationFailed);
    }
    EXPECT_EQ(runTask(device->bondState()), c.bondedAfter ? "bonded" : "not_bonded");
    if (c.bondedAfter) {
      EXPECT_EQ(runTask(level->read()), QByteArray(1, '\x50'));
    } else {
      EXPECT_EQ(failureOf<BleError>(level->read())->kind(), BleErrorKind::operationFailed);
    }
    runTask(device->disconnect());
  }
  EXPECT_EQ(first->bondRequests, 2);
  first->reportsBondState = false;
  EXPECT_EQ(failureOf<BleError>(backend.deviceForId("AA:01")->bondState())->kind(), BleErrorKind::operationFailed);
}

TEST_F(SimulatedBleBackendTest, NotificationsFlowOnlyOnceEnabledAndEndWithTheLink) {
  const auto device = backend.deviceForId("AA:01");
  runTask(device->connect(milliseconds(12000)));
  const auto services = runTask(device->discoverServices());
  const auto level = find(services, kLevel);
  std::vector<QByteArray> values;
  const Subscription listening = level->values().listen([&](const QByteArray& v) { values.push_back(v); });
  first->notify(kBattery, kLevel, QByteArray(1, '\x4f'));  // not enabled yet: not delivered
  runTask(level->enableNotifications());
  first->notify(kBattery, kLevel, QByteArray(1, '\x4e'));
  EXPECT_EQ(failureOf<BleError>(find(services, kShutter)->enableNotifications())->kind(), BleErrorKind::notPermitted);

  // The link drops between two notifications: the second never arrives and
  // reads fail until a new link enables notifications again.
  first->dropLink();
  first->notify(kBattery, kLevel, QByteArray(1, '\x4d'));
  EXPECT_FALSE(device->isConnected());
  EXPECT_EQ(failureOf<BleError>(level->read())->kind(), BleErrorKind::disconnected);
  runTask(device->connect(milliseconds(12000)));
  first->notify(kBattery, kLevel, QByteArray(1, '\x4c'));
  runTask(level->enableNotifications());
  first->notify(kBattery, kLevel, QByteArray(1, '\x4b'));
  EXPECT_EQ(values, (std::vector<QByteArray>{QByteArray(1, '\x4e'), QByteArray(1, '\x4b')}));

  first->acceptsNotifications = false;
  EXPECT_EQ(failureOf<BleError>(level->enableNotifications())->kind(), BleErrorKind::operationFailed);
}

TEST_F(SimulatedBleBackendTest, WritesReachThePeripheralWithTheModeItAllows) {
  const auto device = backend.deviceForId("AA:02");
  runTask(device->connect(milliseconds(12000)));
  const auto shutter = find(runTask(device->discoverServices()), kShutter);
  std::vector<QByteArray> written;
  second->onWrite([&](const QString&, const QString&, const QByteArray& value) { written.push_back(value); });
  runTask(shutter->write(QByteArray(2, '\x01'), false));
  runTask(shutter->write(QByteArray(1, '\x02'), true));
  const auto level = find(runTask(device->discoverServices()), kLevel);
  EXPECT_EQ(failureOf<BleError>(level->write(QByteArray(1, '\x00'), false))->kind(), BleErrorKind::notPermitted);
  second->failNextWrites = 1;
  EXPECT_EQ(failureOf<BleError>(shutter->write(QByteArray(1, '\x03'), false))->kind(), BleErrorKind::operationFailed);
  EXPECT_EQ(written, (std::vector<QByteArray>{QByteArray(2, '\x01'), QByteArray(1, '\x02')}));
  EXPECT_EQ(runTask(level->read()), QByteArray(1, '\x50'));
}

}  // namespace
}  // namespace orvane::platform
