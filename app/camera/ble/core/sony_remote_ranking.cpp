/*
 * Merges bonded devices and scan results into one list without duplicates. The results are sorted
 * into groups first; then all groups pass, best first, through one filter keyed on the platform
 * identifier, so a device's first appearance decides both its place and which reference is kept.
 */
#include "camera/ble/core/sony_remote_ranking.h"

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "camera/ble/core/ble_remote_uuids.h"

namespace orvane::camera {

bool isSonyRemoteCandidate(const platform::BleScanResult& result) {
  // The "\b" after "a1" lets "A1 II" pass but not "A100".
  static const std::regex kSonyModelName("^(ilce|a7|a9|a1\\b|zv|fx3|fx30|alpha)", std::regex::icase);
  const bool advertisesRemote =
      std::any_of(result.serviceUuids.begin(), result.serviceUuids.end(), [](const platform::BleUuid& uuid) {
        return platform::bleUuidEquals(uuid.text, ble_remote_uuids::kSonyRemoteService);
      });
  return advertisesRemote || (!result.advertisedName.empty() && std::regex_search(result.advertisedName, kSonyModelName));
}

std::vector<platform::BleDeviceRef> rankSonyRemoteScan(const std::vector<platform::BleDeviceRef>& bonded,
                                                       const std::vector<platform::BleScanResult>& results) {
  std::vector<const platform::BleScanResult*> candidates;
  std::vector<const platform::BleScanResult*> named;
  for (const platform::BleScanResult& result : results) {
    if (isSonyRemoteCandidate(result)) candidates.push_back(&result);
    // A named candidate enters both lists; the filter below drops its second offer. A result with
    // neither a name nor the remote service enters none.
    if (!result.advertisedName.empty()) named.push_back(&result);
  }
  // Stable, so equal names keep their scan order; candidates without a name, found by their
  // service, come first.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const platform::BleScanResult* a, const platform::BleScanResult* b) {
                     return a->advertisedName < b->advertisedName;
                   });

  std::vector<platform::BleDeviceRef> ranked;
  std::set<std::string> taken;
  const auto offer = [&](const platform::BleDeviceRef& device) {
    // insert reports false for an identifier already taken.
    if (taken.insert(device.platformId).second) ranked.push_back(device);
  };
  for (const platform::BleDeviceRef& device : bonded) offer(device);
  for (const platform::BleScanResult* result : candidates) offer(result->device);
  for (const platform::BleScanResult* result : named) offer(result->device);
  return ranked;
}

}  // namespace orvane::camera
