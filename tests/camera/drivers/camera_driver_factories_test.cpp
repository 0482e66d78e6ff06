/*
 * Checks how a saved camera is turned into a driver, or into a text saying why none can be built.
 * A scripted set of lookups stands in for the search for USB and Bluetooth devices. The chooser
 * asks it where the link needs a device, and the resulting choice holds either a factory or a
 * refusal. The tests reduce that choice to a short string, look at what the lookups were asked,
 * and finally run refusals through the connection manager to see what it reports.
 */
#include "camera/drivers/camera_driver_factories.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "camera/ble/drivers/canon_ble_remote.h"
#include "camera/ble/drivers/fujifilm_ble_remote.h"
#include "camera/ble/drivers/nikon_ble_remote.h"
#include "camera/ble/drivers/sony_ble_remote.h"
#include "camera/drivers/canon_camera_driver.h"
#include "camera/drivers/fujifilm_camera_driver.h"
#include "camera/drivers/nikon_camera_driver.h"
#include "camera/drivers/olympus_camera_driver.h"
#include "camera/drivers/panasonic_camera_driver.h"
#include "camera/drivers/sony_camera_driver.h"
#include "support/devices/ble/simulated_ble_central.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::runTask;

// Leaves host, device ids and remote id unset; a case adds the ones it is about.
SavedCamera saved(CameraBrand brand, CameraLink link) {
  SavedCamera camera;
  camera.id = "test";
  camera.model = "Body";
  camera.brand = brand;
  camera.link = link;
  return camera;
}

// Lookups that find what the test says, and remember what they were asked.
struct Lookups {
  // The scripted answers: left empty, they mean that no such device was found.
  std::optional<UsbCameraHandle> host;
  std::optional<platform::BleDeviceRef> ble;
  // Stays empty until the USB lookup runs, so it also shows whether that lookup was made.
  std::optional<HostCameraQuery> asked;
  int bleLookups = 0;
  orvane::testing::devices::SimulatedBleCentral central;

  // The lambdas keep a pointer to this object and the last member points at its central, so the
  // object must stay in place and outlive whatever uses the returned functions.
  SavedCameraLookups functions() {
    return {[this](HostCameraQuery query) -> QCoro::Task<std::optional<UsbCameraHandle>> {
              asked = query;
              co_return host;
            },
            [this](SavedCamera) -> QCoro::Task<std::optional<platform::BleDeviceRef>> {
              ++bleLookups;
              co_return ble;
            },
            &central};
  }
};

// The type name of the driver a choice builds, or its refusal.
std::string outcome(const SavedCameraConnector::Choice& choice) {
  // A choice without a factory is a refusal, and its text is the result.
  if (!choice.factory) return "refused: " + choice.refusal;
  // Builds the driver without connecting it, since only its type matters here.
  const std::shared_ptr<CameraDriver> driver = choice.factory();
  if (dynamic_cast<SonyCameraDriver*>(driver.get())) return "Sony";
  if (dynamic_cast<CanonCameraDriver*>(driver.get())) return "Canon";
  if (dynamic_cast<NikonCameraDriver*>(driver.get())) return "Nikon";
  if (dynamic_cast<OlympusCameraDriver*>(driver.get())) return "OM System";
  if (dynamic_cast<PanasonicCameraDriver*>(driver.get())) return "Panasonic";
  if (dynamic_cast<FujifilmCameraDriver*>(driver.get())) return "Fujifilm";
  if (dynamic_cast<CanonBleRemote*>(driver.get())) return "Canon BLE remote";
  if (dynamic_cast<FujifilmBleRemote*>(driver.get())) return "Fujifilm BLE remote";
  if (dynamic_cast<NikonBleRemote*>(driver.get())) return "Nikon BLE remote";
  if (dynamic_cast<SonyBleRemote*>(driver.get())) return "Sony BLE remote";
  // typeid on a reference to a polymorphic object gives the type of the object itself. A driver
  // class not listed above thus fails its row with its own type name instead of a vague mismatch.
  const CameraDriver& built = *driver;
  return typeid(built).name();
}

TEST(CameraDriverFactories, EachMakeAndLinkPicksItsDriverOrItsRefusal) {
  using B = CameraBrand;
  using L = CameraLink;
  struct Case {
    B brand;
    L link;
    bool deviceFound;
    std::optional<std::string> host;
    const char* outcome;
  };
  // An empty host is refused just like an absent one. The Wi-Fi rows have no device found and
  // still get a driver, so that link depends on the host alone. Panasonic and Olympus are refused
  // over BLE even with a device present, because the make decides first.
  const Case cases[] = {
      {B::sony, L::usb, true, {}, "Sony"},
      {B::canon, L::usb, true, {}, "Canon"},
      {B::nikon, L::usb, true, {}, "Nikon"},
      {B::panasonic, L::usb, true, {}, "Panasonic"},
      {B::olympus, L::usb, true, {}, "OM System"},
      {B::fuji, L::usb, true, {}, "Fujifilm"},
      {B::canon, L::usb, false, {}, "refused: camera not plugged in"},
      {B::canon, L::wifi, false, "192.168.1.20", "Canon"},
      {B::fuji, L::wifi, false, "192.168.0.1", "Fujifilm"},
      {B::nikon, L::wifi, false, "192.168.1.20", "Nikon"},
      {B::panasonic, L::wifi, false, "192.168.54.1", "Panasonic"},
      {B::olympus, L::wifi, false, "192.168.0.10", "OM System"},
      {B::sony, L::wifi, false, "192.168.122.1", "Sony"},
      {B::canon, L::wifi, false, {}, "refused: missing host"},
      {B::canon, L::wifi, false, "", "refused: missing host"},
      {B::panasonic, L::ble, true, {}, "refused: Panasonic does not support BLE"},
      {B::olympus, L::ble, true, {}, "refused: Olympus/OM System does not support BLE"},
      {B::nikon, L::ble, false, {}, "refused: camera not found over BLE"},
      {B::canon, L::ble, true, {}, "Canon BLE remote"},
      {B::fuji, L::ble, true, {}, "Fujifilm BLE remote"},
      {B::nikon, L::ble, true, {}, "Nikon BLE remote"},
      {B::sony, L::ble, true, {}, "Sony BLE remote"},
      {B::sony, L::ble, false, {}, "refused: camera not found over BLE"},
  };
  for (const Case& c : cases) {
    // New for each row, so a device found for one row cannot leak into the next.
    Lookups lookups;
    if (c.deviceFound) {
      // Every make gets this same handle, so a row passes only if the driver follows the saved
      // brand and not the vendor id of the device. One flag fills both answers, and the link
      // decides which of them is used.
      lookups.host = UsbCameraHandle{"Body", 0x04A9, 0x32B4, "host-1"};
      lookups.ble = platform::BleDeviceRef{"AA:BB", "Body"};
    }
    SavedCamera camera = saved(c.brand, c.link);
    camera.host = c.host;
    EXPECT_EQ(outcome(runTask(chooseSavedCameraFactory(camera, lookups.functions()))), c.outcome)
        << static_cast<int>(c.brand) << "/" << cameraLinkMemberName(c.link);
  }
}

TEST(CameraDriverFactories, TheRefusedBluetoothMakesAreRefusedWithoutALookup) {
  Lookups lookups;
  runTask(chooseSavedCameraFactory(saved(CameraBrand::panasonic, CameraLink::ble), lookups.functions()));
  runTask(chooseSavedCameraFactory(saved(CameraBrand::olympus, CameraLink::ble), lookups.functions()));
  // One Lookups object serves both calls, so the zero covers them together: the refusal comes
  // before any search for a device.
  EXPECT_EQ(lookups.bleLookups, 0);
}

TEST(CameraDriverFactories, AUsbCameraIsLookedUpByWhatTheSavedCameraRemembers) {
  Lookups lookups;
  SavedCamera camera = saved(CameraBrand::nikon, CameraLink::usb);
  camera.model = "Z 8";
  camera.iosDeviceId = "host-7";
  camera.vendorId = 0x04B0;
  camera.productId = 0x0450;
  // No host device is scripted and the choice is dropped; only the query that reached the lookup
  // is of interest.
  runTask(chooseSavedCameraFactory(camera, lookups.functions()));
  // Stops the test here if no query came, as the lines below dereference the optional.
  ASSERT_TRUE(lookups.asked);
  EXPECT_EQ(lookups.asked->hostDeviceId, "host-7");
  EXPECT_EQ(lookups.asked->vendorId, 0x04B0);
  EXPECT_EQ(lookups.asked->productId, 0x0450);
  EXPECT_EQ(lookups.asked->model, "Z 8");
}

TEST(CameraDriverFactories, ASavedCameraThatCannotStartLeavesTheManagerDisconnectedWithItsText) {
  common::HardwareLeaseRegistry hardware;
  // Gets the address of hardware, which is declared first and so is destroyed after the manager.
  CameraConnectionManager manager(CameraConnectionServices{nullptr, &hardware});
  Lookups lookups;
  manager.setSavedCameraConnector(savedCameraConnector(lookups.functions()));
  // A refusal comes back as false, not as an exception, and its text is kept as the last error.
  EXPECT_FALSE(runTask(manager.connectSavedCamera(saved(CameraBrand::olympus, CameraLink::ble))));
  EXPECT_EQ(manager.lastConnectionError(), "Olympus/OM System does not support BLE");
  EXPECT_FALSE(runTask(manager.connectSavedCamera(saved(CameraBrand::sony, CameraLink::usb))));
  // The second refusal replaces the first text, so the error is that of the latest attempt.
  EXPECT_EQ(manager.lastConnectionError(), "camera not plugged in");
  EXPECT_EQ(manager.linkState(), CameraLinkState::disconnected);
  EXPECT_EQ(manager.driver(), nullptr);
}

}  // namespace
}  // namespace orvane::camera
