// Fuzzes the reader of the Bluetooth LE channel's scan's answer: bytes that are
// JSON either give devices whose service UUIDs are never empty short forms,
// or throw platform::BleScanAnswerError; bytes that are not JSON are not the reader's.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/json_parse.h"
#include "platform/services/ble/core/ble_scan_result.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json answer = orvane::base::parseJsonOrDiscarded(text);
  if (answer.is_discarded()) return 0;
  try {
    for (const auto& device : orvane::platform::parseBleScanAnswer(answer)) {
      for (const auto& uuid : device.serviceUuids) {
        if (uuid.text.size() == 4 || uuid.text.size() == 8) orvane::fuzz::finding("a short UUID left unexpanded");
      }
    }
  } catch (const orvane::platform::BleScanAnswerError&) {
  }
  return 0;
}
