#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/ble/core/ble_uuid.h"

namespace orvane::platform {

// A device found by a scan: the platform's id for it and its name, each
// empty when the platform gave none.
struct BleDeviceRef {
  std::string platformId;
  std::string name;

  friend bool operator==(const BleDeviceRef&, const BleDeviceRef&) = default;
};

// One device of a Bluetooth LE camera scan with what it advertised.
struct BleScanResult {
  BleDeviceRef device;
  std::vector<BleUuid> serviceUuids;
  // Company id -> the manufacturer-specific bytes.
  std::map<int, std::vector<int>> manufacturerData;
  std::string advertisedName;

  friend bool operator==(const BleScanResult&, const BleScanResult&) = default;
};

// A scan answer whose fields have unexpected types; what() names the answer
// and the field.
class BleScanAnswerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the answer of the scan channel's "scan" method: null or a list of
// device maps with "id", "name" (texts), "serviceUuids" (list of UUID texts
// in a form expandBleUuid reads, expanded to full UUIDs) and
// "manufacturerData" (map from a company id, written as a number or as
// text, to a list of numbers). Absent fields are
// empty; manufacturer entries whose key is not an integer, and values that
// are not numbers, are skipped; manufacturerData that is not a map is
// empty. Throws BleScanAnswerError for anything else of the wrong type and
// for a service UUID that does not expand to a full UUID ("wxyz").
std::vector<BleScanResult> parseBleScanAnswer(const nlohmann::json& answer);

}  // namespace orvane::platform
