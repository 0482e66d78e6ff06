/*
 * Finds Bluetooth cameras by joining bonded and scanned devices into one list and keeping those
 * whose name gives a brand with a remote. The sweep awaits the scan coroutine, which hands over
 * raw device lists through a callback; each list is filtered into cameras before it reaches the
 * caller's report. Each report made during the scan starts again from the bonded devices, so it is
 * a whole list and not an addition to the last.
 */
#include "camera/search/ble_camera_sweep.h"

#include <exception>
#include <set>
#include <string>

#include "camera/ble/sony_remote_discovery.h"
#include "camera/search/core/camera_brand_from_name.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

namespace {

using ScanProgress = std::function<void(const std::vector<platform::BleScanResult>&)>;

// The bonded devices, then those the scan saw, each device once.
std::vector<platform::BleScanResult> bondedThenSeen(const std::vector<platform::BleDeviceInfo>& bonded,
                                                    const std::vector<platform::BleDeviceInfo>& seen) {
  std::vector<platform::BleScanResult> devices;
  std::set<QString> taken;
  for (const auto* list : {&bonded, &seen}) {
    for (const platform::BleDeviceInfo& device : *list) {
      // The insert succeeds only for a new id, and the bonded list goes first, so its entry wins:
      // bonded A, B and seen B, C give A, B, C. The name the scan saw for B is dropped with its
      // entry.
      if (taken.insert(device.id).second) devices.push_back(bleScanResultOf(device));
    }
  }
  return devices;
}

void logBonded(const std::vector<platform::BleDeviceInfo>& bonded) {
  for (const platform::BleDeviceInfo& device : bonded) {
    platform::logLine("ridizu[ble]: bonded \"" + device.name.toStdString() + "\" " + device.id.toStdString());
  }
}

void logSeen(const std::vector<platform::BleDeviceInfo>& seen) {
  platform::logLine("ridizu[ble]: " + std::to_string(seen.size()) + " advertisements seen");
  for (const platform::BleDeviceInfo& device : seen) {
    // Nameless devices are part of the count above but get no line of their own.
    if (device.name.isEmpty()) continue;
    platform::logLine("ridizu[ble]: \"" + device.id.toStdString() + "\" \"" + device.name.toStdString() + "\"");
  }
}

// The bonded devices are handed over before the scan starts, as they need
// no advertisement to be found.
QCoro::Task<std::vector<platform::BleScanResult>> scanBleCameras(platform::BleCentral& central,
                                                                 std::chrono::milliseconds scanTime,
                                                                 ScanProgress onProgress) {
  const std::vector<platform::BleDeviceInfo> bonded = co_await central.bondedDevices();
  logBonded(bonded);
  onProgress(bondedThenSeen(bonded, {}));
  // The callback refers to locals of this coroutine, which stay alive in its frame while the scan
  // is awaited.
  const std::vector<platform::BleDeviceInfo> seen =
      co_await central.scan(scanTime, [&bonded, &onProgress](const std::vector<platform::BleDeviceInfo>& sofar) {
        onProgress(bondedThenSeen(bonded, sofar));
      });
  logSeen(seen);
  co_return bondedThenSeen(bonded, seen);
}

void logSweepFailure(std::exception_ptr error) {
  platform::logLine("ridizu[find]: ble sweep failed: " + platform::describeError(error));
}

}  // namespace

std::vector<DiscoveredCamera> discoveredCamerasFromBleScan(const std::vector<platform::BleScanResult>& results) {
  std::vector<DiscoveredCamera> cameras;
  for (const platform::BleScanResult& result : results) {
    const std::optional<CameraBrand> brand = cameraBrandFromName(result.advertisedName);
    // A name without a known brand is dropped, and so is a brand without a Bluetooth remote, such
    // as Panasonic.
    if (!brand || !hasBluetoothRemote(*brand)) continue;
    cameras.push_back({.name = result.advertisedName,
                       .brand = *brand,
                       .link = CameraLink::ble,
                       .bleRemoteId = result.device.platformId});
  }
  return cameras;
}

QCoro::Task<> bleSweep(BleSweepReport report, BleSweepSettings settings) {
  platform::BleCentral& central = settings.central != nullptr ? *settings.central : platform::bleCentral();
  bool failed = false;
  try {
    // The callback refers to the report parameter, which was taken by value and so lives in this
    // coroutine's frame until the sweep ends.
    const std::vector<platform::BleScanResult> found = co_await scanBleCameras(
        central, settings.scanTime,
        [&report](const std::vector<platform::BleScanResult>& sofar) { report(discoveredCamerasFromBleScan(sofar)); });
    report(discoveredCamerasFromBleScan(found));
  } catch (...) {
    failed = true;
    logSweepFailure(std::current_exception());
  }
  // Cameras may have been reported before the failure; the empty list clears them for a caller
  // that keeps the latest report.
  if (failed) report({});
}

}  // namespace orvane::camera
