/*
 * Finds the Bluetooth device that a saved camera stands for. One scan fills a list of device
 * references; that list is first written to the wire log as a note and then searched for the
 * camera. The search and the note text depend only on their arguments, and the coroutine joins
 * them with the scan.
 */
#include "camera/connections/ble_camera_lookup.h"

#include <algorithm>
#include <exception>

#include "camera/ble/ble_camera_scan.h"
#include "camera/ptp/core/ptp_wire_log.h"
#include "platform/core/log.h"

namespace orvane::camera {

std::optional<platform::BleDeviceRef> pickBleCamera(const SavedCamera& camera,
                                                    const std::vector<platform::BleDeviceRef>& seen) {
  if (!camera.bleRemoteId || camera.bleRemoteId->empty()) return std::nullopt;
  for (const platform::BleDeviceRef& device : seen) {
    // An exact id match wins for every brand, before names are looked at.
    if (device.platformId == *camera.bleRemoteId) return device;
  }
  if (camera.brand != CameraBrand::nikon) return std::nullopt;
  // Nikon bodies change their Bluetooth address; their model name stays.
  std::optional<platform::BleDeviceRef> named;
  for (const platform::BleDeviceRef& device : seen) {
    if (device.name != camera.model) continue;
    // A second device of the same name makes the choice ambiguous: two bodies that both announce
    // the saved model give none, not the first one seen.
    if (named) return std::nullopt;
    named = device;
  }
  return named;
}

std::string bleLookupNote(const SavedCamera& camera, const std::vector<platform::BleDeviceRef>& seen) {
  std::string note = "BLE lookup " + camera.bleRemoteId.value_or("") + " \"" + camera.model +
                     "\": " + std::to_string(seen.size()) + " seen: ";
  // Only the list is cut, not the count: 15 devices are noted as 15 seen, followed by 12 entries.
  const std::size_t shown = std::min<std::size_t>(seen.size(), 12);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) note += ", ";
    note += "\"" + seen[i].name + "\" " + seen[i].platformId;
  }
  return note;
}

QCoro::Task<std::optional<platform::BleDeviceRef>> findBleCamera(SavedCamera camera, BleCameraScan scan) {
  if (!camera.bleRemoteId || camera.bleRemoteId->empty()) co_return std::nullopt;
  std::vector<platform::BleDeviceRef> seen;
  std::exception_ptr failure;
  try {
    const std::vector<platform::BleScanResult> results =
        co_await (scan ? scan() : scanBleCameras(base::Duration::seconds(8)));
    for (const platform::BleScanResult& result : results) seen.push_back(result.device);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      platform::logLine(std::string("ridizu[ble]: camera lookup scan failed — ") + e.what());
    }
  }
  // Written after a failed scan too; the list is then empty and the note says 0 seen.
  logWireEntry("note", bleLookupNote(camera, seen));
  co_return pickBleCamera(camera, seen);
}

}  // namespace orvane::camera
