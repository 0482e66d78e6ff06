/*
 * Leads from a saved camera to a factory for its make's driver, or to a refusal text with an empty
 * factory. chooseBleRemote refuses by make and model, searches, and maps the reference it found
 * back to the full scan result. bleRemoteChoice then converts that result to the platform's record
 * and picks the driver type by brand. The driver itself is built only when the returned factory is
 * called.
 */
#include "camera/ble/drivers/ble_remote_factory.h"

#include <memory>

#include "camera/ble/ble_camera_listing.h"
#include "camera/ble/drivers/canon_ble_remote.h"
#include "camera/connections/ble_camera_lookup.h"
#include "camera/ble/core/nikon_snapbridge_name.h"
#include "camera/ble/drivers/fujifilm_ble_remote.h"
#include "camera/ble/drivers/nikon_ble_remote.h"
#include "camera/ble/drivers/sony_ble_remote.h"

namespace orvane::camera {

platform::BleDeviceInfo bleDeviceInfoOf(const platform::BleScanResult& device) {
  platform::BleDeviceInfo info;
  info.id = QString::fromStdString(device.device.platformId);
  // The advertised name stands in only when the device's own name is empty; if both are empty, so
  // is the result.
  info.name = QString::fromStdString(device.device.name.empty() ? device.advertisedName : device.device.name);
  for (const platform::BleUuid& uuid : device.serviceUuids)
    info.serviceUuids.push_back(QString::fromStdString(uuid.text));
  for (const auto& [company, bytes] : device.manufacturerData) {
    QByteArray data;
    // Each int is narrowed to one byte, so 200 is stored as 0xC8 even where char is signed.
    for (int value : bytes) data.append(static_cast<char>(value));
    info.manufacturerData[company] = data;
  }
  return info;
}

namespace {

template <typename Remote>
CameraDriverFactory remoteFactory(platform::BleCentral& central, platform::BleDeviceInfo device) {
  // The record is copied into the factory, but `central` is held by reference and must outlive
  // every call of it. Each call makes a new driver.
  return [&central, device]() -> std::shared_ptr<CameraDriver> { return std::make_shared<Remote>(central, device); };
}

}  // namespace

namespace {

// The refusal of a make or model before any device is looked for.
std::optional<std::string> refusalOf(const SavedCamera& camera) {
  if (camera.brand == CameraBrand::panasonic) return "Panasonic does not support BLE";
  if (camera.brand == CameraBrand::olympus) return "Olympus/OM System does not support BLE";
  if (camera.brand == CameraBrand::nikon && isSnapBridgeOnlyNikonName(camera.model)) {
    // Copied into a string because what() points into the temporary error, which is gone after
    // this statement.
    return std::string(snapBridgeOnlyNikonError().what());
  }
  return std::nullopt;
}

}  // namespace

QCoro::Task<SavedCameraConnector::Choice> chooseBleRemote(SavedCamera camera, platform::BleCentral& central) {
  if (auto refusal = refusalOf(camera)) co_return SavedCameraConnector::Choice{{}, *refusal};
  // The listing is kept: the remote needs the found device's advertisement.
  auto listed = std::make_shared<std::vector<platform::BleScanResult>>();
  const std::optional<platform::BleDeviceRef> found =
      co_await findBleCamera(camera, [&central, listed]() -> QCoro::Task<std::vector<platform::BleScanResult>> {
        *listed = co_await listBleCameras(central);
        // A copy is returned so that `listed` stays whole for the lookup after the search.
        std::vector<platform::BleScanResult> copy = *listed;
        co_return copy;
      });
  std::optional<platform::BleScanResult> device;
  if (found) {
    for (const platform::BleScanResult& result : *listed) {
      // There is no break, so the last result with this identifier wins. If none has it, `device`
      // stays empty and the choice becomes "camera not found over BLE".
      if (result.device.platformId == found->platformId) device = result;
    }
  }
  co_return bleRemoteChoice(camera, central, device);
}

SavedCameraConnector::Choice bleRemoteChoice(const SavedCamera& camera, platform::BleCentral& central,
                                             const std::optional<platform::BleScanResult>& device) {
  // Tested again for callers that come here directly with a device and have not been through
  // chooseBleRemote.
  if (auto refusal = refusalOf(camera)) return {{}, *refusal};
  if (!device) return {{}, "camera not found over BLE"};
  const platform::BleDeviceInfo info = bleDeviceInfoOf(*device);
  switch (camera.brand) {
    case CameraBrand::canon: return {remoteFactory<CanonBleRemote>(central, info), {}};
    case CameraBrand::fuji: return {remoteFactory<FujifilmBleRemote>(central, info), {}};
    case CameraBrand::nikon: return {remoteFactory<NikonBleRemote>(central, info), {}};
    case CameraBrand::sony: return {remoteFactory<SonyBleRemote>(central, info), {}};
    // refusalOf has already turned these two away. Naming them instead of using a default lets a
    // compiler warn when a new brand is not handled.
    case CameraBrand::panasonic:
    case CameraBrand::olympus: break;
  }
  return {{}, "camera not found over BLE"};
}

}  // namespace orvane::camera
