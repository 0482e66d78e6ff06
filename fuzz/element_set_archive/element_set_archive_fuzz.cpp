// Fuzzes the archived element-set reader and the catalogue index by number on
// any text. The archive reader never fails, the index only with its format
// or range errors;
// every kept set must carry a wanted catalogue number, and the nearest-epoch
// pick may only fail with std::invalid_argument.
#include <cstddef>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string_view>

#include "aerospace/satellites/core/archived_element_sets.h"
#include "aerospace/satellites/core/tle_index.h"
#include "aerospace/satellites/core/tle_record.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::set<int> wanted{25544, 48274};
  for (const auto& lines : selectArchivedElementLines(text, wanted)) {
    if (!wanted.contains(elementSetCatalogNumber({lines[0], lines[1], lines[2]}))) {
      orvane::fuzz::finding("a kept set that was not asked for");
    }
  }
  try {
    nearestEpochElementSet(parseElementSets(text), ElementSetTime{});
  } catch (const std::invalid_argument&) {
  }
  try {
    for (const auto& [number, set] : indexTleByCatalogNumber(text)) {
      if (set.size() > text.size() + 2) orvane::fuzz::finding("an indexed set longer than the text");
    }
  } catch (const TleFormatError&) {
  } catch (const std::out_of_range&) {
  }
  return 0;
}
