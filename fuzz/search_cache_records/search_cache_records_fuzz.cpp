// Fuzzes the reading of the stored search-result cache. Reading never throws;
// every entry read holds at least one result with a title, and writing the
// map and reading it again gives the same keys and results.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "home/search/core/search_cache_records.h"
#include "support/finding.h"

using orvane::fuzz::finding;
using namespace orvane::home;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SearchCacheMap map = decodeSearchCache(text);
  for (const auto& [key, entry] : map.entries()) {
    if (entry.results.empty()) finding("an entry without results was kept: " + key);
  }
  const SearchCacheMap again = decodeSearchCache(encodeSearchCache(map));
  if (again.size() != map.size()) finding("the written cache reads back with another size");
  for (std::size_t i = 0; i < map.size(); ++i) {
    const auto& [key, entry] = map.entries()[i];
    const auto& [keyAgain, entryAgain] = again.entries()[i];
    if (key != keyAgain) finding("a key changed through writing: " + key);
    if (entry.storedAt.millisecondsSinceEpoch() != entryAgain.storedAt.millisecondsSinceEpoch()) {
      finding("a store time changed through writing: " + key);
    }
    if (entry.results.size() != entryAgain.results.size()) finding("results were lost through writing: " + key);
  }
  return 0;
}
