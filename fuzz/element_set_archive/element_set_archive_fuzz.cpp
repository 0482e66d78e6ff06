// Fuzzes the archived element-set reader on any text. Reading never fails;
// every kept set must carry a wanted catalogue number, and the nearest-epoch
// pick may only fail with std::invalid_argument.
#include <cstddef>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string_view>

#include "aerospace/satellites/core/archived_element_sets.h"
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
  return 0;
}
