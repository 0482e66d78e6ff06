// The library backend's own parts: how Qt Bluetooth's records read, which
// backend a system gets, and what it answers on a machine without an adapter.
#include "platform/services/ble/ble_library_backend.h"

#include <gtest/gtest.h>

#include <QBluetoothAddress>
#include <QBluetoothLocalDevice>

#include "platform/services/ble/ble_error.h"
#include "platform/services/ble/ble_library_values.h"
#include "support/task_runner.h"

namespace orvane::platform {
namespace {

using orvane::testing::failureOf;
using orvane::testing::runTask;
using std::chrono::milliseconds;

// The low-energy flag is set by hand because the scan list leaves out devices that are only
// classic.
QBluetoothDeviceInfo leDevice(const char* address, const char* name) {
  QBluetoothDeviceInfo info(QBluetoothAddress(QString::fromLatin1(address)), QString::fromLatin1(name), 0);
  info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
  return info;
}

TEST(BleLibraryValues, AScanListsEachLowEnergyDeviceOnceWithItsLatestAdvertisement) {
  QBluetoothDeviceInfo camera = leDevice("AA:BB:CC:00:00:01", "ILCE-7M4");
  // The cast picks the 16-bit constructor. That UUID must come out in its full form, and the long
  // one in lower case.
  camera.setServiceUuids(
      {QBluetoothUuid(quint16(0xfe77)), QBluetoothUuid(QStringLiteral("8000DD00-DD00-FFFF-FFFF-FFFFFFFFFFFF"))});
  // The length is given because the data contains a zero byte.
  camera.setManufacturerData(0x012d, QByteArray("\x03\x00\xff", 3));
  QBluetoothDeviceInfo classic(QBluetoothAddress(QStringLiteral("AA:BB:CC:00:00:02")), QStringLiteral("Headset"), 0);
  classic.setCoreConfigurations(QBluetoothDeviceInfo::BaseRateCoreConfiguration);
  const QBluetoothDeviceInfo remote = leDevice("AA:BB:CC:00:00:03", "");
  // Same address as the camera but a new name and no services or manufacturer data, standing for a
  // later advertisement.
  QBluetoothDeviceInfo renamed = leDevice("AA:BB:CC:00:00:01", "ILCE-7M4 (2)");

  // Four records become two results. The classic headset is left out, and the renamed record takes
  // the camera's place at the front. It replaces the older record completely: the camera's
  // services and manufacturer data are not merged in.
  const std::vector<BleScanResult> results = bleScanResultsOf({camera, classic, remote, renamed});
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], (BleScanResult{{"AA:BB:CC:00:00:01", "ILCE-7M4 (2)"}, {}, {}, "ILCE-7M4 (2)"}));
  EXPECT_EQ(results[1], (BleScanResult{{"AA:BB:CC:00:00:03", ""}, {}, {}, ""}));

  EXPECT_EQ(
      bleScanResultOf(camera),
      (BleScanResult{{"AA:BB:CC:00:00:01", "ILCE-7M4"},
                     {BleUuid{"0000fe77-0000-1000-8000-00805f9b34fb"}, BleUuid{"8000dd00-dd00-ffff-ffff-ffffffffffff"}},
                     {{0x012d, {3, 0, 255}}},
                     "ILCE-7M4"}));
  // Without an address (macOS) a device is known by its UUID.
  const QBluetoothDeviceInfo hidden(QBluetoothUuid(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3301}")),
                                    QStringLiteral("Z 6II"), 0);
  // The braces of Qt's notation must not end up in the id.
  EXPECT_EQ(bleLibraryDeviceId(hidden), "3f2504e0-4f89-11d3-9a0c-0305e82c3301");
}

TEST(BleLibraryValues, CharacteristicFlagsAndAdapterModesRead) {
  using P = QLowEnergyCharacteristic;
  // The four flags are write, write without response, notify and indicate. Read has no flag of its
  // own, so a characteristic that can only be read gives four times false.
  const struct {
    QLowEnergyCharacteristic::PropertyTypes types;
    BleCharacteristicProperties properties;
  } flags[] = {
      {P::Read, {false, false, false, false}},
      {P::Write, {true, false, false, false}},
      {P::WriteNoResponse, {false, true, false, false}},
      {P::Notify | P::Read, {false, false, true, false}},
      {P::Indicate, {false, false, false, true}},
      {P::Write | P::WriteNoResponse | P::Notify | P::Indicate, {true, true, true, true}},
  };
  for (const auto& c : flags) EXPECT_EQ(bleCharacteristicPropertiesOf(c.types), c.properties) << c.types.toInt();

  // The mode counts only when the first argument is true. With false, even HostPoweredOff gives
  // undetermined, so an unknown adapter is not reported as switched off.
  EXPECT_EQ(bleAdapterStateOf(true, QBluetoothLocalDevice::HostPoweredOff), BleAdapterState::off);
  EXPECT_EQ(bleAdapterStateOf(true, QBluetoothLocalDevice::HostConnectable), BleAdapterState::on);
  EXPECT_EQ(bleAdapterStateOf(true, QBluetoothLocalDevice::HostDiscoverable), BleAdapterState::on);
  EXPECT_EQ(bleAdapterStateOf(false, QBluetoothLocalDevice::HostPoweredOff), BleAdapterState::undetermined);
}

TEST(BleBackendChoice, OnlyHarmonyOsTakesTheChannel) {
  // The comparison is case-sensitive: "ohos" selects the channel, while "OHOS" gets the library
  // like any other system.
  const struct {
    const char* productType;
    BleBackendKind kind;
  } cases[] = {{"ohos", BleBackendKind::channel},    {"debian", BleBackendKind::library},
               {"macos", BleBackendKind::library},   {"windows", BleBackendKind::library},
               {"android", BleBackendKind::library}, {"OHOS", BleBackendKind::library}};
  for (const auto& c : cases) EXPECT_EQ(bleBackendKindFor(QString::fromLatin1(c.productType)), c.kind) << c.productType;
  // This machine is no HarmonyOS: the process's backend is the library's.
  EXPECT_NE(dynamic_cast<BleLibraryBackend*>(&bleBackend()), nullptr);
}

TEST(BleLibraryBackend, WithoutAnAdapterNothingIsSupportedOrSeenAndHandlesNeedNoIo) {
  // The expectations below hold only on a machine without an adapter; with one, results would
  // depend on its surroundings.
  if (!QBluetoothLocalDevice::allDevices().isEmpty()) GTEST_SKIP() << "this machine has a Bluetooth adapter";
  BleLibraryBackend backend;
  EXPECT_FALSE(runTask(backend.isSupported()));
  EXPECT_FALSE(runTask(backend.isAdapterOff()));  // no adapter is not an adapter switched off
  // The scan fails with an error, whereas the two lists below simply come back empty.
  EXPECT_EQ(failureOf<BleError>(backend.scan(milliseconds(500)))->kind(), BleErrorKind::adapterUnavailable);
  EXPECT_TRUE(runTask(backend.bondedDevices()).empty());
  EXPECT_TRUE(runTask(backend.connectedDevices()).empty());
  const std::shared_ptr<BleDevice> device = backend.deviceForId("00:11:22:33:44:55");
  EXPECT_EQ(device->id(), "00:11:22:33:44:55");
  EXPECT_EQ(device->name(), "");
  EXPECT_FALSE(device->isConnected());
  // Without a link the calls fail with different kinds: the MTU request with operationFailed,
  // discovery with disconnected. A failed connect then leaves the handle disconnected.
  EXPECT_EQ(failureOf<BleError>(device->requestMtu())->kind(), BleErrorKind::operationFailed);
  EXPECT_EQ(failureOf<BleError>(device->discoverServices())->kind(), BleErrorKind::disconnected);
  EXPECT_EQ(failureOf<BleError>(device->connect(milliseconds(500)))->kind(), BleErrorKind::connectFailed);
  EXPECT_FALSE(device->isConnected());
  // Two handles for one id are equal by value. The pointers are dereferenced because comparing
  // them directly would compare addresses.
  EXPECT_TRUE(*dynamic_cast<BleLibraryDevice*>(device.get()) ==
              *dynamic_cast<BleLibraryDevice*>(backend.deviceForId("00:11:22:33:44:55").get()));
}

}  // namespace
}  // namespace orvane::platform
