// Fuzzes the reader of the stored aircraft user sources on any text: it never
// throws, and every source it keeps has a kind and, for the catalogue kind, a
// catalogue entry.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aerospace/aircraft/core/aircraft_source_config.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const AircraftSourceConfig& source : parseAircraftUserSources(text)) {
      if (source.type == AirplaneUserSourceType::catalog && (!source.catalogId || source.catalogId->empty())) {
        orvane::fuzz::finding("a catalogue source without its catalogue id");
      }
    }
  } catch (...) {
    orvane::fuzz::finding("the source list reader threw");
  }
  return 0;
}
