#include <gtest/gtest.h>

#include <QTcpServer>
#include <stdexcept>

#include "camera/search/ble_camera_sweep.h"
#include "camera/search/ptp_ip_probe.h"
#include "camera/search/usb_camera_sweep.h"
#include "camera/search/wifi_camera_sweep.h"
#include "support/devices/ble/simulated_ble_central.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::LogCapture;
using orvane::testing::runTask;
using orvane::testing::devices::PtpCameraSimProcess;
using orvane::testing::devices::SimulatedBleCentral;
using orvane::testing::devices::SimulatedBlePeripheral;
using Cameras = std::vector<DiscoveredCamera>;

std::vector<std::string> namesOf(const Cameras& cameras) {
  std::vector<std::string> names;
  for (const auto& camera : cameras) names.push_back(camera.name);
  return names;
}

TEST(UsbSweep, OffersTheListedDevicesWhoseNameTellsTheMake) {
  // The name Camera points to no make, so dev-2 is left out and the other two keep their order.
  // The vendor and product numbers are set to 0 and not left empty.
  const Cameras cameras = runTask(usbSweep({.listDevices = []() -> QCoro::Task<std::vector<NativePtpConnection>> {
    co_return std::vector<NativePtpConnection>{{"dev-1", "ILCE-7M4"}, {"dev-2", "Camera"}, {"dev-3", "Canon EOS R5"}};
  }}));
  EXPECT_EQ(cameras, (Cameras{{.name = "ILCE-7M4",
                               .brand = CameraBrand::sony,
                               .link = CameraLink::usb,
                               .vendorId = 0,
                               .productId = 0,
                               .iosDeviceId = "dev-1"},
                              {.name = "Canon EOS R5",
                               .brand = CameraBrand::canon,
                               .link = CameraLink::usb,
                               .vendorId = 0,
                               .productId = 0,
                               .iosDeviceId = "dev-3"}}));
}

TEST(UsbSweep, AFailureIsLoggedAndFindsNothingAndAMissingHostServiceSaysNothing) {
  LogCapture log;
  EXPECT_TRUE(runTask(usbSweep({.listDevices = []() -> QCoro::Task<std::vector<NativePtpConnection>> {
                throw std::runtime_error("the host went away");
                // Not reached; it makes the lambda a coroutine, so the exception comes out of the
                // awaited task.
                co_return std::vector<NativePtpConnection>{};
              }})).empty());
  EXPECT_TRUE(log.contains("ridizu[find]: ios usb sweep failed: the host went away"));

  // This program registers no picture-transfer service on the host channel.
  log.clear();
  // Called without settings, the sweep uses its own way of listing devices. The log was cleared
  // first because the failure above left a line with the same prefix.
  EXPECT_TRUE(runTask(usbSweep()).empty());
  EXPECT_FALSE(log.contains("ridizu[find]"));
}

// A simulated body on 127.0.0.1 at its own port, found by knocking on that
// one address.
class WifiSweepTest : public ::testing::Test {
 protected:
  // Builds settings that reach just the given simulator. The port is read once and captured by
  // value, so the coroutines keep no reference to the camera object.
  WifiCameraSweepSettings settingsFor(const PtpCameraSimProcess& camera) {
    const std::uint16_t port = camera.port();
    WifiCameraSweepSettings settings;
    settings.answeringAddresses = [port]() -> QCoro::Task<std::vector<std::string>> {
      // Uses the real probe on a single address, so a camera is offered only if its port truly
      // answers.
      const std::vector<QString> answering = co_await probeHostsInGroups(
          {QStringLiteral("127.0.0.1")}, [port](QString host) { return probePtpIpPort(std::move(host), port); });
      std::vector<std::string> addresses;
      for (const QString& host : answering) addresses.push_back(host.toStdString());
      co_return addresses;
    };
    settings.identify.ptpIpPort = port;
    // Points to a member of the fixture, which outlives the sweeps run inside a test.
    settings.identify.identified = &identified;
    // Returns at once, so the pauses between identify steps take no time in the tests.
    settings.identify.wait = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
    return settings;
  }

  SonyIdentifyClock identified;
  LogCapture log;
};

TEST_F(WifiSweepTest, FindsTheAnsweringCameraByTheNameItGives) {
  PtpCameraSimProcess camera;
  ASSERT_TRUE(camera.start("sony", "ILCE-7M4")) << camera.startError();
  EXPECT_EQ(runTask(wifiSweep(settingsFor(camera))),
            (Cameras{{.name = "ILCE-7M4", .brand = CameraBrand::sony, .link = CameraLink::wifi, .host = "127.0.0.1"}}));
  EXPECT_TRUE(log.contains("ridizu[find]: 127.0.0.1 -> ILCE-7M4 (sony)"));
}

TEST_F(WifiSweepTest, ACameraWithoutANameOrWithAnUnknownMakeIsNotOffered) {
  PtpCameraSimProcess nameless;
  ASSERT_TRUE(nameless.start("sony", "ILCE-7M4")) << nameless.startError();
  // From here on the simulated body gives no usable name. The sweep then logs a null make too,
  // even though the simulator was started as a Sony.
  nameless.require("model    ");
  EXPECT_TRUE(runTask(wifiSweep(settingsFor(nameless))).empty());
  EXPECT_TRUE(log.contains("ridizu[find]: 127.0.0.1 -> no name (null)"));

  // Runs next to the first simulator without a clash, as settingsFor knocks only on the port of
  // the camera it is given. This body does give a name, but one that matches no known make.
  PtpCameraSimProcess unknown;
  ASSERT_TRUE(unknown.start("generic", "Hasselblad 907")) << unknown.startError();
  EXPECT_TRUE(runTask(wifiSweep(settingsFor(unknown))).empty());
  EXPECT_TRUE(log.contains("ridizu[find]: 127.0.0.1 -> Hasselblad 907 (null)"));
}

TEST_F(WifiSweepTest, AnAddressThatStopsAnsweringGivesNothingAndAFailureIsLogged) {
  // Listening on port 0 lets the system pick a free port. The number has to be read before close,
  // since a closed server reports 0; after that, nothing listens there and the connection fails.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  SonyIdentifySettings identify;
  identify.ptpIpPort = closed.serverPort();
  identify.identified = &identified;
  closed.close();
  // No answer gives an empty optional and the same log line as a camera without a name.
  EXPECT_EQ(runTask(identifyWifiCamera("127.0.0.1", identify)), std::nullopt);
  EXPECT_TRUE(log.contains("ridizu[find]: 127.0.0.1 -> no name (null)"));

  // The address step throws before a camera is contacted, so the identify settings can stay at
  // their defaults.
  WifiCameraSweepSettings failing;
  failing.answeringAddresses = []() -> QCoro::Task<std::vector<std::string>> {
    throw std::runtime_error("no network interfaces");
    co_return std::vector<std::string>{};
  };
  EXPECT_TRUE(runTask(wifiSweep(failing)).empty());
  EXPECT_TRUE(log.contains("ridizu[find]: wifi sweep failed: no network interfaces"));
}

// Makes a simulated Bluetooth device; a bonded one is already paired with this host and is
// reported before the scan.
std::shared_ptr<SimulatedBlePeripheral> peripheral(const char* id, const char* name, bool bonded = false) {
  auto device = std::make_shared<SimulatedBlePeripheral>(QString::fromUtf8(id), QString::fromUtf8(name));
  device->bonded = bonded;
  return device;
}

TEST(BleSweep, ReportsTheBondedCamerasFirstThenEachBatchAndTheEnd) {
  SimulatedBleCentral central;
  // Three of the six should be offered: the bonded Sony, the Nikon and the Fujifilm. The device
  // with an empty name shows that nothing is guessed without one.
  central.add(peripheral("S1", "ILCE-7M4", true));
  central.add(peripheral("P1", "LUMIX S5"));
  central.add(peripheral("N1", "Z 8"));
  central.add(peripheral("U1", ""));
  central.add(peripheral("O1", "OM-1"));
  central.add(peripheral("F1", "X-T5"));
  LogCapture log;
  std::vector<std::vector<std::string>> reports;
  Cameras last;
  runTask(bleSweep(
      [&](const Cameras& cameras) {
        reports.push_back(namesOf(cameras));
        last = cameras;
      },
      {.central = &central}));
  EXPECT_EQ(central.lastScanDuration(), std::chrono::milliseconds(8000));
  // The number of reports in between depends on how the scan groups its results, so only the first
  // and the last two are fixed.
  ASSERT_GE(reports.size(), 3U);
  EXPECT_EQ(reports.front(), std::vector<std::string>{"ILCE-7M4"});
  // The bonded Sony advertises too and is listed once; Panasonic and OM System bodies are never offered.
  EXPECT_EQ(reports.back(), (std::vector<std::string>{"ILCE-7M4", "Z 8", "X-T5"}));
  // The list is sent once more when the scan ends, so the last two reports are equal.
  EXPECT_EQ(reports[reports.size() - 2], reports.back());
  EXPECT_EQ(last[1], (DiscoveredCamera{
                         .name = "Z 8", .brand = CameraBrand::nikon, .link = CameraLink::ble, .bleRemoteId = "N1"}));
  EXPECT_TRUE(log.contains("ridizu[ble]: bonded \"ILCE-7M4\" S1"));
  // Counts all six devices, including the bonded one and those that are not offered.
  EXPECT_TRUE(log.contains("ridizu[ble]: 6 advertisements seen"));
  EXPECT_TRUE(log.contains("ridizu[ble]: \"P1\" \"LUMIX S5\""));
}

TEST(BleSweep, AFailedScanIsLoggedAndReportsNoCameras) {
  SimulatedBleCentral central;
  central.add(peripheral("N1", "Z 8", true));
  // The adapter is off only for the scan: the bonded camera is still reported first, and the
  // failure then sends an empty list that replaces it.
  central.adapterOff = true;
  LogCapture log;
  std::vector<std::vector<std::string>> reports;
  runTask(bleSweep([&](const Cameras& cameras) { reports.push_back(namesOf(cameras)); }, {.central = &central}));
  EXPECT_EQ(reports, (std::vector<std::vector<std::string>>{{"Z 8"}, {}}));
  EXPECT_TRUE(log.contains("ridizu[find]: ble sweep failed: Bluetooth scan: the adapter is off"));
}

TEST(DiscoveredCamerasFromBleScan, KeepsOnlyMakesWithABluetoothRemote) {
  // Uses one name for both the device and its advertisement, so the result does not depend on
  // which of them is read.
  const auto result = [](const char* id, const char* name) {
    return platform::BleScanResult{.device = {id, name}, .advertisedName = name};
  };
  // Drops the Panasonic names (a and f), the OM System one (c) and the empty one (d); the rest
  // stay in scan order.
  EXPECT_EQ(discoveredCamerasFromBleScan({result("a", "LUMIX S5"), result("b", "Canon EOS R6"), result("c", "OM-5"),
                                          result("d", ""), result("e", "ILCE-7M4"), result("f", "DC-S5M2"),
                                          result("g", "GFX100S")}),
            (Cameras{{.name = "Canon EOS R6", .brand = CameraBrand::canon, .link = CameraLink::ble, .bleRemoteId = "b"},
                     {.name = "ILCE-7M4", .brand = CameraBrand::sony, .link = CameraLink::ble, .bleRemoteId = "e"},
                     {.name = "GFX100S", .brand = CameraBrand::fuji, .link = CameraLink::ble, .bleRemoteId = "g"}}));
}

}  // namespace
}  // namespace orvane::camera
