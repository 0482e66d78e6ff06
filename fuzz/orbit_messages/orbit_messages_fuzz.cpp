// Fuzzes the OMM and OEM readers on any text: each either reads or throws
// its format error; an ephemeris holds at least two vectors in epoch order
// and the OMM records all belong to the station, in epoch order.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aerospace/satellites/core/orbit_messages.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const SpaceStation station : kSpaceStations) {
    try {
      const OemEphemeris e = parseOemEphemeris(text, station);
      if (!e.vectors || e.vectors->size() < 2) orvane::fuzz::finding("an ephemeris of fewer than two vectors");
      for (std::size_t i = 1; i < e.vectors->size(); ++i) {
        if ((*e.vectors)[i].epoch < (*e.vectors)[i - 1].epoch) orvane::fuzz::finding("vectors out of order");
      }
    } catch (const OrbitMessageFormatError&) {
    }
    try {
      const auto records = parseOmmRecords(text, station);
      for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].catalogNumber() != stationCatalogNumber(station)) orvane::fuzz::finding("a foreign record");
        if (i > 0 && records[i].epoch() && (!records[i - 1].epoch() || *records[i].epoch() < *records[i - 1].epoch())) {
          orvane::fuzz::finding("records out of epoch order");
        }
      }
    } catch (const OrbitMessageFormatError&) {
    }
  }
  return 0;
}
