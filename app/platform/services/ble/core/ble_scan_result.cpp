/*
 * Turns the scan channel's JSON answer into typed results, one device at a time. Identity and
 * service UUIDs are read strictly and a wrong type throws, while manufacturer data is read
 * leniently and drops what it cannot use. A single bad device therefore fails the whole answer.
 */
#include "platform/services/ble/core/ble_scan_result.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace orvane::platform {

namespace {

const std::string kSource = "BLE camera scan answer";

// The index counts from 0, so a bad name in the third entry reads: BLE camera scan answer: device
// 2: "name" is not a text.
[[noreturn]] void fail(std::size_t index, const std::string& what) {
  throw BleScanAnswerError(kSource + ": device " + std::to_string(index) + ": " + what);
}

std::string textField(const nlohmann::json& device, const char* key, std::size_t index) {
  const auto it = device.find(key);
  if (it == device.end() || it->is_null()) return {};
  if (!it->is_string()) fail(index, std::string("\"") + key + "\" is not a text");
  return it->get<std::string>();
}

// A company id written as text ("76") or as a number (76, 76.0); none for
// anything else.
std::optional<int> companyId(const std::string& key) {
  int value = 0;
  const char* end = key.data() + key.size();
  const auto [ptr, error] = std::from_chars(key.data(), end, value);
  // The whole key has to be consumed: "76" gives 76, while "76x" stops at the x and gives none.
  if (error != std::errc() || ptr != end || key.empty()) return std::nullopt;
  return value;
}

// A number of the list as an integer (truncated); none for other values and
// numbers beyond int.
std::optional<int> byteValue(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    // The JSON library counts unsigned values as integers too; reading them as unsigned first
    // keeps huge ones from wrapping to negative.
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return static_cast<int>(v);
    }
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_number_float()) {
    // Truncation goes towards zero, so 3.9 gives 3. The range is checked before the cast because
    // converting an out-of-range double to int is undefined.
    const double v = std::trunc(value.get<double>());
    if (!std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(v);
  }
  return std::nullopt;
}

BleScanResult deviceOf(const nlohmann::json& device, std::size_t index) {
  if (!device.is_object()) fail(index, "not a map");
  BleScanResult result;
  result.device.platformId = textField(device, "id", index);
  result.device.name = textField(device, "name", index);
  result.advertisedName = result.device.name;

  if (const auto uuids = device.find("serviceUuids"); uuids != device.end() && !uuids->is_null()) {
    if (!uuids->is_array()) fail(index, "\"serviceUuids\" is not a list");
    for (const nlohmann::json& uuid : *uuids) {
      if (!uuid.is_string()) fail(index, "a service UUID is not a text");
      // A short form that is not hex stays unexpanded: no UUID a camera is found by.
      BleUuid expanded{expandBleUuid(uuid.get<std::string>())};
      // Checked after expansion, so "fe77" passes as a full UUID while "wxyz" stays four
      // characters long and fails.
      if (!isFullBleUuid(expanded.text)) fail(index, "service UUID \"" + uuid.get<std::string>() + "\" is not a UUID");
      result.serviceUuids.push_back(std::move(expanded));
    }
  }

  if (const auto data = device.find("manufacturerData"); data != device.end() && data->is_object()) {
    for (const auto& [key, values] : data->items()) {
      const std::optional<int> id = companyId(key);
      if (!id) continue;
      std::vector<int> bytes;
      if (values.is_array()) {
        for (const nlohmann::json& value : values) {
          // Values are limited to int, not to 0 to 255: 300 is kept as 300.
          if (const auto byte = byteValue(value)) bytes.push_back(*byte);
        }
      }
      // An id whose value is not a list still gets an entry, with no bytes.
      result.manufacturerData[*id] = std::move(bytes);
    }
  }
  return result;
}

}  // namespace

std::vector<BleScanResult> parseBleScanAnswer(const nlohmann::json& answer) {
  if (answer.is_null()) return {};
  if (!answer.is_array()) throw BleScanAnswerError(kSource + ": not a list of devices");
  std::vector<BleScanResult> results;
  results.reserve(answer.size());
  for (std::size_t i = 0; i < answer.size(); ++i) results.push_back(deviceOf(answer[i], i));
  return results;
}

}  // namespace orvane::platform
