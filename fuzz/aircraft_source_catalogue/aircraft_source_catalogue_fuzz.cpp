// Fuzzes the reading of the aircraft source catalogue: the backend's reply
// (readAircraftSourceReply) and the cached list (readAircraftSourceCache) on
// the same bytes. Failures must be AircraftCatalogueFormatError; every entry
// read must carry an id and a URL, and its cache text must read back to it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "user_data/aircraft_catalogue/core/aircraft_source_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto check = [](const std::vector<AircraftSourceCatalogEntry>& entries) {
    for (const auto& entry : entries) {
      if (entry.sourceId.empty() || entry.urlTemplate.empty()) orvane::fuzz::finding("an entry without id or URL");
    }
    if (readAircraftSourceCache(aircraftSourceCacheText(entries), "fuzz") != entries) {
      orvane::fuzz::finding("a cached catalogue that does not read back");
    }
  };
  try {
    check(readAircraftSourceReply(text, "fuzz"));
  } catch (const AircraftCatalogueFormatError&) {
  }
  try {
    check(readAircraftSourceCache(text, "fuzz"));
  } catch (const AircraftCatalogueFormatError&) {
  }
  return 0;
}
