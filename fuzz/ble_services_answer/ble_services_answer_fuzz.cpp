// Fuzzes the reader of the Bluetooth LE channel's service discovery answer:
// JSON of any shape gives services (never a throw) whose UUIDs are never
// unexpanded short forms; bytes that are not JSON are not the reader's.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/json_parse.h"
#include "platform/services/ble/core/ble_services_answer.h"
#include "support/finding.h"

namespace {

bool unexpanded(const orvane::platform::BleUuid& uuid) {
  return uuid.text.size() == 4 && uuid.text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json answer = orvane::base::parseJsonOrDiscarded(text);
  if (answer.is_discarded()) return 0;
  for (const auto& service : orvane::platform::parseBleServicesAnswer(answer)) {
    if (unexpanded(service.uuid)) orvane::fuzz::finding("a 16-bit service UUID left unexpanded");
    for (const auto& characteristic : service.characteristics) {
      if (unexpanded(characteristic.uuid)) orvane::fuzz::finding("a 16-bit characteristic UUID left unexpanded");
    }
  }
  return 0;
}
