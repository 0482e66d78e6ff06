// The drivers' central over a backend: scans, links, reads, writes and
// notifications by UUID text, and the end of the link.
#include "platform/services/ble/ble_backend_central.h"

#include <gtest/gtest.h>

#include "base/bluetooth_off.h"
#include "platform/services/ble/ble_error.h"
#include "support/devices/ble/simulated_ble_backend.h"
#include "support/task_runner.h"

namespace orvane::platform {
namespace {

using orvane::testing::failureOf;
using orvane::testing::runTask;
using orvane::testing::devices::SimulatedBleBackend;
using orvane::testing::devices::SimulatedBlePeripheral;
using std::chrono::milliseconds;

// These two are built on the Bluetooth base UUID, so they also have the short forms 180F and 2A19
// used below. The other three are not and have to be written in full.
const QString kBattery = "0000180f-0000-1000-8000-00805f9b34fb";
const QString kLevel = "00002a19-0000-1000-8000-00805f9b34fb";
const QString kRemote = "00050000-0000-1000-0000-d8492fffa821";
const QString kShutter = "00050002-0000-1000-0000-d8492fffa821";
const QString kStatus = "00050003-0000-1000-0000-d8492fffa821";

class BleBackendCentralTest : public ::testing::Test {
 protected:
  // Sets up one peripheral with a readable battery level of 87 and a remote-control service. The
  // shutter can be written but does not notify, which the permission test relies on.
  BleBackendCentralTest() : remote(std::make_shared<SimulatedBlePeripheral>("AA:BB:CC:00:00:01", "EOS R6")) {
    remote->addCharacteristic(kBattery, kLevel, {.read = true, .notify = true}, QByteArray(1, 87));
    remote->addCharacteristic(kRemote, kShutter, {.write = true, .writeWithoutResponse = true});
    remote->addCharacteristic(kRemote, kStatus, {.read = true, .notify = true});
    // Given in short form on purpose: the scan has to report it as the full kBattery text.
    remote->advertisedServices = {"0x180F"};
    remote->manufacturerData = {{0x01a9, QByteArray("\x01\xfe", 2)}};
    // Makes a write visible as a notification: writing the byte 01 to the shutter sends
    // "shutter:01" on the status characteristic.
    remote->onWrite([this](const QString&, const QString& characteristic, const QByteArray& value) {
      if (characteristic == kShutter) remote->notify(kRemote, kStatus, "shutter:" + value.toHex());
    });
    backend.add(remote);
  }

  std::shared_ptr<SimulatedBlePeripheral> remote;
  // Declared before central, which is built on a reference to it and so must be destroyed first.
  SimulatedBleBackend backend;
  BleBackendCentral central{backend};
};

TEST_F(BleBackendCentralTest, ScansAndBondedListsReadAsTheDriversRecords) {
  std::vector<std::size_t> progress;
  // The callback gets the list found so far. With one peripheral it runs once, with a size of 1.
  const auto seen =
      runTask(central.scan(milliseconds(100), [&](const auto& sofar) { progress.push_back(sofar.size()); }));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].id, "AA:BB:CC:00:00:01");
  EXPECT_EQ(seen[0].name, "EOS R6");
  EXPECT_EQ(seen[0].serviceUuids, (std::vector<QString>{kBattery}));
  EXPECT_EQ(seen[0].manufacturerData, (std::map<int, QByteArray>{{0x01a9, QByteArray("\x01\xfe", 2)}}));
  EXPECT_EQ(progress, (std::vector<std::size_t>{1}));
  EXPECT_TRUE(runTask(central.bondedDevices()).empty());
  // Being bonded is separate from being seen: the scan found this device while the bonded list was
  // still empty.
  remote->bonded = true;
  const auto bonded = runTask(central.bondedDevices());
  ASSERT_EQ(bonded.size(), 1u);
  EXPECT_EQ(bonded[0].id, "AA:BB:CC:00:00:01");
  backend.adapterOff = true;
  // An adapter that is off gives its own error type for scanning and connecting alike, not a
  // BleError.
  EXPECT_TRUE(failureOf<base::BluetoothOffError>(central.scan(milliseconds(100))).has_value());
  EXPECT_TRUE(failureOf<base::BluetoothOffError>(central.connect(remote->id())).has_value());
}

TEST_F(BleBackendCentralTest, ALinkReadsWritesAndNotifiesByUuidInAnyForm) {
  auto link = runTask(central.connect(remote->id()));
  EXPECT_TRUE(link->connected());
  EXPECT_EQ(link->remoteId(), remote->id());
  // Before discovery nothing is known.
  EXPECT_EQ(failureOf<BleError>(link->read(kBattery, kLevel))->kind(), BleErrorKind::serviceNotFound);
  const auto services = runTask(link->discoverServices());
  // Services come in the order in which the fixture added them, so index 1 is kRemote and its
  // first characteristic is kShutter.
  ASSERT_EQ(services.size(), 2u);
  EXPECT_EQ(services[1].uuid, kRemote);
  EXPECT_TRUE(services[1].characteristics[0].properties.write);
  EXPECT_TRUE(services[1].characteristics[0].properties.writeWithoutResponse);
  EXPECT_FALSE(services[1].characteristics[0].properties.notify);

  // Lookup works on the UUID's meaning, not its spelling: short, prefixed and upper-case forms
  // find the characteristic stored under the full text.
  EXPECT_EQ(runTask(link->read("180F", "0x2A19")), QByteArray(1, 87));
  std::vector<QByteArray> statuses;
  runTask(link->subscribe(kRemote, kStatus, [&](const QByteArray& value) { statuses.push_back(value); }));
  runTask(link->write(kRemote, kShutter, QByteArray("\x01", 1), BleWriteMode::withResponse));
  runTask(link->unsubscribe(kRemote, kStatus));
  // The peripheral answers this write with a notification too, but after unsubscribe it must not
  // reach statuses. The value check below shows that the write itself arrived.
  runTask(link->write(kRemote, kShutter, QByteArray("\x02", 1), BleWriteMode::withoutResponse));
  EXPECT_EQ(statuses, (std::vector<QByteArray>{"shutter:01"}));
  EXPECT_EQ(remote->value(kRemote, kShutter), QByteArray("\x02", 1));

  // kLevel exists, but under kBattery: a characteristic is looked up within the service that was
  // named.
  EXPECT_EQ(failureOf<BleError>(link->read(kRemote, kLevel))->kind(), BleErrorKind::characteristicNotFound);
  EXPECT_EQ(failureOf<BleError>(link->subscribe(kRemote, kShutter, [](const QByteArray&) {}))->kind(),
            BleErrorKind::notPermitted);
  // The result is the size that was granted, which may be smaller than the 517 asked for.
  EXPECT_EQ(runTask(link->requestMtu(517)), 247);
  EXPECT_EQ(runTask(link->bondState()), QStringLiteral("not_bonded"));
  remote->reportsBondState = false;
  // A peripheral whose bond state is not reported gives no value, which differs from a known
  // "not_bonded".
  EXPECT_EQ(runTask(link->bondState()), std::nullopt);
}

TEST_F(BleBackendCentralTest, TheEndOfTheLinkIsToldOnceWhicheverSideEndsIt) {
  // Each pass opens a new link to the same peripheral, so the second also shows that it can be
  // connected again after a dropped link.
  for (const bool byPeripheral : {true, false}) {
    auto link = runTask(central.connect(remote->id()));
    runTask(link->discoverServices());
    int ended = 0;
    std::vector<QByteArray> values;
    link->onDisconnected([&] { ++ended; });
    runTask(link->subscribe(kBattery, kLevel, [&](const QByteArray& value) { values.push_back(value); }));
    remote->notify(kBattery, kLevel, QByteArray(1, 80));
    if (byPeripheral) {
      remote->dropLink();
    } else {
      link->disconnect();
    }
    // Sent after the end of the link, so 79 must not join the 80 received before it.
    remote->notify(kBattery, kLevel, QByteArray(1, 79));
    EXPECT_EQ(ended, 1) << byPeripheral;
    EXPECT_FALSE(link->connected());
    EXPECT_FALSE(remote->connected());
    EXPECT_EQ(values, (std::vector<QByteArray>{QByteArray(1, 80)}));
    EXPECT_EQ(failureOf<BleError>(link->read(kBattery, kLevel))->kind(), BleErrorKind::disconnected);
    // Disconnecting a link that has already ended does nothing, and the callback stays at one
    // call.
    link->disconnect();
    EXPECT_EQ(ended, 1);
  }
  // A link let go ends the peripheral's link without telling anyone.
  auto link = runTask(central.connect(remote->id()));
  int ended = 0;
  link->onDisconnected([&] { ++ended; });
  // Giving up the link object closes the connection but does not run the callback, unlike an
  // explicit disconnect().
  link.reset();
  EXPECT_FALSE(remote->connected());
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace orvane::platform
