// Fuzzes the reader of a stored satellite choice on any text: it answers an
// entry or none, and every entry it answers is written back to the same text
// form that reads to the same entry.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto entry = parseCatalogEntryKey(text)) {
    if (parseCatalogEntryKey(catalogEntryKey(*entry)) != entry) orvane::fuzz::finding("an entry that does not round-trip");
  }
  return 0;
}
