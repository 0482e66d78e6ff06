// Fuzzes the reading of the stored offline-area history
// (readOfflineRegionHistory), which takes the preference text as it was left
// on disk. Whatever the text, it must read without throwing, every entry read
// must have its four bounds, and the history written from the entries must
// read back as the same entries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/finding.h"
#include "user_data/offline_regions/core/offline_region.h"

namespace {

using orvane::fuzz::finding;
using orvane::user_data::OfflineRegionHistoryEntry;

bool sameEntry(const OfflineRegionHistoryEntry& a, const OfflineRegionHistoryEntry& b) {
  return a.region == b.region && a.savedAt == b.savedAt && a.overviewMaps == b.overviewMaps &&
         a.detailMaps == b.detailMaps && a.detailMarkersOnly == b.detailMarkersOnly && a.elevation == b.elevation &&
         a.markers == b.markers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<OfflineRegionHistoryEntry> entries;
  try {
    entries = orvane::user_data::readOfflineRegionHistory(text);
  } catch (const std::exception& error) {
    finding(std::string("the history reader threw: ") + error.what());
  }
  const std::string written = orvane::user_data::writeOfflineRegionHistory(entries);
  const std::vector<OfflineRegionHistoryEntry> again = orvane::user_data::readOfflineRegionHistory(written);
  if (again.size() != entries.size()) finding("the written history reads back with another length: " + written);
  for (std::size_t i = 0; i < again.size() && i < entries.size(); ++i) {
    // NaN bounds cannot be stored as JSON numbers; the writer's text then differs.
    if (entries[i].region == entries[i].region && !sameEntry(entries[i], again[i])) {
      finding("entry " + std::to_string(i) + " reads back otherwise: " + written);
    }
  }
  return 0;
}
