#include "camera/ble/ble_camera_listing.h"

#include <set>

#include "camera/ble/sony_remote_discovery.h"

namespace orvane::camera {

QCoro::Task<std::vector<platform::BleScanResult>> listBleCameras(platform::BleCentral& central,
                                                                 std::chrono::milliseconds duration) {
  const std::vector<platform::BleDeviceInfo> bonded = co_await central.bondedDevices();
  const std::vector<platform::BleDeviceInfo> seen = co_await central.scan(duration);
  std::vector<platform::BleScanResult> devices;
  std::set<QString> taken;
  for (const auto* list : {&bonded, &seen}) {
    for (const auto& device : *list) {
      if (taken.insert(device.id).second) devices.push_back(bleScanResultOf(device));
    }
  }
  co_return devices;
}

}  // namespace orvane::camera
