#pragma once

#include <vector>

#include "platform/services/ble/core/ble_scan_result.h"

namespace orvane::camera {

// The devices that the Sony remote's connect dialog offers, best first: the
// bonded devices in the order given, then the scan results that look like a
// Sony body (they advertise the remote service, or their name starts like a
// Sony model) sorted by name, then every other named result in scan order;
// each device once, at its first place.
std::vector<platform::BleDeviceRef> rankSonyRemoteScan(const std::vector<platform::BleDeviceRef>& bonded,
                                                       const std::vector<platform::BleScanResult>& results);

// Whether a scan result is a Sony candidate (the first group after the
// bonded devices above).
bool isSonyRemoteCandidate(const platform::BleScanResult& result);

}  // namespace orvane::camera
