#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/services/ble/core/ble_characteristic_properties.h"
#include "platform/services/ble/core/ble_uuid.h"

namespace orvane::platform {

// A characteristic as the native side's service discovery described it.
struct BleCharacteristicDescription {
  BleUuid uuid;
  BleCharacteristicProperties properties;

  friend bool operator==(const BleCharacteristicDescription&, const BleCharacteristicDescription&) = default;
};

// A service as the native side's service discovery described it.
struct BleServiceDescription {
  BleUuid uuid;
  std::vector<BleCharacteristicDescription> characteristics;

  friend bool operator==(const BleServiceDescription&, const BleServiceDescription&) = default;
};

// Reads the answer of the channel's "discoverServices": null or a list of
// service maps with "uuid" and "characteristics" (maps with "uuid", "write",
// "writeNoResp", "notify", "indicate"). UUIDs are expanded (a missing one is
// empty text); a property is set only by a true value; characteristics that
// are not maps are skipped and a missing list is empty. Never throws: what
// is not of the expected shape reads as absent.
std::vector<BleServiceDescription> parseBleServicesAnswer(const nlohmann::json& answer);

}  // namespace orvane::platform
