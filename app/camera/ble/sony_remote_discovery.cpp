/*
 * Builds the device list for a Sony remote from the bonded devices and a timed scan.
 * discoverSonyRemotes reports the bonded ones first, so the caller has something to show before
 * the scan, then ranks them anew with each batch and once more at the end. For each ranking
 * resultsFor filters the scanned devices by id and bleScanResultOf converts them.
 */
#include "camera/ble/sony_remote_discovery.h"

#include <algorithm>

#include "camera/ble/core/sony_remote_ranking.h"
#include "platform/core/log.h"

namespace orvane::camera {

platform::BleScanResult bleScanResultOf(const platform::BleDeviceInfo& device) {
  platform::BleScanResult result;
  result.device = {device.id.toStdString(), device.name.toStdString()};
  for (const QString& uuid : device.serviceUuids) result.serviceUuids.push_back(platform::bleUuid(uuid.toStdString()));
  for (const auto& [company, bytes] : device.manufacturerData) {
    result.manufacturerData[company] = std::vector<int>(bytes.begin(), bytes.end());
    // Where char is signed, a byte such as 0xd8 arrives as -40; the mask brings it back to 216.
    for (int& value : result.manufacturerData[company]) value &= 0xff;
  }
  result.advertisedName = device.name.toStdString();
  return result;
}

namespace {

std::vector<platform::BleScanResult> resultsFor(const std::vector<platform::BleDeviceInfo>& seen,
                                                const std::optional<QString>& targetId) {
  std::vector<platform::BleScanResult> results;
  for (const auto& device : seen) {
    if (!targetId || device.id == *targetId) results.push_back(bleScanResultOf(device));
  }
  return results;
}

}  // namespace

QCoro::Task<std::vector<platform::BleDeviceRef>> discoverSonyRemotes(platform::BleCentral& central,
                                                                     std::optional<QString> targetId,
                                                                     SonyRemoteProgress progress) {
  std::vector<platform::BleDeviceInfo> bondedDevices = co_await central.bondedDevices();
  std::erase_if(bondedDevices, [](const auto& device) { return device.name.isEmpty(); });
  // Stable, so bonded devices with the same name keep the order the platform gave.
  std::stable_sort(bondedDevices.begin(), bondedDevices.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  std::vector<platform::BleDeviceRef> bonded;
  for (const auto& device : bondedDevices) {
    platform::logLine("ridizu[ble]: bonded \"" + device.name.toStdString() + "\" " + device.id.toStdString());
    bonded.push_back({device.id.toStdString(), device.name.toStdString()});
  }
  if (progress) progress(bonded);

  // The callback refers to bonded and targetId in this coroutine's frame, which lives while the
  // scan is awaited; it must not be called after the scan has ended.
  const std::vector<platform::BleDeviceInfo> seen =
      co_await central.scan(kSonyRemoteScan, [&bonded, &targetId, progress](const std::vector<platform::BleDeviceInfo>& sofar) {
        if (progress) progress(rankSonyRemoteScan(bonded, resultsFor(sofar, targetId)));
      });
  const std::vector<platform::BleScanResult> results = resultsFor(seen, targetId);
  platform::logLine("ridizu[ble]: " + std::to_string(results.size()) + " advertisements seen");
  for (const platform::BleScanResult& result : results) {
    // Nameless results are left out of the log, yet they count in the total above and go into the
    // ranking.
    if (result.advertisedName.empty()) continue;
    std::string services;
    for (const platform::BleUuid& uuid : result.serviceUuids) services += (services.empty() ? "" : ",") + uuid.text;
    platform::logLine("ridizu[ble]: \"" + result.device.platformId + "\" \"" + result.advertisedName + "\" svc=" + services);
  }
  co_return rankSonyRemoteScan(bonded, results);
}

}  // namespace orvane::camera
