#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ble/ble_gatt.h"

namespace orvane::camera {

// The lookups of the Bluetooth remotes over what service discovery found;
// UUIDs compare by value (platform::bleUuidEquals).

// The first service with `uuid`, or none.
const platform::BleServiceInfo* findBleService(const std::vector<platform::BleServiceInfo>& services,
                                               std::string_view uuid);

// The service's first characteristic with `uuid`, or none.
const platform::BleCharacteristicInfo* findBleCharacteristic(const platform::BleServiceInfo& service,
                                                             std::string_view uuid);

// A characteristic together with the service it was found in.
struct FoundBleCharacteristic {
  const platform::BleServiceInfo* service = nullptr;
  const platform::BleCharacteristicInfo* characteristic = nullptr;
};

// The first characteristic with `uuid` in any service, services in
// discovery order; none when no service has one.
std::optional<FoundBleCharacteristic> findBleCharacteristicAnywhere(
    const std::vector<platform::BleServiceInfo>& services, std::string_view uuid);

// The service's first characteristic with `uuid`; without one, a CameraError
// state error "<label> missing".
const platform::BleCharacteristicInfo& requireBleCharacteristic(const platform::BleServiceInfo& service,
                                                                std::string_view uuid, const std::string& label);

}  // namespace orvane::camera
