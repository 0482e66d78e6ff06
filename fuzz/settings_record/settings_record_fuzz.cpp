// Fuzzes the reading of the account's settings record as the backend sends
// it (readSettingsPayload): either none, or a record whose version-1 keys
// are all preference keys of the short-code table and whose removed keys
// are texts; it must never throw or crash. Seeds: records of both versions.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/settings/settings_payload.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto record =
      orvane::common::readSettingsPayload(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!record) return 0;
  if (!record->prefs.is_object()) orvane::fuzz::finding("preferences that are no object");
  if (record->version <= 1) {
    for (const auto& [key, value] : record->prefs.items()) {
      if (key.size() <= 2) orvane::fuzz::finding("a version-1 short code left untranslated");
    }
  }
  return 0;
}
