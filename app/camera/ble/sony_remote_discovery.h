#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "platform/services/ble/ble_central.h"
#include "platform/services/ble/core/ble_scan_result.h"

namespace orvane::camera {

inline constexpr std::chrono::milliseconds kSonyRemoteScan{8000};

// The devices of the Sony remote's connect dialog as they come in.
using SonyRemoteProgress = std::function<void(const std::vector<platform::BleDeviceRef>&)>;

// Lists the bonded devices that have a name (sorted by name, each logged
// "ridizu[ble]: bonded" with its name and id) and hands them to `progress`;
// then scans for 8 s, handing the ranking (rankSonyRemoteScan) of the
// bonded devices and the results so far to `progress` after every batch.
// With `targetId` only that device's results count. Logs what was seen and
// answers the final ranking.
QCoro::Task<std::vector<platform::BleDeviceRef>> discoverSonyRemotes(platform::BleCentral& central,
                                                                     std::optional<QString> targetId = std::nullopt,
                                                                     SonyRemoteProgress progress = {});

// A device the platform's scan saw, as the camera rules read it.
platform::BleScanResult bleScanResultOf(const platform::BleDeviceInfo& device);

}  // namespace orvane::camera
