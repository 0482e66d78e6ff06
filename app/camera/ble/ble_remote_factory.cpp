#include "camera/ble/ble_remote_factory.h"

#include "camera/ble/canon_ble_remote.h"
#include "camera/ble/core/nikon_snapbridge_name.h"
#include "camera/ble/fujifilm_ble_remote.h"
#include "camera/ble/nikon_ble_remote.h"
#include "camera/ble/sony_ble_remote.h"

namespace orvane::camera {

platform::BleDeviceInfo bleDeviceInfoOf(const BleScanResult& device) {
  platform::BleDeviceInfo info;
  info.id = QString::fromStdString(device.device.platformId);
  info.name = QString::fromStdString(device.device.name.empty() ? device.advertisedName : device.device.name);
  for (const BleUuid& uuid : device.serviceUuids) info.serviceUuids.push_back(QString::fromStdString(uuid.text));
  for (const auto& [company, bytes] : device.manufacturerData) {
    QByteArray data;
    for (int value : bytes) data.append(static_cast<char>(value));
    info.manufacturerData[company] = data;
  }
  return info;
}

namespace {

template <typename Remote>
CameraDriverFactory remoteFactory(platform::BleCentral& central, platform::BleDeviceInfo device) {
  return [&central, device]() -> std::shared_ptr<CameraDriver> { return std::make_shared<Remote>(central, device); };
}

}  // namespace

SavedCameraConnector::Choice bleRemoteChoice(const SavedCamera& camera, platform::BleCentral& central,
                                             const std::optional<BleScanResult>& device) {
  if (camera.brand == CameraBrand::panasonic) return {{}, "Panasonic does not support BLE"};
  if (camera.brand == CameraBrand::olympus) return {{}, "Olympus/OM System does not support BLE"};
  if (camera.brand == CameraBrand::nikon && isSnapBridgeOnlyNikonName(camera.model)) {
    return {{}, snapBridgeOnlyNikonError().what()};
  }
  if (!device) return {{}, "camera not found over BLE"};
  const platform::BleDeviceInfo info = bleDeviceInfoOf(*device);
  switch (camera.brand) {
    case CameraBrand::canon: return {remoteFactory<CanonBleRemote>(central, info), {}};
    case CameraBrand::fuji: return {remoteFactory<FujifilmBleRemote>(central, info), {}};
    case CameraBrand::nikon: return {remoteFactory<NikonBleRemote>(central, info), {}};
    case CameraBrand::sony: return {remoteFactory<SonyBleRemote>(central, info), {}};
    case CameraBrand::panasonic:
    case CameraBrand::olympus: break;
  }
  return {{}, "camera not found over BLE"};
}

}  // namespace orvane::camera
