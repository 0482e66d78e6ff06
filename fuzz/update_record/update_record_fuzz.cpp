// Fuzzes the reader of the backend's update record reply: it either answers a
// record whose link groups are non-empty and distinct, or throws
// UpdateRecordError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "home/update_check/core/update_record.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto record = orvane::home::readUpdateRecordReply(text, "fuzz");
    if (!record) return 0;
    for (std::size_t i = 0; i < record->linkGroups.size(); ++i) {
      if (record->linkGroups[i].empty()) orvane::fuzz::finding("an empty link group");
      for (std::size_t j = 0; j < i; ++j) {
        if (record->linkGroups[i] == record->linkGroups[j]) orvane::fuzz::finding("a repeated link group");
      }
    }
  } catch (const orvane::home::UpdateRecordError&) {
  }
  return 0;
}
