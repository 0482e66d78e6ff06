// Fuzzes the reading of the stored map usage tally (mergeStoredMapUsageText). The
// only failure allowed is MapUsageReadError with a message, and then nothing
// is added; a table that was read writes out to a text that reads back as the
// same table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/finding.h"
#include "user_data/map_usage/core/map_usage_tally.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  using orvane::fuzz::finding;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  MapUsageTally days;
  try {
    mergeStoredMapUsageText(days, text);
  } catch (const MapUsageReadError& error) {
    if (std::string(error.what()).empty()) finding("a refusal without a message");
    if (!days.empty()) finding("a refused table added counts");
    return 0;
  }
  std::string written;
  try {
    written = storedMapUsageText(days);
  } catch (const std::exception&) {
    return 0;  // keys that are no UTF-8 cannot be written as JSON; the save reports it
  }
  MapUsageTally again;
  mergeStoredMapUsageText(again, written);
  if (again != days) finding("the written table does not read back");
  return 0;
}
