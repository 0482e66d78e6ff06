/*
 * Covers the step from a saved camera to a driver that can connect. A choice holds either a
 * refusal text or a factory, and calling the factory builds the remote for the scan result it was
 * given. The first test goes through the makes without a radio peer, the second connects a built
 * remote to a simulated body, and the third lets the lookup do its own scanning.
 */
#include "camera/ble/drivers/ble_remote_factory.h"

#include "camera/ble/ble_remote_fixture.h"
#include "camera/ble/drivers/canon_ble_remote.h"
#include "camera/ble/drivers/fujifilm_ble_remote.h"
#include "camera/ble/drivers/nikon_ble_remote.h"
#include "camera/ble/drivers/sony_ble_remote.h"

namespace orvane::camera {
namespace {

using orvane::testing::runTask;
using testing::CameraRemoteBody;

// The remote id AA equals the platform id in the first test's scan result; tests with a simulated
// body use that body's id in the scan result or overwrite the saved one.
SavedCamera savedBle(CameraBrand brand, const char* model) {
  SavedCamera camera;
  camera.id = "ble:AA";
  camera.model = model;
  camera.brand = brand;
  camera.link = CameraLink::ble;
  camera.bleRemoteId = "AA";
  return camera;
}

class BleRemoteFactoryTest : public testing::BleRemoteTest {};

TEST_F(BleRemoteFactoryTest, EachMakeGetsItsRemoteAndTheOthersAreRefused) {
  const platform::BleScanResult found{{"AA", "camera"}, {}, {{0x04d8, {1, 2, 255}}}, "camera"};
  const struct {
    CameraBrand brand;
    const char* model;
    const char* refusal;
  } cases[] = {
      {CameraBrand::canon, "EOS R6", ""},
      {CameraBrand::fuji, "X-T5", ""},
      {CameraBrand::nikon, "Z 6III", ""},
      {CameraBrand::sony, "ILCE-7M4", ""},
      {CameraBrand::panasonic, "DC-S5", "Panasonic does not support BLE"},
      {CameraBrand::olympus, "OM-1", "Olympus/OM System does not support BLE"},
      {CameraBrand::nikon, "Z 8",
       "This Nikon exposes SnapBridge Bluetooth only; direct BLE shutter control requires ML-L7 support"},
  };
  for (const auto& c : cases) {
    // The scan result is passed for refused makes too, so their refusal comes from brand or model
    // and not from a missing device.
    const auto choice = bleRemoteChoice(savedBle(c.brand, c.model), central, found);
    EXPECT_EQ(choice.refusal, c.refusal) << c.model;
    // Refusal and factory exclude each other: an empty text must come with a callable factory, and
    // a text with none.
    EXPECT_EQ(static_cast<bool>(choice.factory), std::string(c.refusal).empty()) << c.model;
    if (!choice.factory) continue;
    // No peripheral with id AA was added to the central, so building a driver must not need to
    // reach the device.
    const auto driver = choice.factory();
    EXPECT_EQ(driver->brand(), c.brand);
    // The name is the one in the scan result, not the saved model such as X-T5.
    EXPECT_EQ(driver->cameraName(), "camera");
  }
  EXPECT_EQ(bleRemoteChoice(savedBle(CameraBrand::canon, "EOS R6"), central, std::nullopt).refusal,
            "camera not found over BLE");
  const auto fujifilm = bleDeviceInfoOf(found);
  // The length is given explicitly so that the comparison covers exactly the three bytes 1, 2,
  // 255.
  EXPECT_EQ(fujifilm.manufacturerData.at(0x04d8), QByteArray("\x01\x02\xff", 3)) << "the advertisement is kept";
}

TEST_F(BleRemoteFactoryTest, TheBuiltRemoteConnectsToTheFoundDevice) {
  CameraRemoteBody body(CameraRemoteBody::Kind::sony, "SO:77", "ILCE-7C");
  place(body);
  const auto choice = bleRemoteChoice(savedBle(CameraBrand::sony, "ILCE-7C"), central,
                                      platform::BleScanResult{{"SO:77", "ILCE-7C"}, {}, {}, "ILCE-7C"});
  const auto driver = choice.factory();
  runTask(driver->connect());
  EXPECT_TRUE(driver->connected());
  runTask(driver->close());
  EXPECT_FALSE(driver->connected());
  EXPECT_TRUE(log.contains("ridizu[ble]: SO:77 disconnected"));
}

TEST_F(BleRemoteFactoryTest, AConnectLooksTheSavedCameraUpAmongTheDevicesAround) {
  CameraRemoteBody body(CameraRemoteBody::Kind::fujifilmToken, "FU:88", "X-T5");
  // The body is added without the fixture's scan, so the lookup below has to discover it itself.
  central.add(body.peripheral());
  SavedCamera saved = savedBle(CameraBrand::fuji, "X-T5");
  saved.bleRemoteId = "FU:88";
  const auto choice = runTask(chooseBleRemote(saved, central));
  ASSERT_TRUE(choice.factory) << choice.refusal;
  const auto driver = choice.factory();
  runTask(driver->connect());
  EXPECT_TRUE(driver->connected()) << "paired with the token of the body's advertisement";

  saved.bleRemoteId = "FU:99";
  // The counter is cumulative, so the later checks are relative to this value: the failed lookup
  // adds one scan and the refused make adds none.
  const int scans = central.scans();
  EXPECT_EQ(runTask(chooseBleRemote(saved, central)).refusal, "camera not found over BLE");
  EXPECT_EQ(central.scans(), scans + 1);
  // A refused make is not looked for.
  EXPECT_EQ(runTask(chooseBleRemote(savedBle(CameraBrand::panasonic, "DC-S5"), central)).refusal,
            "Panasonic does not support BLE");
  EXPECT_EQ(central.scans(), scans + 1);
}

}  // namespace
}  // namespace orvane::camera
