// Fuzzes the reader of the stored aircraft user sources on any text: it never
// throws, every source it keeps has a kind and, for the catalogue kind, a
// catalogue entry, and what it keeps reads back the same once stored again.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "aerospace/aircraft/core/aircraft_source_config.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::vector<AircraftSourceConfig> sources = readUserAircraftSourceList(text);
    for (const AircraftSourceConfig& source : sources) {
      if (source.type == AirplaneUserSourceType::catalog && (!source.catalogId || source.catalogId->empty())) {
        orvane::fuzz::finding("a catalogue source without its catalogue id");
      }
    }
    if (readUserAircraftSourceList(aircraftSourceListText(sources)) != sources) {
      orvane::fuzz::finding("the stored form of the sources reads back differently");
    }
  } catch (...) {
    orvane::fuzz::finding("the source list reader threw");
  }
  return 0;
}
