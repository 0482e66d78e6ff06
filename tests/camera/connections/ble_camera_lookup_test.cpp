/*
 * Checks how a saved Bluetooth camera is found again among the devices of a scan. The choice
 * itself is a plain function over a list, tested as a table. The lookup around it runs a scan
 * passed in as a coroutine, writes one note into the wire log and returns the chosen device or
 * nothing. A scan that throws counts as one that saw nothing, so callers get an empty result and
 * no exception.
 */
#include "camera/connections/ble_camera_lookup.h"

#include <gtest/gtest.h>

#include "camera/ptp/core/ptp_wire_log.h"
#include "platform/core/platform_error.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

// A missing remote id still gives a camera, with the bare id "ble:", so the tables can cover both
// a missing and an empty remote id.
SavedCamera bluetoothCamera(CameraBrand brand, std::string model, std::optional<std::string> remoteId) {
  SavedCamera saved;
  saved.id = "ble:" + remoteId.value_or("");
  saved.model = std::move(model);
  saved.brand = brand;
  saved.link = CameraLink::ble;
  saved.bleRemoteId = std::move(remoteId);
  return saved;
}

TEST(BleCameraLookup, TheSavedIdWinsAndOnlyANikonFallsBackToOneDeviceOfItsModel) {
  const platform::BleDeviceRef z6{"AA:01", "Z 6II"};
  const platform::BleDeviceRef z6b{"AA:02", "Z 6II"};
  const platform::BleDeviceRef r5{"BB:01", "EOS R5"};
  struct Case {
    SavedCamera camera;
    std::vector<platform::BleDeviceRef> seen;
    std::optional<platform::BleDeviceRef> found;
  };
  // An exact id match comes first, which is how the second of two equal Nikon models is still
  // found. The fallback to the model needs a Nikon, a saved id that was not seen, and exactly one
  // device of that name. Without a saved id nothing is chosen, even if the sole device seen has
  // the right model.
  const Case cases[] = {
      {bluetoothCamera(CameraBrand::canon, "EOS R5", "BB:01"), {z6, r5}, r5},
      {bluetoothCamera(CameraBrand::canon, "EOS R5", "BB:09"), {z6, r5}, std::nullopt},
      {bluetoothCamera(CameraBrand::canon, "EOS R5", std::nullopt), {r5}, std::nullopt},
      {bluetoothCamera(CameraBrand::canon, "EOS R5", ""), {r5}, std::nullopt},
      {bluetoothCamera(CameraBrand::nikon, "Z 6II", "AA:02"), {z6, z6b}, z6b},
      // The body's address changed: one device of that model is it.
      {bluetoothCamera(CameraBrand::nikon, "Z 6II", "AA:09"), {z6, r5}, z6},
      // Two of that model: neither can be told to be it.
      {bluetoothCamera(CameraBrand::nikon, "Z 6II", "AA:09"), {z6, r5, z6b}, std::nullopt},
      {bluetoothCamera(CameraBrand::nikon, "Z 6II", std::nullopt), {z6}, std::nullopt},
      {bluetoothCamera(CameraBrand::fuji, "Z 6II", "AA:09"), {z6}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pickBleCamera(c.camera, c.seen), c.found) << c.camera.model << " " << c.camera.bleRemoteId.value_or("-");
  }
}

TEST(BleCameraLookup, TheNoteNamesTheSavedCameraAndAtMostTwelveSeenDevices) {
  const SavedCamera saved = bluetoothCamera(CameraBrand::sony, "ILCE-7M4", "CC:01");
  EXPECT_EQ(bleLookupNote(saved, {}), "BLE lookup CC:01 \"ILCE-7M4\": 0 seen: ");
  EXPECT_EQ(bleLookupNote(saved, {{"AA", "One"}, {"BB", ""}}),
            "BLE lookup CC:01 \"ILCE-7M4\": 2 seen: \"One\" AA, \"\" BB");
  // Fourteen devices, n0 to n13: the count in the note stays 14, but the list ends with the
  // twelfth, n11.
  std::vector<platform::BleDeviceRef> many;
  for (int i = 0; i < 14; ++i) many.push_back({"id" + std::to_string(i), "n" + std::to_string(i)});
  const std::string note = bleLookupNote(saved, many);
  EXPECT_NE(note.find("14 seen: "), std::string::npos);
  EXPECT_NE(note.find("\"n11\" id11"), std::string::npos);
  EXPECT_EQ(note.find("\"n12\""), std::string::npos);
}

TEST(BleCameraLookup, AFailedScanIsNoDeviceAndTheLookupIsStillNoted) {
  const SavedCamera saved = bluetoothCamera(CameraBrand::nikon, "Z 8", "DD:01");
  const BleCameraScan failingScan = []() -> QCoro::Task<std::vector<platform::BleScanResult>> {
    throw platform::MissingPluginError("scan", "orvane/ble_camera");
    // Never reached, but the co_return makes the lambda a coroutine, so the exception is stored in
    // the task and comes out when the lookup awaits it, not when the scan is called.
    co_return std::vector<platform::BleScanResult>{};
  };
  const std::optional<platform::BleDeviceRef> found = testing::runTask(findBleCamera(saved, failingScan));
  EXPECT_EQ(found, std::nullopt);
  // The log is one instance shared by the whole process and may hold entries of other tests, so
  // the last one is looked at.
  const auto& entries = PtpWireLog::instance().entries();
  ASSERT_FALSE(entries.empty());
  // Only the end is compared, so whatever the log puts in front of the note does not matter.
  EXPECT_TRUE(entries.back().ends_with("note BLE lookup DD:01 \"Z 8\": 0 seen: ")) << entries.back();
}

TEST(BleCameraLookup, AScanResultIsMatchedById) {
  const SavedCamera saved = bluetoothCamera(CameraBrand::canon, "EOS R6", "EE:02");
  const BleCameraScan scan = []() -> QCoro::Task<std::vector<platform::BleScanResult>> {
    platform::BleScanResult one;
    one.device = {"EE:01", "EOS R8"};
    platform::BleScanResult two;
    two.device = {"EE:02", "EOS R6"};
    co_return std::vector<platform::BleScanResult>{one, two};
  };
  // The wanted device is second in the list, so taking the first result would fail here.
  const std::optional<platform::BleDeviceRef> found = testing::runTask(findBleCamera(saved, scan));
  EXPECT_EQ(found, (platform::BleDeviceRef{"EE:02", "EOS R6"}));
}

}  // namespace
}  // namespace orvane::camera
